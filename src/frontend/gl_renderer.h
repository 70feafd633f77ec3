#pragma once
// The OpenGL renderer: lit, fogged shapes; static geometry baked into one
// indexed buffer per ground cell (rebuilt only when the static set or the
// scenery detail changes), cells out of view or past the fog skipped, distant
// cells drawn with coarse trees and lamps; dynamic
// objects drawn one by one; sprites as ground quads; parking bays with their
// outline, arrows and light column (bay_guides.h); fire, smoke, water and
// lights as effects (effects_renderer.h); blob shadows under dynamic objects. It renders into an offscreen target at
// the quality level's render scale with its MSAA samples, then scales that up
// into the window. Uses only what OpenGL ES 3.0 also offers.
#include <array>
#include <cstdint>
#include <vector>

#include "frontend/bay_guides.h"
#include "frontend/effects_renderer.h"
#include "frontend/mesh_builder.h"
#include "frontend/renderer.h"
#include "frontend/static_cells.h"

namespace fc::frontend {

// What the last frame asked of OpenGL, for the bench figures.
struct RenderStats {
  int drawCalls = 0;
  long triangles = 0;
  int cellsDrawn = 0, cellsTotal = 0;
  int dynamicDrawn = 0, dynamicTotal = 0;
};

class GlRenderer final : public Renderer {
 public:
  // `es`: the context is OpenGL ES 3.0 (the shaders' header differs).
  explicit GlRenderer(bool es = false);
  ~GlRenderer() override;
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  void draw(const FrameView& view) override;
  int targetWidth() const override { return width_; }
  int targetHeight() const override { return height_; }
  size_t staticBatchCount() const { return cells_.size(); }
  unsigned staticRebuilds() const { return rebuilds_; }
  const RenderStats& lastStats() const { return stats_; }

 private:
  struct GpuMesh {
    unsigned vao = 0, vbo = 0, ebo = 0;
    int count = 0;  // indices when indexed, else vertices
  };
  struct GpuCell {
    GpuMesh mesh;
    GpuMesh distant;  // small round shapes coarse, for a cell far from the camera; empty: use `mesh`
    Bounds bounds;
  };
  GpuMesh upload(const std::vector<Vertex>& vertices, bool dynamic = false);
  GpuMesh upload(const IndexedMesh& mesh);
  void release(GpuMesh& m);
  void drawMesh(const GpuMesh& m);
  // Replaces a dynamic buffer's vertices with `v` and draws them.
  void stream(GpuMesh& m, const std::vector<Vertex>& v);
  void ensureTarget(int width, int height, int samples);
  void releaseTarget();
  void rebuildStatic(const SceneSnapshot& scene, int segments);
  void setModel(const Mat4& model, const Color& tint);

  bool es_;
  unsigned program_ = 0;
  int uViewProj_ = -1, uModel_ = -1, uNormal_ = -1, uTint_ = -1, uUnlit_ = -1, uCamPos_ = -1, uLightDir_ = -1,
      uFogColor_ = -1, uFogRange_ = -1;
  std::array<GpuMesh, 6> shapes_{};
  GpuMesh blob_{}, bayGround_{}, bayBeacon_{}, bayGlow_{};
  std::vector<GpuCell> cells_;
  uint64_t staticSignature_ = 0;
  int staticSegments_ = 0;
  unsigned rebuilds_ = 0;
  RenderStats stats_;

  unsigned msaaFbo_ = 0, msaaColor_ = 0, msaaDepth_ = 0;
  unsigned resolveFbo_ = 0, resolveColor_ = 0, resolveDepth_ = 0;
  int width_ = 0, height_ = 0, samples_ = -1;
  std::vector<Vertex> scratch_;
  BayGuideMesh bayGuides_;
  std::vector<bool> dynamicVisible_;
  EffectsRenderer effects_;
};

}  // namespace fc::frontend
