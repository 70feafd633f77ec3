// The pilot looks every frame; once its storage has grown, a look and its
// place in the delay line allocate nothing. (The frame's snapshot of what is
// drawn is the window's own, taken for its camera as the window takes it.)
// This binary counts every operator new to check that.
#include <gtest/gtest.h>

#include <memory>

#include "app/autoplay/delay_line.h"
#include "app/autoplay/sight.h"
#include "frontend/scene_snapshot.h"
#include "platform/bay_guide.h"
#include "platform/effects.h"
#include "scenes/scene_kit.h"
#include "navigation/guidance_fixture.h"
#include "support/counting_allocator.h"
#include "support/test_context.h"

namespace fc::autoplay {
namespace {

TEST(SightAllocation, LookingFrameAfterFrameAllocatesNothingOnceRunning) {
  testing::TestContext ctx;
  Engine& e = ctx.engine();
  GameObject& canvas = scene::canvas(e);
  Text& speed = scene::text(e, canvas, "Speed", scene::place(scene::Anchor::Bottom, 0, 10, 180, 76), "0 km/h");
  scene::button(e, canvas, "Briefing Go", scene::rect(100, 100, 150, 56), "Go", colors::kWhite, {});
  scene::mesh(e, nullptr, "Cat", {MeshShape::Box, {0, 1, 15}, {0.4f, 0.4f, 0.75f}}).setTag("cat");
  GameObject& fire = scene::marker(e, nullptr, "Fire", {3, 2, 20});
  scene::marker(e, &fire, "Flames", {0, -0.8f, 0}).addComponent<ParticleSystem>().play();
  GameObject& marking = scene::marker(e, nullptr, "ParkAlani", {-4, 0.1f, 25});
  marking.addComponent<SpriteRenderer>().size = {4, 9};
  marking.addComponent<BayGuide>();
  ctx.frames(1);

  auto eyes = std::make_unique<Eyes>();
  auto snapshot = std::make_unique<frontend::SceneSnapshot>();
  DelayLine<Sight> sights(0.25, 18);
  frontend::Camera camera;
  camera.position = Vec3{0, 2, 0};
  uint64_t looking = 0;  // allocations while looking, the snapshot apart
  const auto look = [&](int frame) {
    // The dashboard's text changes as the engine speeds up; short texts stay inline.
    speed.text = frame % 2 ? "12 km/h" : "13 km/h";
    camera.rotation = eulerDegrees(0.0f, static_cast<float>(frame % 20), 0.0f);
    frontend::takeSnapshot(e, *snapshot);
    const uint64_t before = testing::allocationCount();
    Sight& s = sights.next();
    eyes->look(e, *snapshot, camera, app::CameraMode::Chase, s);
    sights.commit(s.time + frame);
    const bool seen = sights.at(frame) != nullptr;
    looking += testing::allocationCount() - before;
    return seen;
  };
  for (int f = 0; f < 40; ++f) look(f);  // every slot filled once
  looking = 0;
  int seen = 0;
  for (int f = 40; f < 200; ++f) seen += look(f);
  EXPECT_EQ(looking, 0u);
  EXPECT_EQ(seen, 160);
  const Sight* last = sights.at(1000.0);
  ASSERT_NE(last, nullptr);
  EXPECT_NE(last->nearest(SeenKind::Cat), nullptr);
  EXPECT_NE(last->widget("Speed"), nullptr);
}

// Driving along a route with the arrow and the map on screen: the cue and the
// map copied into each sight of the ring fit the storage they had.
TEST(SightAllocation, TheArrowAndTheMapOnScreenAllocateNothingOnceRunning) {
  testing::GuidanceHarness h(testing::smallGrid(), testing::smallGridBays(), {0.0f, 0.0f, 0.0f});
  Engine& e = h.ctx.engine();
  auto map = std::make_shared<NavigationMap>();
  for (float c : {0.0f, 100.0f, 200.0f}) {
    map->roads.push_back({{0.0f, c}, {200.0f, c}, 12.0f});
    map->roads.push_back({{c, 0.0f}, {c, 200.0f}, 12.0f});
  }
  for (float x : {50.0f, 150.0f})
    for (float z : {50.0f, 150.0f}) map->areas.push_back({NavigationMap::AreaKind::Building, {x, z}, {40, 40}, 0});
  h.guidance.map = map;
  GameObject& canvas = scene::canvas(e);
  scene::panel(e, canvas, "MapCanvasAk", scene::place(scene::Anchor::TopRight, 12, 96, 220, 170), colors::kBlack);
  h.guidance.setDestination(1);  // east along z = 0 to x = 200, then north
  h.driveTo({0.0f, 0.0f, 0.0f});

  auto eyes = std::make_unique<Eyes>();
  auto snapshot = std::make_unique<frontend::SceneSnapshot>();
  DelayLine<Sight> sights(0.25, 18);
  frontend::Camera camera;
  camera.rotation = eulerDegrees(0.0f, 90.0f, 0.0f);  // looking east, along the road
  uint64_t looking = 0;
  int shown = 0;
  for (float x = 0.5f; x <= 190.0f; x += 0.5f) {
    h.driveTo({x, 0.0f, 0.0f});
    camera.position = Vec3{x - 9.0f, 4.0f, 0.0f};
    frontend::takeSnapshot(e, *snapshot);
    const uint64_t before = testing::allocationCount();
    Sight& s = sights.next();
    eyes->look(e, *snapshot, camera, app::CameraMode::Chase, s);
    sights.commit(s.time);
    shown += s.cueShown && s.mapShown;
    if (x > 20.0f) looking += testing::allocationCount() - before;
  }
  EXPECT_EQ(looking, 0u);
  EXPECT_GT(shown, 300);
  const Sight* last = sights.at(1e9);
  ASSERT_NE(last, nullptr);
  EXPECT_GE(last->map.route.size(), 2u);
  EXPECT_EQ(last->cue.state, nav::CueState::Turn);  // the turn north ahead
}

}  // namespace
}  // namespace fc::autoplay
