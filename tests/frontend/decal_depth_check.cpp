// Draws each pair of flat layers that lie on one another (ground and road,
// road and marking, marking and a bay's paint, a decal on a box's face) as
// the renderer draws the game, at a grazing angle from 30 to 200 m and from
// two camera places a little apart, and checks that every pixel of the upper
// layer shows the upper layer: drawn right on the lower one, those pixels
// must come out as they do with the lower one sunk well beneath (where it
// cannot fight, and a see-through layer such as a bay's paint still shows
// it through). A speckle of the lower layer's colour among them is the two
// fighting for depth.
#include <SDL.h>
#include <epoxy/gl.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "frontend/gl_renderer.h"
#include "platform/surface_layers.h"

namespace {

using namespace fc;
using namespace fc::frontend;

constexpr int kWidth = 640, kHeight = 360;

MeshItem slab(Vec3 centre, Vec3 size, Color color, Surface surface) {
  MeshItem item;
  item.shape = MeshShape::Box;
  item.model = glm::scale(glm::translate(Mat4(1.0f), centre), size);
  item.color = color;
  item.surface = surface;
  item.castShadows = false;
  item.worldCenter = centre;
  item.worldSize = size;
  return item;
}
// A flat slab whose top lies at `top`, `thick` deep.
MeshItem layer(float top, float thick, Vec3 middle, Vec2 size, Color color, Surface surface) {
  return slab({middle.x, top - 0.5f * thick, middle.z}, {size.x, thick, size.y}, color, surface);
}

struct Scene {
  std::vector<MeshItem> lower, upper;
  std::vector<BayGuideItem> upperBays;
};

const Color kGreen{0.2f, 0.8f, 0.2f, 1.0f};
const Color kMagenta{0.9f, 0.1f, 0.8f, 1.0f};
const Color kYellow{0.95f, 0.85f, 0.1f, 1.0f};

// Every case lies along +z from the origin; the camera looks along it from -z.
struct Case {
  std::string name;
  Scene scene;
  bool onFace = false;  // the layers stand upright, facing -x
};

std::vector<Case> cases() {
  using namespace fc::layers;
  std::vector<Case> out;
  {
    Case c{"ground/road", {}, false};
    c.scene.lower.push_back(layer(kGroundTop, 0.5f, {0, 0, 0}, {120, 600}, kGreen, Surface::Grass));
    c.scene.upper.push_back(layer(kRoadTop, 0.2f, {0, 0, 0}, {12, 600}, kMagenta, Surface::Road));
    out.push_back(std::move(c));
  }
  {
    Case c{"road/marking", {}, false};
    c.scene.lower.push_back(layer(kRoadTop, 0.2f, {0, 0, 0}, {12, 600}, kMagenta, Surface::Road));
    for (float z = -280.0f; z < 280.0f; z += 12.0f)
      c.scene.upper.push_back(layer(kMarkingTop, 0.02f, {0, 0, z}, {1.5f, 6.0f}, kYellow, Surface::Paint));
    out.push_back(std::move(c));
  }
  {
    Case c{"marking/bay", {}, false};
    c.scene.lower.push_back(layer(kMarkingTop, 0.02f, {0, 0, 0}, {8, 600}, kYellow, Surface::Paint));
    for (float z = -100.0f; z < 110.0f; z += 25.0f) {
      BayGuideItem bay;
      bay.centre = {0.0f, kMarkingTop, z};
      bay.size = {4.0f, 10.0f};
      bay.color = {0.1f, 0.4f, 1.0f, 1.0f};
      bay.columnHeight = 0.0f;
      c.scene.upperBays.push_back(bay);
    }
    out.push_back(std::move(c));
  }
  {
    // A long wall facing -x (a truck's side, a shop front) with a stripe on it.
    Case c{"face/decal", {}, true};
    c.scene.lower.push_back(slab({1.25f, 1.5f, 0.0f}, {2.5f, 3.0f, 600.0f}, kMagenta, Surface::Paint));
    c.scene.upper.push_back(slab({-kFaceDecal * 0.5f, 1.5f, 0.0f}, {kFaceDecal, 0.6f, 600.0f}, kYellow, Surface::Paint));
    out.push_back(std::move(c));
  }
  return out;
}

std::vector<unsigned char> render(GlRenderer& renderer, const SceneSnapshot& scene, const Camera& camera) {
  FrameView view;
  view.scene = &scene;
  view.camera = camera;
  view.drawableWidth = kWidth;
  view.drawableHeight = kHeight;
  view.quality = QualityLevel{"Check", 1.0f, false, 0, 0, 0};
  renderer.draw(view);
  std::vector<unsigned char> pixels(static_cast<size_t>(kWidth) * kHeight * 4);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  return pixels;
}

bool same(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b, size_t i, int tolerance) {
  for (int k = 0; k < 3; ++k)
    if (std::abs(static_cast<int>(a[i * 4 + k]) - static_cast<int>(b[i * 4 + k])) > tolerance) return false;
  return true;
}

Camera grazing(float distance, bool onFace, Vec3 shift) {
  // Eight degrees above the layer (or off the face), looking at a point
  // `distance` ahead along it.
  const float angle = glm::radians(8.0f);
  const Vec3 target{onFace ? -0.02f : 0.0f, onFace ? 1.5f : 0.0f, 0.0f};
  Vec3 eye = onFace ? Vec3{-distance * std::sin(angle), 1.5f, -distance * std::cos(angle)}
                    : Vec3{0.0f, distance * std::sin(angle), -distance * std::cos(angle)};
  eye += shift;
  Camera c;
  c.position = eye;
  const Vec3 f = glm::normalize(target - eye);
  // forward = rotation * +z, up = rotation * +y in the game's left-handed world.
  const Vec3 r = glm::normalize(glm::cross(Vec3{0, 1, 0}, f));
  const Vec3 u = glm::cross(f, r);
  c.rotation = glm::quat_cast(glm::mat3(r, u, f));
  return c;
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
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  SDL_Window* window = SDL_CreateWindow("decal depth check", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL);
  SDL_GLContext gl = window ? SDL_GL_CreateContext(window) : nullptr;
  if (!gl) {
    std::fprintf(stderr, "no OpenGL 3.3 context: %s\n", SDL_GetError());
    return 1;
  }
  int failures = 0;
  {
    GlRenderer renderer;
    uint64_t signature = 1;
    for (const Case& c : cases()) {
      // The lower layer sunk half a metre: as the upper one's background it
      // looks the same, but it is far out of reach of fighting it.
      SceneSnapshot sunk, reference, both;
      for (MeshItem item : c.scene.lower) {
        const Vec3 down = c.onFace ? Vec3{0.5f, 0.0f, 0.0f} : Vec3{0.0f, -0.5f, 0.0f};
        item.model = glm::translate(Mat4(1.0f), down) * item.model;
        item.worldCenter += down;
        sunk.staticMeshes.push_back(item);
      }
      reference = sunk;
      reference.staticMeshes.insert(reference.staticMeshes.end(), c.scene.upper.begin(), c.scene.upper.end());
      reference.bayGuides = c.scene.upperBays;
      both.staticMeshes = c.scene.lower;
      both.staticMeshes.insert(both.staticMeshes.end(), c.scene.upper.begin(), c.scene.upper.end());
      both.bayGuides = c.scene.upperBays;
      for (float distance : {30.0f, 80.0f, 200.0f})
        for (Vec3 shift : {Vec3{0.0f}, Vec3{0.37f, 0.11f, -0.53f}}) {
          const Camera camera = grazing(distance, c.onFace, shift);
          sunk.staticSignature = ++signature;
          const auto below = render(renderer, sunk, camera);
          reference.staticSignature = ++signature;
          const auto alone = render(renderer, reference, camera);
          both.staticSignature = ++signature;
          const auto drawn = render(renderer, both, camera);
          // The upper layer's pixels, away from its edges (where a pixel is
          // partly one layer and partly the other by right).
          int upper = 0, wrong = 0;
          for (int y = 1; y + 1 < kHeight; ++y)
            for (int x = 1; x + 1 < kWidth; ++x) {
              bool inner = true;
              for (int dy = -1; dy <= 1 && inner; ++dy)
                for (int dx = -1; dx <= 1 && inner; ++dx) {
                  const size_t j = static_cast<size_t>(y + dy) * kWidth + static_cast<size_t>(x + dx);
                  inner = !same(alone, below, j, 6);
                }
              if (!inner) continue;
              ++upper;
              if (!same(drawn, alone, static_cast<size_t>(y) * kWidth + static_cast<size_t>(x), 3)) ++wrong;
            }
          const bool ok = upper > 50 && wrong == 0;
          std::printf("%-13s %5.0f m  camera %s: %6d upper pixels, %d of the lower layer  %s\n", c.name.c_str(),
                      distance, shift == Vec3{0.0f} ? "A" : "B", upper, wrong, ok ? "ok" : "FAIL");
          if (!ok) ++failures;
        }
    }
  }
  SDL_GL_DeleteContext(gl);
  SDL_DestroyWindow(window);
  SDL_Quit();
  std::printf("%d failed\n", failures);
  return failures == 0 ? 0 : 1;
}
