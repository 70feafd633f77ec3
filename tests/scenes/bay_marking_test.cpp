// Every mission's parking bay as the window draws it: its marking and the
// guides on the ground lie above every static shape under them (the
// forecourt slab, the roads, the ground), so no surface the bay lies in can
// hide it, and its light column stands over the bay the route leads to.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "frontend/bay_guides.h"
#include "frontend/scene_snapshot.h"
#include "frontend/static_cells.h"
#include "mission/game_manager.h"
#include "mission/mission_scene.h"
#include "platform/navigation.h"
#include "platform/vehicle.h"
#include "scenes/city_layout.h"
#include "scenes/mission_scene.h"
#include "support/test_context.h"

namespace fc {
namespace {

// Drawn this much above the highest surface under it at least: enough that
// depth precision at the far end of the approach never lets the slab through.
constexpr float kClearance = 0.02f;

TEST(BayMarking, NoStaticSurfaceCoversAnyMissionsMarking) {
  testing::TestContext ctx;
  Engine& e = ctx.engine();
  e.setService<AdsSdk>(std::make_shared<testing::CountingAdsSdk>());
  e.setService<DrivingControls>(std::make_shared<DrivingControls>());
  e.registerScene(0, [](Engine&) {});
  e.registerScene(mission_scene::kBuildIndex, buildMissionScene);
  e.loadSceneNow(mission_scene::kBuildIndex);
  ctx.frames(2);
  // Every mission's site at once; only the selected one shows in play.
  GameManager& gm = *e.findObjectOfType<GameManager>();
  for (const ObjectRef& root : gm.Gorevler) root.get()->setActive(true);

  frontend::SceneSnapshot scene;
  frontend::takeSnapshot(e, scene);
  const auto& missions = city::cityLayout().missions;
  ASSERT_EQ(scene.bayGuides.size(), missions.size());

  for (const city::MissionSite& site : missions) {
    SCOPED_TRACE(site.name);
    const auto found = std::find_if(scene.bayGuides.begin(), scene.bayGuides.end(), [&](const auto& g) {
      return std::hypot(g.centre.x - site.bay.centre.x, g.centre.z - site.bay.centre.z) < 0.01f;
    });
    ASSERT_NE(found, scene.bayGuides.end()) << "no guided marking on the bay";
    // Seen from down the road: the ground parts and the column both drawn.
    const Vec3 camera = found->centre - found->along * 60.0f + Vec3{0.0f, 4.0f, 0.0f};
    frontend::BayGuideMesh guides;
    frontend::buildBayGuides(std::span(&*found, 1), camera, guides);
    ASSERT_FALSE(guides.ground.empty());
    ASSERT_FALSE(guides.beacon.empty());

    frontend::Bounds footprint{Vec3{INFINITY}, Vec3{-INFINITY}};
    for (const frontend::Vertex& v : guides.ground) {
      footprint.min = glm::min(footprint.min, v.position);
      footprint.max = glm::max(footprint.max, v.position);
    }
    int under = 0;
    for (const frontend::MeshItem& item : scene.staticMeshes) {
      const frontend::Bounds b = frontend::shapeBounds(item.model);
      if (b.max.x <= footprint.min.x || b.min.x >= footprint.max.x || b.max.z <= footprint.min.z ||
          b.min.z >= footprint.max.z)
        continue;
      ++under;
      EXPECT_GE(footprint.min.y - b.max.y, kClearance)
          << "a static shape reaching " << b.max.y << " m covers the marking drawn at " << footprint.min.y << " m";
    }
    // At least the ground and the forecourt lie under it.
    EXPECT_GE(under, 2);

    // The column rises from the bay over the trees.
    float top = -INFINITY;
    for (const frontend::Vertex& v : guides.beacon) top = std::max(top, v.position.y);
    EXPECT_GT(top, found->centre.y + 10.0f);
  }
}

}  // namespace
}  // namespace fc
