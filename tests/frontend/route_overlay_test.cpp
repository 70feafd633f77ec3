// The navigation overlay in a small mission-like scene: the guidance on a
// road grid following a vehicle, the map panel, the water and finish panels.
// What it hands the painter while driving, and that nothing of it is shown in
// the water phase or at the finish.
#include "frontend/route_overlay.h"

#include <gtest/gtest.h>

#include <memory>

#include "frontend/widget_roles.h"
#include "navigation/guidance_fixture.h"
#include "platform/widgets.h"

namespace fc::frontend {
namespace {

constexpr float kPi = 3.14159265f;

class NavigationOverlayTest : public ::testing::Test {
 protected:
  NavigationOverlayTest()
      : h(testing::smallGrid(), testing::smallGridBays(), {0.0f, 0.0f, 0.0f}),
        map(h.ctx.object(std::string(kMapPanel))),
        water(h.ctx.object(std::string(kWaterPanel))),
        finish(h.ctx.object(std::string(kFinishPanel))) {
    auto& r = map.addComponent<RectTransform>();
    r.pivot = Vec2{0.0f};
    r.anchoredPosition = {1040, 440};
    r.size = {220, 170};
    water.setActive(false);
    finish.setActive(false);
    auto m = std::make_shared<NavigationMap>();
    m->roads = {{{0, 0}, {200, 0}, 12}, {{200, 0}, {200, 200}, 12}};
    m->areas = {{NavigationMap::AreaKind::Building, {150, 50}, {40, 40}, 0}};
    h.guidance.map = m;
    h.guidance.setDestination(1);
  }

  const NavigationFrame& update(float scale = 1.0f, nav::MapOrientation o = nav::MapOrientation::HeadingUp) {
    return overlay.update(h.ctx.engine(), {1.0f, 0.0f}, scale, o);
  }

  testing::GuidanceHarness h;
  GameObject& map;
  GameObject& water;
  GameObject& finish;
  NavigationOverlay overlay;
};

TEST_F(NavigationOverlayTest, WhileDrivingTheCueAndTheMapShow) {
  h.vehicle.transform().setRotation(eulerDegrees(0.0f, 90.0f, 0.0f));  // facing east, along the route
  h.driveTo({50.0f, 0.0f, 0.0f});
  const NavigationFrame& f = update(2.0f);
  ASSERT_TRUE(f.cueShown);
  EXPECT_EQ(f.cue.distanceText, "211 m");
  EXPECT_NEAR(f.cue.arrowRadians, 0.0f, 1e-4f);
  ASSERT_TRUE(f.mapShown);
  EXPECT_EQ(f.mapPanel, map.ref());
  // The panel in window pixels at twice the canvas scale.
  EXPECT_EQ(f.mapRect.min, (Vec2{2080, 880}));
  EXPECT_EQ(f.mapRect.max, (Vec2{2520, 1220}));
  EXPECT_NEAR(f.pixelsPerMetre, 170.0f / NavigationOverlay::kMapMetresToNearerEdge, 1e-4f);
  ASSERT_NE(f.map, nullptr);
  EXPECT_NEAR(f.map->upHeading, kPi / 2, 1e-4f);  // turned with the vehicle
  EXPECT_EQ(f.map->roads.size(), 2u);
  EXPECT_EQ(f.map->areas.size(), 1u);
  ASSERT_FALSE(f.map->route.empty());
  EXPECT_NEAR(glm::length(f.map->route.front()), 0.0f, 1e-4f);  // the route starts at the vehicle, the centre
  EXPECT_EQ(f.map->icons.back().kind, nav::MinimapFrame::IconKind::Destination);

  const NavigationFrame& north = update(2.0f, nav::MapOrientation::NorthUp);
  EXPECT_EQ(north.map->upHeading, 0.0f);
  EXPECT_NEAR(north.map->vehicleRadians, kPi / 2, 1e-4f);
}

TEST_F(NavigationOverlayTest, NothingShowsInTheWaterPhaseOrAtTheFinish) {
  h.driveTo({150.0f, 0.0f, 0.0f});
  ASSERT_TRUE(update().mapShown);
  // The hand-over: the water panel up, the map panel hidden.
  water.setActive(true);
  map.setActive(false);
  EXPECT_FALSE(update().cueShown);
  EXPECT_FALSE(update().mapShown);
  // Even a map panel shown again stays empty while the water phase is on.
  map.setActive(true);
  EXPECT_FALSE(update().mapShown);
  water.setActive(false);
  finish.setActive(true);
  EXPECT_FALSE(update().cueShown);
  EXPECT_FALSE(update().mapShown);
  // The next mission: driving again.
  finish.setActive(false);
  EXPECT_TRUE(update().cueShown);
  EXPECT_TRUE(update().mapShown);
}

TEST_F(NavigationOverlayTest, AHiddenMapPanelHidesOnlyTheMap) {
  map.setActive(false);
  const NavigationFrame& f = update();
  EXPECT_TRUE(f.cueShown);
  EXPECT_FALSE(f.mapShown);
}

TEST_F(NavigationOverlayTest, WithoutItsGuidanceTheSceneShowsNothing) {
  ASSERT_TRUE(update().cueShown);
  h.ctx.engine().destroy(h.guidance.gameObject());
  h.ctx.frames(1);
  const NavigationFrame& f = update();
  EXPECT_FALSE(f.cueShown);
  EXPECT_FALSE(f.mapShown);
}

}  // namespace
}  // namespace fc::frontend
