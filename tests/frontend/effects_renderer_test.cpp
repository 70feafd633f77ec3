// What the effects pass draws for a frame, without a graphics context: each
// light throws a pool on the ground (as large as its reach down there) and a
// glow round itself, a bay its glowing outline, and the kinds come in an
// order that lays the light on the ground first and what glows last.
#include "frontend/effects_renderer.h"

#include <array>

#include <gtest/gtest.h>

#include "frontend/bay_guides.h"
#include "platform/surface_layers.h"

namespace fc::frontend {
namespace {

using Instance = EffectsRenderer::Instance;

// The shapes the shader knows, by their number in an instance.
constexpr float kPuff = 0, kFlame = 1, kDroplet = 3, kPool = 4, kHalo = 5, kBayGlow = 6;

// The view keeps pointers to scene and sim, so both must outlive it.
FrameView viewOf(const SceneSnapshot& scene, const ParticleSim* sim = nullptr) {
  FrameView v;
  v.scene = &scene;
  v.particles = sim;
  v.camera.position = {0.0f, 5.0f, -15.0f};
  return v;
}

// Returns pointers into all, in the order of all. They are valid as long as that vector is neither
// changed nor destroyed.
std::vector<const Instance*> ofKind(const std::vector<Instance>& all, float kind) {
  std::vector<const Instance*> out;
  for (const Instance& i : all)
    if (i.kind == kind) out.push_back(&i);
  return out;
}

TEST(EffectsFrame, ALightThrowsAPoolAsWideAsItsReachOnTheGroundAndAGlow) {
  struct Case {
    float height;
    bool pool;
  };
  // The heights lie on both sides of the light's reach of 9: at 8.9 it still touches the ground,
  // at 9.5 it no longer does.
  for (const Case c : {Case{1.0f, true}, Case{5.0f, true}, Case{8.9f, true}, Case{9.5f, false}}) {
    SCOPED_TRACE(c.height);
    SceneSnapshot scene;
    scene.lights.push_back({{2.0f, c.height, 3.0f}, Color{1.0f, 0.5f, 0.2f, 1.0f}, 9.0f, 1.0f, ObjectRef{}});
    std::vector<Instance> out;
    EffectsRenderer::collect(viewOf(scene), out);
    const auto pools = ofKind(out, kPool);
    ASSERT_EQ(pools.size(), c.pool ? 1u : 0u);
    // The glow does not depend on the ground, so it is expected at 9.5 as well.
    EXPECT_EQ(ofKind(out, kHalo).size(), 1u);
    if (!c.pool) continue;
    const float above = c.height - layers::kLightPoolTop;
    // The pool is the circle in which the sphere of the light's reach cuts the pool's layer, so
    // size² + above² = 9² = 81. With above at 5, size must be √56, about 7.48.
    EXPECT_NEAR(pools[0]->size * pools[0]->size + above * above, 81.0f, 0.01f);
    EXPECT_FLOAT_EQ(pools[0]->misc[3], layers::kLightPoolTop) << "the pool lies on its own layer";
  }
}

TEST(EffectsFrame, ABrighterLightThrowsABrighterPool) {
  SceneSnapshot scene;
  scene.lights.push_back({{0.0f, 2.0f, 0.0f}, Color{1.0f, 0.5f, 0.2f, 1.0f}, 6.0f, 0.4f, ObjectRef{}});
  scene.lights.push_back({{9.0f, 2.0f, 0.0f}, Color{1.0f, 0.5f, 0.2f, 1.0f}, 6.0f, 1.0f, ObjectRef{}});
  std::vector<Instance> out;
  EffectsRenderer::collect(viewOf(scene), out);
  const auto pools = ofKind(out, kPool);
  ASSERT_EQ(pools.size(), 2u);
  // The lights differ in strength, 0.4 against 1.0, but not in height, reach or colour. The
  // comparison relies on pools coming out in the order of scene.lights.
  EXPECT_LT(pools[0]->misc[0], pools[1]->misc[0]);
}

TEST(EffectsFrame, ABayGlowsInItsStateColourRoundItsMarking) {
  SceneSnapshot scene;
  BayGuideItem bay;
  bay.centre = {4.0f, 0.1f, 4.0f};
  bay.size = {3.5f, 8.0f};
  bay.color = Color{0.1f, 0.9f, 0.2f, 0.85f};
  scene.bayGuides.push_back(bay);
  std::vector<Instance> out;
  EffectsRenderer::collect(viewOf(scene), out);
  const auto glow = ofKind(out, kBayGlow);
  ASSERT_EQ(glow.size(), 1u);
  EXPECT_FLOAT_EQ(glow[0]->color[1], 0.9f);
  EXPECT_GT(glow[0]->position[1], bay.centre.y + kGroundLift) << "above the marking's own ground parts";
  // These are half extents: they must exceed 1.75 and 4, so that the glow reaches beyond the
  // marking.
  EXPECT_GT(glow[0]->misc[2], bay.size.x / 2);
  EXPECT_GT(glow[0]->misc[3], bay.size.y / 2);
}

TEST(EffectsFrame, LightOnTheGroundComesFirstPuffsBeforeDropletsAndWhatGlowsLast) {
  SceneSnapshot scene;
  scene.lights.push_back({{0.0f, 2.0f, 0.0f}, Color{1.0f, 0.5f, 0.2f, 1.0f}, 6.0f, 1.0f, ObjectRef{}});
  EmitterItem fire;
  fire.origin = {0.0f, 1.0f, 0.0f};
  fire.direction = kUp;
  fire.speed = 5.5f;
  fire.lifetime = 0.6f;
  fire.rate = 300.0f;
  fire.look = ParticleLook::Flame;
  fire.system = &fire;
  EmitterItem jet = fire;
  jet.origin = {0.0f, 5.0f, -6.0f};
  jet.direction = kForward;
  jet.speed = 6.0f;
  jet.lifetime = 1.5f;
  jet.look = ParticleLook::Water;
  // jet began as a copy of fire and would otherwise carry the same system pointer. The copies in
  // the array go on pointing at these two locals.
  jet.system = &jet;
  const std::array<EmitterItem, 2> emitters{fire, jet};
  ParticleSim sim;
  // 120 steps of 1/60 s make 2 s, longer than either lifetime (0.6 and 1.5 s).
  for (int i = 0; i < 120; ++i) sim.update(emitters, 1.0f / 60.0f);
  std::vector<Instance> out;
  EffectsRenderer::collect(viewOf(scene, &sim), out);
  const auto rank = [](float kind) {
    if (kind == kPool || kind == kBayGlow) return 0;
    if (kind == kPuff) return 1;
    if (kind == kDroplet) return 2;
    return 3;
  };
  // Without these three checks the order test below could pass on a frame that lacks one of the
  // kinds.
  ASSERT_FALSE(ofKind(out, kFlame).empty());
  ASSERT_FALSE(ofKind(out, kPuff).empty());
  ASSERT_FALSE(ofKind(out, kDroplet).empty());
  // Comparing neighbours is enough: if no rank drops from one instance to the next, the whole list
  // is in order.
  for (size_t i = 1; i < out.size(); ++i) ASSERT_LE(rank(out[i - 1].kind), rank(out[i].kind)) << "at " << i;
}

}  // namespace
}  // namespace fc::frontend
