#pragma once
// Draws the scene's effects over the opaque picture, in one instanced draw of
// small quads whose look the fragment shader makes: flames (a flickering
// tongue shape, added onto what is behind), embers, soft smoke and steam
// puffs, the water jet's droplets as short streaks along their flight and
// their splashes; the warm or coloured light of every point light as a soft
// pool on the ground and a glow round the light; and a parking bay's marking
// glowing in its state colour. No image files: every shape is computed per
// pixel. Glowing kinds are added in display colour, the rest blended over
// (premultiplied), so one blend state serves both. Uses only what OpenGL ES
// 3.0 also offers.
#include <vector>

#include "frontend/renderer.h"

namespace fc::frontend {

class EffectsRenderer {
 public:
  // `es`: the context is OpenGL ES 3.0 (the shaders' header differs).
  explicit EffectsRenderer(bool es = false);
  ~EffectsRenderer();
  EffectsRenderer(const EffectsRenderer&) = delete;
  EffectsRenderer& operator=(const EffectsRenderer&) = delete;

  struct Stats {
    int drawCalls = 0;
    long triangles = 0;
  };
  // Draws the frame's effects into the bound target, after the opaque pass:
  // it tests depth and writes none. `fogColor`: the colour distant effects
  // fade into. Leaves blending on with the usual alpha blend.
  Stats draw(const FrameView& view, const Mat4& viewProj, Vec3 fogColor);

  // One drawn quad: where, how large, its colour, its kind and what the
  // shader needs to shape it. Public for the tests of what a frame draws.
  struct Instance {
    float position[3];
    float size;
    float color[4];
    float axis[3];  // a droplet's velocity, a bay's across direction
    float kind;
    float misc[4];  // opacity, seed, age; a bay's half sizes; a light's range
  };
  // The quads of a frame, in drawing order (ground light, puffs, droplets,
  // glowing kinds), replacing what `out` held.
  static void collect(const FrameView& view, std::vector<Instance>& out);

 private:
  bool es_;
  unsigned program_ = 0;
  int uViewProj_ = -1, uCamPos_ = -1, uCamRight_ = -1, uCamUp_ = -1, uTime_ = -1, uFogColor_ = -1,
      uFogRange_ = -1;
  unsigned vao_ = 0, cornerVbo_ = 0, instanceVbo_ = 0;
  size_t instanceCapacity_ = 0;
  std::vector<Instance> instances_;
};

}  // namespace fc::frontend
