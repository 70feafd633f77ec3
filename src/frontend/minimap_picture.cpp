// Minimap picture: the map's extent, its texture and the one drawing of it.
#include "frontend/minimap_picture.h"

#include <epoxy/gl.h>
#include <imgui.h>
#include <backends/imgui_impl_opengl3.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include <glm/common.hpp>

#include "sdk/navigation/minimap.h"

namespace fc::frontend {

namespace {

// Ground beyond the map's last road or block, so that the panel's edge near
// the map's edge shows ground rather than a smeared texel.
constexpr float kMarginMetres = 20.0f;
// The largest texture side drawn; a larger map is drawn at fewer texels a metre.
constexpr int kLargestSide = 4096;

// The ground the map covers, margin included.
void extentOf(const NavigationMap& map, Vec2& lo, Vec2& hi) {
  bool any = false;
  const auto cover = [&](Vec2 p, float reach) {
    lo = any ? glm::min(lo, p - Vec2{reach}) : p - Vec2{reach};
    hi = any ? glm::max(hi, p + Vec2{reach}) : p + Vec2{reach};
    any = true;
  };
  for (const NavigationMap::Road& r : map.roads) {
    cover(r.from, r.width * 0.5f);
    cover(r.to, r.width * 0.5f);
  }
  for (const NavigationMap::Area& a : map.areas)
    for (Vec2 c : nav::areaCorners(a)) cover(c, 0.0f);
  if (!any) lo = hi = Vec2{0.0f};
  lo -= Vec2{kMarginMetres};
  hi += Vec2{kMarginMetres};
}

}  // namespace

MinimapPicture::~MinimapPicture() { release(); }

void MinimapPicture::release() {
  if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
  if (texture_) glDeleteTextures(1, &texture_);
  framebuffer_ = texture_ = 0;
  width_ = height_ = 0;
}

const MapPicture& MinimapPicture::update(const std::shared_ptr<const NavigationMap>& map, float pixelsPerMetre) {
  // Against the scale asked for last, not the one drawn at: a map too large
  // for the largest texture is drawn at fewer texels and must not be drawn
  // again every frame for it.
  const bool sameScale = askedScale_ > 0.0f && std::abs(pixelsPerMetre / askedScale_ - 1.0f) <= 0.1f;
  if (map && map == map_ && sameScale) return picture_;
  map_ = map;
  release();
  picture_ = MapPicture{};
  askedScale_ = pixelsPerMetre_ = 0.0f;
  if (!map_ || pixelsPerMetre <= 0.0f) return picture_;
  askedScale_ = pixelsPerMetre_ = pixelsPerMetre;
  draw(*map_);
  return picture_;
}

void MinimapPicture::draw(const NavigationMap& map) {
  Vec2 lo, hi;
  extentOf(map, lo, hi);
  const Vec2 metres = hi - lo;
  pixelsPerMetre_ = std::min(pixelsPerMetre_, static_cast<float>(kLargestSide) / std::max(metres.x, metres.y));
  width_ = std::max(1, static_cast<int>(std::ceil(metres.x * pixelsPerMetre_)));
  height_ = std::max(1, static_cast<int>(std::ceil(metres.y * pixelsPerMetre_)));
  const float ppm = pixelsPerMetre_;

  GLint framebufferBefore = 0, scissorBefore = 0;
  GLfloat clearBefore[4];
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebufferBefore);
  glGetIntegerv(GL_SCISSOR_TEST, &scissorBefore);
  glGetFloatv(GL_COLOR_CLEAR_VALUE, clearBefore);

  glGenTextures(1, &texture_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  // Beyond the map the panel shows the margin's ground.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glBindTexture(GL_TEXTURE_2D, 0);
  glGenFramebuffers(1, &framebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    std::fprintf(stderr, "firecrew: the minimap's %dx%d picture is incomplete\n", width_, height_);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(framebufferBefore));
    release();
    return;
  }

  glDisable(GL_SCISSOR_TEST);
  const ImVec4 ground = ImGui::ColorConvertU32ToFloat4(mapGroundColour());
  glClearColor(ground.x, ground.y, ground.z, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);

  // North up, as ImGui draws: x east, y down the picture going south.
  ImDrawList list(ImGui::GetDrawListSharedData());
  list._ResetForNewFrame();
  list.PushTextureID(ImGui::GetIO().Fonts->TexID);
  list.PushClipRect(ImVec2(0.0f, 0.0f), ImVec2(static_cast<float>(width_), static_cast<float>(height_)));
  const float top = static_cast<float>(height_);
  paintMapPicture(
      list, map, [&](Vec2 g) { return ImVec2((g.x - lo.x) * ppm, top - (g.y - lo.y) * ppm); }, ppm);
  ImDrawList* lists[] = {&list};
  ImDrawData data;
  data.Valid = true;
  data.CmdListsCount = 1;
  data.CmdLists = lists;
  data.TotalVtxCount = list.VtxBuffer.Size;
  data.TotalIdxCount = list.IdxBuffer.Size;
  data.DisplayPos = ImVec2(0.0f, 0.0f);
  data.DisplaySize = ImVec2(static_cast<float>(width_), static_cast<float>(height_));
  data.FramebufferScale = ImVec2(1.0f, 1.0f);
  ImGui_ImplOpenGL3_RenderDrawData(&data);
  // Blended edges leave alpha below one; the picture is opaque.
  glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_TRUE);
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);

  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(framebufferBefore));
  if (scissorBefore) glEnable(GL_SCISSOR_TEST);
  glClearColor(clearBefore[0], clearBefore[1], clearBefore[2], clearBefore[3]);

  picture_.texture = reinterpret_cast<void*>(static_cast<intptr_t>(texture_));
  picture_.origin = lo;
  picture_.metres = Vec2{static_cast<float>(width_), static_cast<float>(height_)} / ppm;
}

}  // namespace fc::frontend
