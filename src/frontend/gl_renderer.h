#pragma once
// The OpenGL renderer: lit, fogged shapes; static geometry baked into a few
// vertex buffers (rebuilt when the static set changes); dynamic objects drawn
// one by one; sprites as ground quads; particles as camera-facing billboards;
// blob shadows under dynamic objects. It renders into an offscreen target at
// the quality level's render scale with its MSAA samples, then scales that up
// into the window. Uses only what OpenGL ES 3.0 also offers.
#include <array>
#include <cstdint>
#include <vector>

#include "frontend/mesh_builder.h"
#include "frontend/renderer.h"

namespace fc::frontend {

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
  size_t staticBatchCount() const { return batches_.size(); }
  unsigned staticRebuilds() const { return rebuilds_; }

 private:
  struct GpuMesh {
    unsigned vao = 0, vbo = 0;
    int count = 0;
  };
  GpuMesh upload(const std::vector<Vertex>& vertices, bool dynamic = false);
  void release(GpuMesh& m);
  void ensureTarget(int width, int height, int samples);
  void releaseTarget();
  void rebuildStatic(const SceneSnapshot& scene);
  void setModel(const Mat4& model, const Color& tint);

  bool es_;
  unsigned program_ = 0;
  int uViewProj_ = -1, uModel_ = -1, uNormal_ = -1, uTint_ = -1, uUnlit_ = -1, uCamPos_ = -1, uLightDir_ = -1,
      uFogColor_ = -1, uFogRange_ = -1;
  std::array<GpuMesh, 6> shapes_{};
  GpuMesh blob_{}, particles_{};
  std::vector<GpuMesh> batches_;
  uint64_t staticSignature_ = 0;
  unsigned rebuilds_ = 0;

  unsigned msaaFbo_ = 0, msaaColor_ = 0, msaaDepth_ = 0;
  unsigned resolveFbo_ = 0, resolveColor_ = 0, resolveDepth_ = 0;
  int width_ = 0, height_ = 0, samples_ = -1;
  std::vector<Vertex> scratch_;
};

}  // namespace fc::frontend
