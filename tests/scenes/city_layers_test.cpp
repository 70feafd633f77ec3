// The mission scene's static shapes as the window draws them: no two flat
// tops lie in one plane over the same ground, so nothing fights for the same
// pixels, and the fire station and the fuel stations are built with the
// parts a player knows them by.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "frontend/scene_snapshot.h"
#include "frontend/static_cells.h"
#include "mission/mission_scene.h"
#include "platform/engine.h"
#include "platform/vehicle.h"
#include "scenes/mission_scene.h"
#include "support/test_context.h"

namespace fc {
namespace {

class CityLayersTest : public ::testing::Test {
 protected:
  CityLayersTest() {
    engine().setService<AdsSdk>(std::make_shared<testing::CountingAdsSdk>());
    engine().setService<DrivingControls>(std::make_shared<DrivingControls>());
    engine().registerScene(0, [](Engine&) {});
    engine().registerScene(mission_scene::kBuildIndex, buildMissionScene);
    engine().loadSceneNow(mission_scene::kBuildIndex);
    ctx.frames(1);
  }
  Engine& engine() { return ctx.engine(); }

  testing::TestContext ctx;
};

struct Top {
  frontend::Bounds bounds;
  const frontend::MeshItem* item;
};

std::string nameOf(const frontend::MeshItem& item) {
  const GameObject* o = item.object.get();
  return o ? o->name() : "?";
}

TEST_F(CityLayersTest, NoTwoFlatTopsShareAPlaneOverTheSameGround) {
  frontend::SceneSnapshot scene;
  frontend::takeSnapshot(engine(), scene);
  // Flat tops by height, to the millimetre: only shapes at one height can fight.
  std::map<long, std::vector<Top>> byHeight;
  size_t flat = 0;
  for (const frontend::MeshItem& item : scene.staticMeshes) {
    if (item.shape != MeshShape::Box && item.shape != MeshShape::Plane) continue;
    const frontend::Bounds b = frontend::shapeBounds(item.model);
    // Turned shapes other than by quarter turns have no flat top along the axes.
    const Vec3 x = Vec3(item.model[0]);
    if (std::abs(x.y) > 1e-4f || (std::abs(x.x) > 1e-4f && std::abs(x.z) > 1e-4f)) continue;
    // A plane's top is the plane itself, whatever its unit box's height.
    const float top = item.shape == MeshShape::Plane ? item.model[3].y : b.max.y;
    byHeight[std::lround(top * 1000.0f)].push_back({b, &item});
    ++flat;
  }
  ASSERT_GT(flat, 1000u);  // the streets, their paint, pavements, buildings and their roofs
  constexpr float kTouch = 0.01f;  // pieces that only touch along an edge do not fight
  int fights = 0;
  for (const auto& [height, tops] : byHeight) {
    for (size_t i = 0; i < tops.size(); ++i) {
      for (size_t j = i + 1; j < tops.size(); ++j) {
        const frontend::Bounds& a = tops[i].bounds;
        const frontend::Bounds& b = tops[j].bounds;
        const bool overlap = a.min.x < b.max.x - kTouch && b.min.x < a.max.x - kTouch && a.min.z < b.max.z - kTouch &&
                             b.min.z < a.max.z - kTouch;
        if (!overlap) continue;
        if (++fights <= 10)
          ADD_FAILURE() << nameOf(*tops[i].item) << " and " << nameOf(*tops[j].item) << " both have their top at "
                        << static_cast<float>(height) / 1000.0f << " m over the same ground, near x "
                        << a.min.x << ", z " << a.min.z;
      }
    }
  }
  EXPECT_EQ(fights, 0);
}

// The named parts of one root object, counted by name.
std::map<std::string, int> partsOf(const GameObject& root) {
  std::map<std::string, int> parts;
  for (const GameObject* c : root.children()) ++parts[c->name()];
  return parts;
}

TEST_F(CityLayersTest, TheFireStationHasItsDoorsSignAndTower) {
  const GameObject* station = engine().findObject("Fire Station");
  ASSERT_NE(station, nullptr);
  auto parts = partsOf(*station);
  EXPECT_EQ(parts["Door"], 3);
  EXPECT_EQ(parts["Door Frame"], 3);
  EXPECT_EQ(parts["Station Sign"], 1);
  EXPECT_EQ(parts["Hose Tower"], 1);
  EXPECT_EQ(parts["Apron"], 1);
  for (const GameObject* c : station->children()) {
    if (c->name() != "Station Sign") continue;
    EXPECT_EQ(c->getComponent<MeshRenderer>()->material.surface, Surface::Glow);
  }
}

TEST_F(CityLayersTest, EveryFuelStationHasItsCanopyPumpsAndSign) {
  int stations = 0;
  for (int n = 1;; ++n) {
    const GameObject* station = engine().findObject("Fuel Station " + std::to_string(n));
    if (!station) break;
    ++stations;
    auto parts = partsOf(*station);
    SCOPED_TRACE(station->name());
    EXPECT_EQ(parts["Canopy"], 1);
    EXPECT_EQ(parts["Canopy Fascia"], 4);
    EXPECT_EQ(parts["Canopy Post"], 2);
    EXPECT_EQ(parts["Pump Island"], 1);
    EXPECT_GE(parts["Pump Display"], 2);
    EXPECT_EQ(parts["Pump Display"], parts["Pump 1"] + parts["Pump 2"] + parts["Pump 3"] + parts["Pump 4"]);
    EXPECT_EQ(parts["Fuel Sign"], 1);
    EXPECT_EQ(parts["Shop Band"], 1);
    EXPECT_EQ(parts["Filling Area"], 1);
    for (const GameObject* c : station->children()) {
      const auto* mesh = c->getComponent<MeshRenderer>();
      if (c->name() == "Fuel Sign" || c->name() == "Canopy Fascia") {
        EXPECT_EQ(mesh->material.surface, Surface::Glow);
      }
    }
  }
  EXPECT_EQ(stations, 5);
}

}  // namespace
}  // namespace fc
