#include "frontend/gl_renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "frontend/view_culling.h"

namespace fc::frontend {

namespace {

// GLSL written once for both GL 3.3 core and GL ES 3.0; only the first lines differ.
const char* kVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
uniform mat4 uModel;
uniform mat3 uNormal;
uniform vec4 uTint;
out vec3 vNormal;
out vec4 vColor;
out vec3 vWorld;
void main() {
  vec4 world = uModel * vec4(aPos, 1.0);
  vWorld = world.xyz;
  vNormal = uNormal * aNormal;
  vColor = aColor * uTint;
  gl_Position = uViewProj * world;
}
)";

const char* kFragment = R"(
in vec3 vNormal;
in vec4 vColor;
in vec3 vWorld;
uniform int uUnlit;
uniform vec3 uCamPos;
uniform vec3 uLightDir;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
out vec4 fragColor;
void main() {
  vec3 color = vColor.rgb;
  if (uUnlit == 0) {
    vec3 n = normalize(vNormal);
    float diffuse = max(dot(n, -uLightDir), 0.0);
    float sky = 0.5 + 0.5 * n.y;
    color *= 0.35 + 0.15 * sky + 0.65 * diffuse;
  }
  float fog = smoothstep(uFogRange.x, uFogRange.y, distance(vWorld, uCamPos));
  fragColor = vec4(mix(color, uFogColor, fog), vColor.a);
}
)";

unsigned compile(GLenum type, const std::string& source) {
  const unsigned s = glCreateShader(type);
  const char* src = source.c_str();
  glShaderSource(s, 1, &src, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048];
    glGetShaderInfoLog(s, sizeof log, nullptr, log);
    std::fprintf(stderr, "firecrew: shader compile failed: %s\n", log);
  }
  return s;
}

constexpr Vec3 kFogColor{0.62f, 0.75f, 0.88f};
// Beyond this a tree crown is a dozen pixels across even at full resolution,
// and its coarse facets cannot be told from the fine ones.
constexpr float kCoarseSceneryDistance = 150.0f;

}  // namespace

GlRenderer::GlRenderer(bool es) : es_(es), effects_(es) {
  const std::string header = es_ ? "#version 300 es\nprecision mediump float;\n" : "#version 330 core\n";
  const unsigned vs = compile(GL_VERTEX_SHADER, header + kVertex);
  const unsigned fs = compile(GL_FRAGMENT_SHADER, header + kFragment);
  program_ = glCreateProgram();
  glAttachShader(program_, vs);
  glAttachShader(program_, fs);
  glLinkProgram(program_);
  glDeleteShader(vs);
  glDeleteShader(fs);
  uViewProj_ = glGetUniformLocation(program_, "uViewProj");
  uModel_ = glGetUniformLocation(program_, "uModel");
  uNormal_ = glGetUniformLocation(program_, "uNormal");
  uTint_ = glGetUniformLocation(program_, "uTint");
  uUnlit_ = glGetUniformLocation(program_, "uUnlit");
  uCamPos_ = glGetUniformLocation(program_, "uCamPos");
  uLightDir_ = glGetUniformLocation(program_, "uLightDir");
  uFogColor_ = glGetUniformLocation(program_, "uFogColor");
  uFogRange_ = glGetUniformLocation(program_, "uFogRange");

  const ShapeSet shapes = buildShapeSet(kDetailSegments);
  for (size_t i = 0; i < shapes.size(); ++i) shapes_[i] = upload(shapes[i]);
  // The blob shadow: a unit disc in x/z, darker in the middle.
  std::vector<Vertex> disc;
  const int n = 24;
  for (int i = 0; i < n; ++i) {
    const float a0 = 6.2831853f * static_cast<float>(i) / n, a1 = 6.2831853f * static_cast<float>(i + 1) / n;
    const Vec3 up{0, 1, 0};
    disc.push_back({{0, 0, 0}, up, {0, 0, 0, 0.45f}});
    disc.push_back({{0.5f * std::cos(a1), 0, 0.5f * std::sin(a1)}, up, {0, 0, 0, 0.0f}});
    disc.push_back({{0.5f * std::cos(a0), 0, 0.5f * std::sin(a0)}, up, {0, 0, 0, 0.0f}});
  }
  blob_ = upload(disc);
  bayGround_ = upload({}, true);
  bayBeacon_ = upload({}, true);
  bayGlow_ = upload({}, true);
}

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
  if (program_) glDeleteProgram(program_);
}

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
  glBindVertexArray(0);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
  m.count = static_cast<int>(mesh.indices.size());
  return m;
}

void GlRenderer::drawMesh(const GpuMesh& m) {
  glBindVertexArray(m.vao);
  if (m.ebo)
    glDrawElements(GL_TRIANGLES, m.count, GL_UNSIGNED_INT, nullptr);
  else
    glDrawArrays(GL_TRIANGLES, 0, m.count);
  ++stats_.drawCalls;
  stats_.triangles += m.count / 3;
}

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
  m = {};
}

void GlRenderer::releaseTarget() {
  const unsigned fbos[] = {msaaFbo_, resolveFbo_};
  const unsigned rbs[] = {msaaColor_, msaaDepth_, resolveColor_, resolveDepth_};
  for (unsigned f : fbos)
    if (f) glDeleteFramebuffers(1, &f);
  for (unsigned r : rbs)
    if (r) glDeleteRenderbuffers(1, &r);
  msaaFbo_ = msaaColor_ = msaaDepth_ = resolveFbo_ = resolveColor_ = resolveDepth_ = 0;
}

void GlRenderer::ensureTarget(int width, int height, int samples) {
  GLint maxSamples = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
  samples = std::clamp(samples, 0, static_cast<int>(maxSamples));
  if (width == width_ && height == height_ && samples == samples_ && resolveFbo_) return;
  releaseTarget();
  width_ = width;
  height_ = height;
  samples_ = samples;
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
    cells_.push_back({upload(cell.mesh), {}, cell.bounds});
  if (!coarseEverywhere) {
    // The same shapes in the same cells (the cells come ordered by place).
    const std::vector<StaticCell> distant = buildStaticCells(scene.staticMeshes, fine, &coarse);
    for (size_t i = 0; i < distant.size() && i < cells_.size(); ++i) cells_[i].distant = upload(distant[i].mesh);
  }
  staticSignature_ = scene.staticSignature;
  staticSegments_ = segments;
  ++rebuilds_;
}

void GlRenderer::setModel(const Mat4& model, const Color& tint) {
  glUniformMatrix4fv(uModel_, 1, GL_FALSE, glm::value_ptr(model));
  const glm::mat3 n = glm::inverseTranspose(glm::mat3(model));
  glUniformMatrix3fv(uNormal_, 1, GL_FALSE, glm::value_ptr(n));
  glUniform4f(uTint_, tint.r, tint.g, tint.b, tint.a);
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

  glBindFramebuffer(GL_FRAMEBUFFER, msaaFbo_ ? msaaFbo_ : resolveFbo_);
  glViewport(0, 0, w, h);
  glClearColor(kFogColor.x, kFogColor.y, kFogColor.z, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  // The shapes are closed and wound outwards in the game's left-handed world;
  // the mirror into GL's right-handed eye space makes those faces clockwise on
  // screen. Skipping the far sides halves what the rasteriser sets up.
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  constexpr GLenum kFrontFace = GL_CW;
  glFrontFace(kFrontFace);
  glDisable(GL_BLEND);
  glDisable(GL_SCISSOR_TEST);

  const float aspect = static_cast<float>(w) / static_cast<float>(h);
  const Mat4 vp = viewProjection(view.camera, aspect);
  glUseProgram(program_);
  glUniformMatrix4fv(uViewProj_, 1, GL_FALSE, glm::value_ptr(vp));
  glUniform3f(uCamPos_, view.camera.position.x, view.camera.position.y, view.camera.position.z);
  const Vec3 light = glm::normalize(Vec3{-0.4f, -1.0f, 0.3f});
  glUniform3f(uLightDir_, light.x, light.y, light.z);
  glUniform3f(uFogColor_, kFogColor.x, kFogColor.y, kFogColor.z);
  glUniform2f(uFogRange_, fogStart(view.camera), fogEnd(view.camera));
  glUniform1i(uUnlit_, 0);
  const ViewCulling culling(vp, view.camera.position, fogEnd(view.camera));

  // Static cells carry world positions and colours already.
  setModel(Mat4(1.0f), colors::kWhite);
  stats_.cellsTotal = static_cast<int>(cells_.size());
  for (const GpuCell& c : cells_) {
    if (!culling.visible(c.bounds)) continue;
    const bool far = c.distant.vao && culling.distanceTo(c.bounds) > kCoarseSceneryDistance;
    drawMesh(far ? c.distant : c.mesh);
    ++stats_.cellsDrawn;
  }
  // Which dynamic shapes are in view, kept for their shadows below.
  std::vector<bool>& seen = dynamicVisible_;
  seen.assign(view.scene ? view.scene->dynamicMeshes.size() : 0, false);
  if (view.scene) {
    stats_.dynamicTotal = static_cast<int>(view.scene->dynamicMeshes.size());
    for (size_t i = 0; i < view.scene->dynamicMeshes.size(); ++i) {
      const MeshItem& item = view.scene->dynamicMeshes[i];
      if (!culling.visible(shapeBounds(item.model))) continue;
      seen[i] = true;
      setModel(item.model, item.color);
      // A mirroring placement turns the shape's windings round.
      const bool mirrored = glm::determinant(glm::mat3(item.model)) < 0.0f;
      if (mirrored) glFrontFace(kFrontFace == GL_CW ? GL_CCW : GL_CW);
      drawMesh(shapes_[static_cast<size_t>(item.shape)]);
      if (mirrored) glFrontFace(kFrontFace);
      ++stats_.dynamicDrawn;
    }
  }

  // Transparent, unlit passes: sprites, bay markings, shadows, bay columns,
  // particles. Billboards face the camera whichever way they were built.
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  glUniform1i(uUnlit_, 1);
  if (view.scene) {
    const GpuMesh& plane = shapes_[static_cast<size_t>(MeshShape::Plane)];
    for (const SpriteItem& s : view.scene->sprites) {
      if (!culling.visible(shapeBounds(s.model))) continue;
      setModel(s.model, s.color);
      drawMesh(plane);
    }
    // Bay markings: lifted off their surface and pulled towards the camera in
    // depth as well, so that the slab they lie on never shows through them
    // at a distance. The light columns come after the shadows.
    buildBayGuides(view.scene->bayGuides, view.camera.position, bayGuides_);
    setModel(Mat4(1.0f), colors::kWhite);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1.0f, -4.0f);
    stream(bayGround_, bayGuides_.ground);
    glDisable(GL_POLYGON_OFFSET_FILL);
    if (view.quality.shadows) {
      // Blob shadows on the ground plane (y = 0) under each dynamic shape in view.
      for (size_t i = 0; i < view.scene->dynamicMeshes.size(); ++i) {
        const MeshItem& item = view.scene->dynamicMeshes[i];
        if (!seen[i] || !item.castShadows || item.worldCenter.y < 0.0f) continue;
        const float r = std::max(item.worldSize.x, item.worldSize.z) * 1.3f;
        const Mat4 m = glm::scale(glm::translate(Mat4(1.0f), Vec3{item.worldCenter.x, 0.02f, item.worldCenter.z}),
                                  Vec3{r, 1.0f, r});
        setModel(m, colors::kWhite);
        drawMesh(blob_);
      }
    }
  }
  if (view.scene && !bayGuides_.beacon.empty()) {
    setModel(Mat4(1.0f), colors::kWhite);
    stream(bayBeacon_, bayGuides_.beacon);
    // The column's core lights up what is behind it, as light would.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    stream(bayGlow_, bayGuides_.glow);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  }
  {
    const EffectsRenderer::Stats fx = effects_.draw(view, vp, kFogColor);
    stats_.drawCalls += fx.drawCalls;
    stats_.triangles += fx.triangles;
  }
  glBindVertexArray(0);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);

  // Resolve the samples, then scale the picture up into the window.
  if (msaaFbo_) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, msaaFbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFbo_);
    glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  }
  glBindFramebuffer(GL_READ_FRAMEBUFFER, resolveFbo_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glBlitFramebuffer(0, 0, w, h, 0, 0, view.drawableWidth, view.drawableHeight, GL_COLOR_BUFFER_BIT,
                    w == view.drawableWidth && h == view.drawableHeight ? GL_NEAREST : GL_LINEAR);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, view.drawableWidth, view.drawableHeight);
}

}  // namespace fc::frontend
