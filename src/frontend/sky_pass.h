#pragma once
// The sky: a gradient from the horizon's colour (the fog's) up to the zenith,
// the sun's disc with its glow and a few soft clouds, worked out per pixel
// from the view direction. Drawn after the opaque shapes at the far plane, so
// only the pixels they left empty pay for it. Needs a current OpenGL context.
#include "frontend/clip_space.h"

namespace fc::frontend {

class SkyPass {
 public:
  explicit SkyPass(bool es);
  ~SkyPass();
  SkyPass(const SkyPass&) = delete;
  SkyPass& operator=(const SkyPass&) = delete;

  // Into the bound target, depth test on, depth writes off.
  void draw(const Mat4& viewProj);

 private:
  unsigned program_ = 0, vao_ = 0;
  int uInverse_ = -1;
};

}  // namespace fc::frontend
