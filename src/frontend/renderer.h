#pragma once
// Draws the 3D scene for one frame. The OpenGL renderer needs a current
// context; the null renderer draws nothing and lets everything else (the
// loop, widgets, audio) run without a window.
#include <vector>

#include "frontend/camera.h"
#include "frontend/particle_sim.h"
#include "frontend/scene_snapshot.h"
#include "platform/quality.h"

namespace fc::frontend {

struct FrameView {
  const SceneSnapshot* scene = nullptr;
  const ParticleSim* particles = nullptr;  // the effects it draws over the scene
  Camera camera;
  int drawableWidth = 1;
  int drawableHeight = 1;
  QualityLevel quality;
  unsigned qualityRevision = 0;
};

class Renderer {
 public:
  virtual ~Renderer() = default;
  virtual void draw(const FrameView& view) = 0;
  // The size of the offscreen target last drawn to (render scale applied).
  virtual int targetWidth() const = 0;
  virtual int targetHeight() const = 0;
};

}  // namespace fc::frontend
