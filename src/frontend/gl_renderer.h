#pragma once
// The OpenGL renderer. A frame is drawn in passes: the sun's shadow map (at
// the levels that have one), the opaque shapes lit per pixel and shaded by
// their surface kind, the sky behind them, then the blended things (small
// shapes faded near the camera, sprites, bay markings, blob shadows, bay
// columns), the effects (fire, smoke, water and lights: effects_renderer.h),
// and last the picture scaled up into the window.
// Static geometry is baked into one indexed buffer per ground cell (rebuilt
// only when the static set or the scenery detail changes), cells out of view
// or past the fog skipped, distant cells drawn with coarse trees and lamps;
// dynamic objects are drawn one by one. It renders into an offscreen target
// at the quality level's render scale with its MSAA samples. Uses only what
// OpenGL ES 3.0 also offers.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "frontend/bay_guides.h"
#include "frontend/effects_renderer.h"
#include "frontend/mesh_builder.h"
#include "frontend/renderer.h"
#include "frontend/shadow_frustum.h"
#include "frontend/shadow_map.h"
#include "frontend/sky_pass.h"
#include "frontend/static_cells.h"

namespace fc::frontend {

class ViewCulling;

// What the last frame asked of OpenGL, for the bench figures.
struct RenderStats {
  int drawCalls = 0;
  long triangles = 0;
  int cellsDrawn = 0, cellsTotal = 0;
  int dynamicDrawn = 0, dynamicTotal = 0;
  int shadowDrawCalls = 0;
  long shadowTriangles = 0;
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
    CellRanges ranges, distantRanges;
  };
  // Where the scene program's uniforms are.
  struct SceneUniforms {
    int viewProj = -1, model = -1, normal = -1, tint = -1, surface = -1, fade = -1, camPos = -1, fogRange = -1,
        shadowMatrix = -1, shadowNormalOffset = -1, shadowTexel = -1;
  };
  // One variant of the scene's shaders (scene_shaders.h), built when first used.
  struct Program {
    unsigned id = 0;
    SceneUniforms u;
    unsigned frame = 0;  // the frame whose uniforms it holds
  };

  GpuMesh upload(const std::vector<Vertex>& vertices, bool dynamic = false);
  GpuMesh upload(const IndexedMesh& mesh);
  void release(GpuMesh& m);
  void drawMesh(const GpuMesh& m);
  // Sends what has been submitted so far to be drawn (see the definition).
  void handOver();
  // Replaces a dynamic buffer's vertices with `v` and draws them.
  void stream(GpuMesh& m, const std::vector<Vertex>& v);
  void ensureTarget(int width, int height, int samples);
  void releaseTarget();
  void rebuildStatic(const SceneSnapshot& scene, int segments);
  void setModel(const Mat4& model, const Color& tint, float surface = -1.0f, float fade = 1.0f);
  // Makes a program current, with this frame's uniforms.
  void use(Program& program);
  Program& litProgram(ShadeGroup group);
  Program build(ShadeGroup group, int shadowReads, bool unlit, bool vertexLight = false) const;
  void drawRange(const GpuMesh& m, uint32_t first, uint32_t count);
  void drawDynamic(const MeshItem& item, float fade);

  // The frame's passes, in order.
  void shadowPass(const FrameView& view);
  void opaquePass(const FrameView& view, const ViewCulling& culling);
  void blendedPass(const FrameView& view, const ViewCulling& culling);
  void effectsPass(const FrameView& view);
  void present(const FrameView& view);

  bool es_;
  // Where this frame's light is worked out, and how many shadow map reads a pixel makes.
  enum class LightMode : uint8_t { PerCorner, PerPixel, OneShadowRead, FourShadowReads };
  static constexpr size_t kLightModes = 4;
  // [light mode][shade group], and the overlays' own.
  std::array<std::array<Program, kShadeGroups>, kLightModes> lit_{};
  Program unlit_;
  Program* current_ = nullptr;
  unsigned frame_ = 0;
  LightMode lightMode_ = LightMode::PerPixel;
  // This frame's uniforms, for programs made current after it began.
  Mat4 viewProj_{1.0f}, shadowMatrix_{1.0f};
  Vec3 eye_{0.0f};
  Vec2 fogRange_{0.0f};
  unsigned depthProgram_ = 0;
  int uDepthViewProj_ = -1, uDepthModel_ = -1;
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
  std::vector<uint32_t> faded_;  // dynamic shapes in view drawn see-through, near the camera
  std::vector<float> fadeOf_;    // per dynamic shape, its near fade this frame
  ShadowMap shadowMap_;
  ShadowFrustum shadowFrustum_;
  bool shadowsThisFrame_ = false;
  std::unique_ptr<SkyPass> sky_;
};

}  // namespace fc::frontend
