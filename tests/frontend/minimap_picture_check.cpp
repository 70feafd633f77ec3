// Draws the minimap's standing picture with the overlay's ImGui back end
// under Xvfb and reads the texture back: each block, park and road must lie
// at the texels its ground point's texture coordinates name (the panel
// samples it there), and asking again at about the same scale must keep the
// picture rather than draw it anew, also for a map too large for the
// largest texture.
#include <SDL.h>
#include <epoxy/gl.h>
#include <imgui.h>
#include <backends/imgui_impl_opengl3.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

#include "frontend/minimap_picture.h"

namespace {

using namespace fc;
using namespace fc::frontend;

int failures = 0;
void expect(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "FAILED: %s\n", what);
  ++failures;
}

unsigned textureOf(const MapPicture& p) { return static_cast<unsigned>(reinterpret_cast<intptr_t>(p.texture)); }

// The texel's colour at ground point `g`, as the panel samples it.
ImVec4 colourAt(const MapPicture& picture, Vec2 g) {
  glBindTexture(GL_TEXTURE_2D, textureOf(picture));
  GLint w = 0, h = 0;
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &w);
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &h);
  std::vector<unsigned char> pixels(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
  glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  glBindTexture(GL_TEXTURE_2D, 0);
  const Vec2 uv = picture.uv(g);
  const int x = static_cast<int>(uv.x * static_cast<float>(w));
  const int y = static_cast<int>(uv.y * static_cast<float>(h));  // rows come bottom first
  const unsigned char* p = &pixels[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4];
  return ImVec4(p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f);
}

bool near(ImVec4 a, ImVec4 b) {
  return std::abs(a.x - b.x) < 0.02f && std::abs(a.y - b.y) < 0.02f && std::abs(a.z - b.z) < 0.02f &&
         std::abs(a.w - 1.0f) < 0.01f;
}

}  // namespace

int main() {
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "no video: %s\n", SDL_GetError());
    return 1;
  }
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_Window* window = SDL_CreateWindow("minimap picture check", 0, 0, 320, 200, SDL_WINDOW_OPENGL);
  SDL_GLContext gl = window ? SDL_GL_CreateContext(window) : nullptr;
  if (!gl) {
    std::fprintf(stderr, "no OpenGL 3.3 context: %s\n", SDL_GetError());
    return 1;
  }
  ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;
  io.DisplaySize = ImVec2(320, 200);
  ImGui_ImplOpenGL3_Init("#version 330 core");
  ImGui_ImplOpenGL3_NewFrame();
  ImGui::NewFrame();

  {
    // A block north-east of a road crossing and a park south-west of it.
    auto map = std::make_shared<NavigationMap>();
    map->roads = {{{0, 0}, {300, 0}, 12}, {{150, -150}, {150, 150}, 12}};
    map->areas = {{NavigationMap::AreaKind::Building, {220, 70}, {30, 30}, 0},
                  {NavigationMap::AreaKind::Park, {80, -80}, {40, 40}, 0}};
    MinimapPicture pictures;
    const MapPicture first = pictures.update(map, 0.8f);
    expect(first.texture != nullptr, "the picture is drawn");
    const ImVec4 road = colourAt(first, {150, 100});
    const ImVec4 block = colourAt(first, {220, 70});
    const ImVec4 park = colourAt(first, {80, -80});
    const ImVec4 ground = colourAt(first, {80, 80});
    expect(near(ground, ImGui::ColorConvertU32ToFloat4(mapGroundColour())), "bare ground north-west of the crossing");
    expect(!near(road, ground) && !near(block, ground) && !near(park, ground), "road, block and park on the ground");
    expect(!near(block, park), "the block north-east, the park south-west (not mirrored)");
    // Just beyond the map's edge the panel shows ground.
    expect(near(colourAt(first, {-15, 100}), ground), "ground in the margin");

    expect(textureOf(pictures.update(map, 0.84f)) == textureOf(first), "about the same scale keeps the picture");
    expect(textureOf(pictures.update(map, 1.2f)) != 0, "a new scale draws it again");
  }
  {
    // A road six kilometres long: more texels than the largest texture at
    // the scale asked for, so it is drawn at fewer; asking again must keep it.
    auto huge = std::make_shared<NavigationMap>();
    huge->roads = {{{0, 0}, {6000, 0}, 12}};
    MinimapPicture pictures;
    const unsigned first = textureOf(pictures.update(huge, 0.8f));
    expect(first != 0, "the huge map is drawn");
    int same = 0;
    for (int frame = 0; frame < 5; ++frame) same += textureOf(pictures.update(huge, 0.8f)) == first;
    expect(same == 5, "the huge map is not drawn again every frame");
  }

  ImGui::EndFrame();
  ImGui_ImplOpenGL3_Shutdown();
  ImGui::DestroyContext();
  SDL_GL_DeleteContext(gl);
  SDL_DestroyWindow(window);
  SDL_Quit();
  std::printf("minimap picture check: %d failures\n", failures);
  return failures == 0 ? 0 : 1;
}
