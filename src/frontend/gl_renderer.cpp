#include "frontend/gl_renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "frontend/daylight.h"
#include "frontend/near_fade.h"
#include "frontend/scene_shaders.h"
#include "frontend/surface_code.h"
#include "frontend/view_culling.h"
#include "platform/surface_layers.h"

namespace fc::frontend {

namespace {

// Beyond this a tree crown is a dozen pixels across even at full resolution,
// and its coarse facets cannot be told from the fine ones.
constexpr float kCoarseSceneryDistance = 150.0f;
// Half the side of the ground the sun's shadow map covers: the engine, the
// street ahead and the fronts of the buildings along it.
constexpr float kShadowRadius = 45.0f;
// The texture unit the shadow map is read from; unit 0 is the overlay's.
constexpr int kShadowUnit = 1;

// The shapes are closed and wound outwards in the game's left-handed world;
// the mirror into GL's right-handed eye space makes those faces clockwise on
// screen. Skipping the far sides halves what the rasteriser sets up.
constexpr GLenum kFrontFace = GL_CW;

}  // namespace

// Needs a current GL context, as it compiles programs and uploads meshes straight away. Of the
// scene programs only the unlit one is built here; the lit ones wait for litProgram().
GlRenderer::GlRenderer(bool es) : es_(es), effects_(es) {
  unlit_ = build(ShadeGroup::Basic, 0, true);
  depthProgram_ = shaders::buildProgram(es_, shaders::kDepthVertex, shaders::kDepthFragment);
  uDepthViewProj_ = glGetUniformLocation(depthProgram_, "uViewProj");
  uDepthModel_ = glGetUniformLocation(depthProgram_, "uModel");
  sky_ = std::make_unique<SkyPass>(es_);

  // These fine shapes serve the dynamic meshes for the renderer's whole life; rebuildStatic()
  // makes its own sets for the cells.
  const ShapeSet shapes = buildShapeSet(kDetailSegments);
  for (size_t i = 0; i < shapes.size(); ++i) shapes_[i] = upload(shapes[i]);
  // The blob shadow: a unit disc in x/z, darker in the middle.
  std::vector<Vertex> disc;
  // Each of the 24 slices spans 15 degrees. The rim lies at 0.5, so scaling by r gives a disc r
  // across, and the alpha falls from 0.45 in the middle to 0 at the rim.
  const int n = 24;
  for (int i = 0; i < n; ++i) {
    const float a0 = 6.2831853f * static_cast<float>(i) / n, a1 = 6.2831853f * static_cast<float>(i + 1) / n;
    const Vec3 up{0, 1, 0};
    disc.push_back({{0, 0, 0}, up, {0, 0, 0, 0.45f}});
    disc.push_back({{0.5f * std::cos(a1), 0, 0.5f * std::sin(a1)}, up, {0, 0, 0, 0.0f}});
    disc.push_back({{0.5f * std::cos(a0), 0, 0.5f * std::sin(a0)}, up, {0, 0, 0, 0.0f}});
  }
  blob_ = upload(disc);
  // The bay's three meshes start empty; stream() fills them in the frames that have something to
  // show.
  bayGround_ = upload({}, true);
  bayBeacon_ = upload({}, true);
  bayGlow_ = upload({}, true);
}

// The GL context must still be current here. A cell without a distant mesh is fine, since
// release() skips names that are 0.
GlRenderer::~GlRenderer() {
  for (auto& s : shapes_) release(s);
  release(blob_);
  release(bayGround_);
  release(bayBeacon_);
  release(bayGlow_);
  for (auto& c : cells_) {
    release(c.mesh);
    release(c.distant);
  }
  releaseTarget();
  for (auto& mode : lit_)
    for (Program& p : mode)
      if (p.id) glDeleteProgram(p.id);
  if (unlit_.id) glDeleteProgram(unlit_.id);
  if (depthProgram_) glDeleteProgram(depthProgram_);
}

// The vertex array records the layout (0 position, 1 normal, 2 colour, 3 surface), and the
// shaders' attribute locations have to agree with it. An empty list still gets its array and
// buffer, with a count of 0, ready to be refilled.
GlRenderer::GpuMesh GlRenderer::upload(const std::vector<Vertex>& v, bool dynamic) {
  GpuMesh m;
  glGenVertexArrays(1, &m.vao);
  glGenBuffers(1, &m.vbo);
  glBindVertexArray(m.vao);
  glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(Vertex)), v.empty() ? nullptr : v.data(),
               dynamic ? GL_STREAM_DRAW : GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, color)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, surface)));
  glBindVertexArray(0);
  m.count = static_cast<int>(v.size());
  return m;
}

GlRenderer::GpuMesh GlRenderer::upload(const IndexedMesh& mesh) {
  GpuMesh m = upload(mesh.vertices);
  glBindVertexArray(m.vao);
  glGenBuffers(1, &m.ebo);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ebo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint32_t)),
               mesh.indices.empty() ? nullptr : mesh.indices.data(), GL_STATIC_DRAW);
  // The vertex array remembers its element buffer, so the array is unbound first. Unbinding the
  // buffer while the array was still bound would leave the mesh without indices.
  glBindVertexArray(0);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
  // From here on the count means indices, not vertices, which is what drawMesh() hands to
  // glDrawElements.
  m.count = static_cast<int>(mesh.indices.size());
  return m;
}

void GlRenderer::handOver() {
  // A software rasteriser (llvmpipe) sets up and bins the triangles on the
  // calling thread and fills pixels on threads of its own only once the
  // work is flushed; until then those threads wait. Handing each pass over
  // as soon as it is submitted lets them fill it while the next one is set
  // up: a fifth off every level's frame. On a GPU a flush is a cheap submit.
  glFlush();
}

// Draws with whatever program and state are current; an element buffer decides between indexed and
// plain drawing. The shadow pass comes through here too, so its calls also land in stats_.
void GlRenderer::drawMesh(const GpuMesh& m) {
  glBindVertexArray(m.vao);
  if (m.ebo)
    glDrawElements(GL_TRIANGLES, m.count, GL_UNSIGNED_INT, nullptr);
  else
    glDrawArrays(GL_TRIANGLES, 0, m.count);
  ++stats_.drawCalls;
  stats_.triangles += m.count / 3;
}

// Replaces the buffer's whole storage, so the driver need not wait for draws still reading the old
// one. The vertex array refers to the buffer by name and stays valid. An empty list returns before
// drawing, so an earlier frame's vertices never reappear.
void GlRenderer::stream(GpuMesh& m, const std::vector<Vertex>& v) {
  if (v.empty()) return;
  glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(Vertex)), v.data(), GL_STREAM_DRAW);
  m.count = static_cast<int>(v.size());
  drawMesh(m);
}

void GlRenderer::release(GpuMesh& m) {
  if (m.ebo) glDeleteBuffers(1, &m.ebo);
  if (m.vbo) glDeleteBuffers(1, &m.vbo);
  if (m.vao) glDeleteVertexArrays(1, &m.vao);
  // Clearing the names makes a second release harmless.
  m = {};
}

GlRenderer::Program GlRenderer::build(ShadeGroup group, int shadowReads, bool unlit, bool vertexLight) const {
  Program p;
  p.id = shaders::buildProgram(es_, shaders::kSceneVertex, shaders::kSceneFragment,
                               shaders::sceneDefines(static_cast<int>(group), shadowReads, unlit, vertexLight));
  const auto at = [&](const char* name) { return glGetUniformLocation(p.id, name); };
  p.u.viewProj = at("uViewProj");
  p.u.model = at("uModel");
  p.u.normal = at("uNormal");
  p.u.tint = at("uTint");
  p.u.surface = at("uSurface");
  p.u.fade = at("uFade");
  p.u.camPos = at("uCamPos");
  p.u.fogRange = at("uFogRange");
  p.u.shadowMatrix = at("uShadowMatrix");
  p.u.shadowNormalOffset = at("uShadowNormalOffset");
  p.u.shadowTexel = at("uShadowTexel");
  // The light never changes: set once.
  glUseProgram(p.id);
  const Vec3 sun = daylight::toSun();
  const Vec3 horizon = daylight::linear(daylight::kHorizon), zenith = daylight::linear(daylight::kZenith);
  const Vec3 fog = daylight::fogColor();
  glUniform3f(at("uSunDir"), sun.x, sun.y, sun.z);
  glUniform3f(at("uSunColor"), daylight::kSunColor.x, daylight::kSunColor.y, daylight::kSunColor.z);
  glUniform3f(at("uSkyAmbient"), daylight::kSkyAmbient.x, daylight::kSkyAmbient.y, daylight::kSkyAmbient.z);
  glUniform3f(at("uGroundAmbient"), daylight::kGroundAmbient.x, daylight::kGroundAmbient.y,
              daylight::kGroundAmbient.z);
  glUniform3f(at("uHorizonLinear"), horizon.x, horizon.y, horizon.z);
  glUniform3f(at("uZenithLinear"), zenith.x, zenith.y, zenith.z);
  glUniform3f(at("uFogColor"), fog.x, fog.y, fog.z);
  glUniform1i(at("uShadowMap"), kShadowUnit);
  return p;
}

GlRenderer::Program& GlRenderer::litProgram(ShadeGroup group) {
  Program& p = lit_[static_cast<size_t>(lightMode_)][static_cast<size_t>(group)];
  if (!p.id) {
    const int reads = lightMode_ == LightMode::OneShadowRead ? 1 : lightMode_ == LightMode::FourShadowReads ? 4 : 0;
    p = build(group, reads, false, lightMode_ == LightMode::PerCorner);
  }
  return p;
}

void GlRenderer::use(Program& p) {
  if (current_ != &p) glUseProgram(p.id);
  current_ = &p;
  if (p.frame == frame_) return;
  p.frame = frame_;
  glUniformMatrix4fv(p.u.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj_));
  glUniform3f(p.u.camPos, eye_.x, eye_.y, eye_.z);
  glUniform2f(p.u.fogRange, fogRange_.x, fogRange_.y);
  if (lightMode_ == LightMode::OneShadowRead || lightMode_ == LightMode::FourShadowReads) {
    glUniformMatrix4fv(p.u.shadowMatrix, 1, GL_FALSE, glm::value_ptr(shadowMatrix_));
    glUniform1f(p.u.shadowNormalOffset, shadowFrustum_.texelSize * 1.5f);
    glUniform1f(p.u.shadowTexel, 1.0f / static_cast<float>(std::max(1, shadowMap_.size())));
  }
}

// Draws part of an indexed mesh, such as one shade group of a cell. GL wants the start as a byte
// offset, so a first index of 300 becomes 1200.
void GlRenderer::drawRange(const GpuMesh& m, uint32_t first, uint32_t count) {
  if (count == 0) return;
  glBindVertexArray(m.vao);
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                 reinterpret_cast<void*>(static_cast<uintptr_t>(first) * sizeof(uint32_t)));
  ++stats_.drawCalls;
  stats_.triangles += count / 3;
}

// The caller must have called use() with the program for this item's shade group, since setModel()
// writes into the current one.
void GlRenderer::drawDynamic(const MeshItem& item, float fade) {
  setModel(item.model, item.color, packSurface(item.surface), fade);
  // A mirroring placement turns the shape's windings round.
  const bool mirrored = glm::determinant(glm::mat3(item.model)) < 0.0f;
  // The front face is switched for this one draw and put back below, because every later culled
  // draw counts on kFrontFace.
  if (mirrored) glFrontFace(kFrontFace == GL_CW ? GL_CCW : GL_CW);
  drawMesh(shapes_[static_cast<size_t>(item.shape)]);
  if (mirrored) glFrontFace(kFrontFace);
  ++stats_.dynamicDrawn;
}

void GlRenderer::releaseTarget() {
  const unsigned fbos[] = {msaaFbo_, resolveFbo_};
  const unsigned rbs[] = {msaaColor_, msaaDepth_, resolveColor_, resolveDepth_};
  for (unsigned f : fbos)
    if (f) glDeleteFramebuffers(1, &f);
  for (unsigned r : rbs)
    if (r) glDeleteRenderbuffers(1, &r);
  // The zeros carry meaning: ensureTarget() rebuilds when resolveFbo_ is 0, and draw() and
  // present() take msaaFbo_ at 0 as no multisampling.
  msaaFbo_ = msaaColor_ = msaaDepth_ = resolveFbo_ = resolveColor_ = resolveDepth_ = 0;
}

// Keeps the target while size and sample count stay the same.
void GlRenderer::ensureTarget(int width, int height, int samples) {
  GLint maxSamples = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
  // Clamped before the comparison: a request for 8 where the driver allows 4 is stored as 4, so
  // the next frame compares 4 with 4 and does not rebuild the target.
  samples = std::clamp(samples, 0, static_cast<int>(maxSamples));
  if (width == width_ && height == height_ && samples == samples_ && resolveFbo_) return;
  releaseTarget();
  width_ = width;
  height_ = height;
  samples_ = samples;
  // Renderbuffers are enough, as the picture is only drawn into and blitted, not sampled by a
  // shader. A sample count of 0 gives ordinary single-sample storage.
  auto makeTarget = [&](unsigned& fbo, unsigned& color, unsigned& depth, int s) {
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glGenRenderbuffers(1, &color);
    glBindRenderbuffer(GL_RENDERBUFFER, color);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, s, GL_RGBA8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
    glGenRenderbuffers(1, &depth);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, s, GL_DEPTH_COMPONENT24, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
      std::fprintf(stderr, "firecrew: offscreen target %dx%d (%d samples) is incomplete\n", width, height, s);
  };
  // The resolve target exists in either case: present() reads from it, and without multisampling
  // the scene is drawn straight into it.
  makeTarget(resolveFbo_, resolveColor_, resolveDepth_, 0);
  if (samples > 0) makeTarget(msaaFbo_, msaaColor_, msaaDepth_, samples);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GlRenderer::rebuildStatic(const SceneSnapshot& scene, int segments) {
  for (auto& c : cells_) {
    release(c.mesh);
    release(c.distant);
  }
  cells_.clear();
  const ShapeSet fine = buildShapeSet(kDetailSegments);
  const ShapeSet coarse = buildShapeSet(kCoarseSegments);
  const bool coarseEverywhere = segments < kDetailSegments;
  for (const StaticCell& cell : buildStaticCells(scene.staticMeshes, fine, coarseEverywhere ? &coarse : nullptr))
    cells_.push_back({upload(cell.mesh), {}, cell.bounds, cell.ranges, {}});
  if (!coarseEverywhere) {
    // The same shapes in the same cells (the cells come ordered by place).
    const std::vector<StaticCell> distant = buildStaticCells(scene.staticMeshes, fine, &coarse);
    for (size_t i = 0; i < distant.size() && i < cells_.size(); ++i) {
      cells_[i].distant = upload(distant[i].mesh);
      cells_[i].distantRanges = distant[i].ranges;
    }
  }
  staticSignature_ = scene.staticSignature;
  staticSegments_ = segments;
  ++rebuilds_;
}

// Writes the per-draw values into the program last passed to use(); current_ must not be null.
void GlRenderer::setModel(const Mat4& model, const Color& tint, float surface, float fade) {
  const SceneUniforms& u = current_->u;
  glUniformMatrix4fv(u.model, 1, GL_FALSE, glm::value_ptr(model));
  // The inverse transpose keeps normals upright on unevenly scaled shapes. Scaling x by 2 turns
  // the slope (1,-1,0) into (2,-1,0) and the normal (1,1,0) into (0.5,1,0), which are still
  // perpendicular.
  const glm::mat3 n = glm::inverseTranspose(glm::mat3(model));
  glUniformMatrix3fv(u.normal, 1, GL_FALSE, glm::value_ptr(n));
  glUniform4f(u.tint, tint.r, tint.g, tint.b, tint.a);
  glUniform1f(u.surface, surface);
  glUniform1f(u.fade, fade);
}

void GlRenderer::draw(const FrameView& view) {
  const int w = std::max(1, static_cast<int>(std::lround(view.drawableWidth * view.quality.renderScale)));
  const int h = std::max(1, static_cast<int>(std::lround(view.drawableHeight * view.quality.renderScale)));
  ensureTarget(w, h, view.quality.antiAliasing);
  const int segments = scenerySegments(view.quality.renderScale);
  if (view.scene &&
      (view.scene->staticSignature != staticSignature_ || segments != staticSegments_ || rebuilds_ == 0))
    rebuildStatic(*view.scene, segments);
  stats_ = {};

  glDisable(GL_BLEND);
  glDisable(GL_SCISSOR_TEST);
  shadowPass(view);
  if (shadowsThisFrame_) handOver();

  glBindFramebuffer(GL_FRAMEBUFFER, msaaFbo_ ? msaaFbo_ : resolveFbo_);
  glViewport(0, 0, w, h);
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);  // every pixel gets a shape or the sky
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(kFrontFace);

  const float aspect = static_cast<float>(w) / static_cast<float>(h);
  const Mat4 vp = viewProjection(view.camera, aspect);
  ++frame_;
  current_ = nullptr;
  viewProj_ = vp;
  eye_ = view.camera.position;
  fogRange_ = {fogStart(view.camera), fogEnd(view.camera)};
  if (shadowsThisFrame_) {
    // Clip space (-1..1) to the map's texture coordinates and depth (0..1).
    const Mat4 toTexture = glm::translate(Mat4(1.0f), Vec3{0.5f}) * glm::scale(Mat4(1.0f), Vec3{0.5f});
    shadowMatrix_ = toTexture * shadowFrustum_.viewProj;
    glActiveTexture(GL_TEXTURE0 + kShadowUnit);
    glBindTexture(GL_TEXTURE_2D, shadowMap_.texture());
    glActiveTexture(GL_TEXTURE0);
  }
  lightMode_ = !view.quality.perPixelLighting ? LightMode::PerCorner
               : !shadowsThisFrame_             ? LightMode::PerPixel
               : view.quality.shadowTaps >= 4   ? LightMode::FourShadowReads
                                                : LightMode::OneShadowRead;
  const ViewCulling culling(vp, view.camera.position, fogEnd(view.camera));
  opaquePass(view, culling);

  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  sky_->draw(vp);
  glEnable(GL_CULL_FACE);
  current_ = nullptr;

  blendedPass(view, culling);
  effectsPass(view);
  glBindVertexArray(0);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  handOver();
  present(view);
  handOver();  // the upscale fills while the interface is laid out
}

void GlRenderer::shadowPass(const FrameView& view) {
  // Light worked out per corner has no pixel to read the map for.
  const int size = view.quality.shadows && view.quality.perPixelLighting ? view.quality.shadowMapSize : 0;
  shadowMap_.ensure(size);
  shadowsThisFrame_ = size > 0 && view.scene;
  if (!shadowsThisFrame_) return;
  const Vec3 toSun = daylight::toSun();
  const Vec3 forward = view.camera.rotation * kForward;
  shadowFrustum_ = fitShadowFrustum(toSun, shadowFocus(view.camera.position, forward, kShadowRadius),
                                    kShadowRadius, size);
  const ViewCulling sunSees(shadowFrustum_.viewProj, shadowFrustum_.focus, INFINITY);

  shadowMap_.begin();
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  // Both sides drawn (thin planes, mirrored placements), pushed back by their
  // slope: a lit face never reads itself as its own caster.
  glDisable(GL_CULL_FACE);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(2.0f, 4.0f);
  glUseProgram(depthProgram_);
  current_ = nullptr;
  glUniformMatrix4fv(uDepthViewProj_, 1, GL_FALSE, glm::value_ptr(shadowFrustum_.viewProj));
  const Mat4 identity(1.0f);
  glUniformMatrix4fv(uDepthModel_, 1, GL_FALSE, glm::value_ptr(identity));
  const int calls = stats_.drawCalls;
  const long triangles = stats_.triangles;
  // The ground (roads, pavements, grass, roofs) lies under everything and
  // shades nothing: only the other groups cast, which keeps the map's
  // largest fill out of it.
  for (const GpuCell& c : cells_) {
    if (!sunSees.visible(c.bounds)) continue;
    const GpuMesh& mesh = c.distant.vao ? c.distant : c.mesh;
    const auto& start = (c.distant.vao ? c.distantRanges : c.ranges).groupStart;
    for (size_t g = 0; g < kShadeGroups; ++g)
      if (static_cast<ShadeGroup>(g) != ShadeGroup::Ground) drawRange(mesh, start[g], start[g + 1] - start[g]);
  }
  for (const MeshItem& item : view.scene->dynamicMeshes) {
    if (!item.castShadows || !sunSees.visible(shapeBounds(item.model))) continue;
    glUniformMatrix4fv(uDepthModel_, 1, GL_FALSE, glm::value_ptr(item.model));
    drawMesh(shapes_[static_cast<size_t>(item.shape)]);
  }
  stats_.shadowDrawCalls = stats_.drawCalls - calls;
  stats_.shadowTriangles = stats_.triangles - triangles;
  glDisable(GL_POLYGON_OFFSET_FILL);
}

void GlRenderer::opaquePass(const FrameView& view, const ViewCulling& culling) {
  // Which dynamic shapes are in view, and how faded, kept for the passes below.
  const size_t count = view.scene ? view.scene->dynamicMeshes.size() : 0;
  dynamicVisible_.assign(count, false);
  fadeOf_.assign(count, 1.0f);
  faded_.clear();
  stats_.cellsTotal = static_cast<int>(cells_.size());
  stats_.dynamicTotal = static_cast<int>(count);
  for (size_t i = 0; i < count; ++i) {
    const MeshItem& item = view.scene->dynamicMeshes[i];
    const Bounds box = shapeBounds(item.model);
    if (!culling.visible(box)) continue;
    const float fade = nearFade(view.camera.position, box, item.worldSize);
    if (fade <= 0.0f) continue;
    dynamicVisible_[i] = true;
    fadeOf_[i] = fade;
    if (fade < 1.0f) faded_.push_back(static_cast<uint32_t>(i));  // drawn see-through, after the sky
  }
  // One program per shade group: the cells' triangles of that group, then
  // the dynamic shapes of it. Static cells carry world positions, colours
  // and surfaces already.
  for (size_t g = 0; g < kShadeGroups; ++g) {
    const auto group = static_cast<ShadeGroup>(g);
    bool used = false;
    for (const GpuCell& c : cells_) {
      if (c.ranges.groupStart[g + 1] == c.ranges.groupStart[g] || !culling.visible(c.bounds)) continue;
      const float distance = culling.distanceTo(c.bounds);
      const bool far = c.distant.vao && distance > kCoarseSceneryDistance;
      const CellRanges& r = far ? c.distantRanges : c.ranges;
      // Far off, the shapes too small to see are left out.
      const uint32_t end = r.drawnEnd(g, distance);
      if (end == r.groupStart[g]) continue;
      if (!used) {
        use(litProgram(group));
        setModel(Mat4(1.0f), colors::kWhite);
        used = true;
      }
      drawRange(far ? c.distant : c.mesh, r.groupStart[g], end - r.groupStart[g]);
      if (g == 0) ++stats_.cellsDrawn;
    }
    if (used) handOver();
    for (size_t i = 0; i < count; ++i) {
      const MeshItem& item = view.scene->dynamicMeshes[i];
      if (!dynamicVisible_[i] || fadeOf_[i] < 1.0f || shadeGroup(item.surface) != group) continue;
      if (!used) {
        use(litProgram(group));
        used = true;
      }
      drawDynamic(item, 1.0f);
    }
  }
}

// Draws what is see-through, on top of the opaque shapes and the sky. Blending is switched on
// before the check for a scene, so the effects pass finds it on either way.
void GlRenderer::blendedPass(const FrameView& view, const ViewCulling& culling) {
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  if (!view.scene) return;
  // Small shapes close to the camera, lit but see-through.
  for (uint32_t i : faded_) {
    // These indices come from the opaque pass of the same frame. Culling is still on, so only a
    // shape's near side is blended.
    const MeshItem& item = view.scene->dynamicMeshes[i];
    use(litProgram(shadeGroup(item.surface)));
    drawDynamic(item, fadeOf_[i]);
  }

  // Unlit: sprites, bay markings, blob shadows, bay columns. Billboards face
  // the camera whichever way they were built.
  glDisable(GL_CULL_FACE);
  use(unlit_);
  const GpuMesh& plane = shapes_[static_cast<size_t>(MeshShape::Plane)];
  for (const SpriteItem& s : view.scene->sprites) {
    if (!culling.visible(shapeBounds(s.model))) continue;
    setModel(s.model, s.color);
    drawMesh(plane);
  }
  // Flat layers lie a whole depth step apart (surface_layers.h); on top of
  // that the bay's marking and the blob shadows are pulled towards the camera
  // in depth, so at a grazing angle far off the slab below never shows through.
  buildBayGuides(view.scene->bayGuides, view.camera.position, bayGuides_);
  // The guides' vertices are already in world space, so the model is the identity.
  setModel(Mat4(1.0f), colors::kWhite);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(-1.0f, -4.0f);
  stream(bayGround_, bayGuides_.ground);
  // Blobs stand in for real shadows when the quality asks for shadows but gives the map no size.
  if (view.quality.shadows && !shadowsThisFrame_) {
    // Blob shadows on the ground under each dynamic shape in view, above
    // every flat layer a vehicle may stand on.
    for (size_t i = 0; i < view.scene->dynamicMeshes.size(); ++i) {
      const MeshItem& item = view.scene->dynamicMeshes[i];
      if (!dynamicVisible_[i] || !item.castShadows || item.worldCenter.y < 0.0f) continue;
      // The blob is 1 across, so this is a diameter: a shape 2 by 5 on the ground gets a disc 6.5
      // wide.
      const float r = std::max(item.worldSize.x, item.worldSize.z) * 1.3f;
      const Mat4 m = glm::scale(
          glm::translate(Mat4(1.0f), Vec3{item.worldCenter.x, layers::kBayTop + 0.5f * layers::kStep,
                                          item.worldCenter.z}),
          Vec3{r, 1.0f, r});
      // The fade goes in as the tint's alpha, so a shape's blob thins out together with the shape.
      setModel(m, Color{1.0f, 1.0f, 1.0f, fadeOf_[i]});
      drawMesh(blob_);
    }
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
  if (!bayGuides_.beacon.empty()) {
    setModel(Mat4(1.0f), colors::kWhite);
    stream(bayBeacon_, bayGuides_.beacon);
    // The column's core lights up what is behind it, as light would.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    stream(bayGlow_, bayGuides_.glow);
    // Back to the usual blend, so the additive one does not leak into the effects pass.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  }
}

void GlRenderer::effectsPass(const FrameView& view) {
  // Billboards and light pools face every way: none of them is culled.
  glDisable(GL_CULL_FACE);
  // Uses the matrix draw() stored for this frame, so effects line up with the depth already drawn.
  const EffectsRenderer::Stats fx = effects_.draw(view, viewProj_, daylight::fogColor());
  glEnable(GL_CULL_FACE);
  current_ = nullptr;  // the effects leave their own program current
  stats_.drawCalls += fx.drawCalls;
  stats_.triangles += fx.triangles;
}

// Copies the finished picture to the window in up to two blits.
void GlRenderer::present(const FrameView& view) {
  // Resolve the samples, then scale the picture up into the window.
  const int w = width_, h = height_;
  // A multisampled source cannot be scaled while it is resolved, so the samples are merged at
  // equal size first and the scaling is left to the second blit.
  if (msaaFbo_) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, msaaFbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFbo_);
    glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  }
  glBindFramebuffer(GL_READ_FRAMEBUFFER, resolveFbo_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  // Equal sizes are copied pixel for pixel; otherwise, as from 1440 to 1920 wide, linear filtering
  // smooths the enlargement.
  glBlitFramebuffer(0, 0, w, h, 0, 0, view.drawableWidth, view.drawableHeight, GL_COLOR_BUFFER_BIT,
                    w == view.drawableWidth && h == view.drawableHeight ? GL_NEAREST : GL_LINEAR);
  // Leaves the window's own framebuffer bound with a full-size viewport, so whatever is drawn next
  // appears at the window's resolution, whatever the render scale.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, view.drawableWidth, view.drawableHeight);
}

}  // namespace fc::frontend
