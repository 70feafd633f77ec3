// The mission interface's views run every frame; in steady state (nothing
// they show has changed) they must not allocate. This binary counts every
// operator new to check that.
#include <gtest/gtest.h>

#include <memory>

#include "mission/game_manager.h"
#include "mission/mission_scene.h"
#include "objects/arka_park_manager.h"
#include "objects/on_park_manager.h"
#include "platform/engine.h"
#include "platform/physics.h"
#include "platform/vehicle.h"
#include "progress/keys.h"
#include "scenes/hud_views.h"
#include "scenes/mission_briefing.h"
#include "scenes/mission_scene.h"
#include "support/counting_allocator.h"
#include "support/test_context.h"

namespace fc {
namespace {

class HudAllocations : public ::testing::Test {
 protected:
  HudAllocations() {
    ctx.engine().setService<AdsSdk>(std::make_shared<testing::CountingAdsSdk>());
    ctx.engine().setService<DrivingControls>(std::make_shared<DrivingControls>());
    ctx.engine().registerScene(0, [](Engine&) {});
    ctx.engine().registerScene(mission_scene::kBuildIndex, buildMissionScene);
  }

  // Every view's frame step, a thousand times over; the allocations counted.
  uint64_t allocationsOfViews(size_t expectedViews) {
    std::vector<Behaviour*> views;
    for (Behaviour* b : ctx.engine().behaviours())
      if (dynamic_cast<DashboardView*>(b) || dynamic_cast<ObjectiveCounter*>(b) || dynamic_cast<RescueGuide*>(b) ||
          dynamic_cast<ControlHintText*>(b) || dynamic_cast<FinishButtons*>(b) || dynamic_cast<MissionBriefing*>(b))
        if (b->isActiveAndEnabled()) views.push_back(b);
    EXPECT_EQ(views.size(), expectedViews);
    for (Behaviour* v : views) v->update();  // the first pass may write what changed
    const uint64_t before = testing::allocationCount();
    for (int i = 0; i < 1000; ++i)
      for (Behaviour* v : views) v->update();
    return testing::allocationCount() - before;
  }

  testing::TestContext ctx;
};

TEST_F(HudAllocations, DrivingWithTheBriefingUpAllocatesNothing) {
  ctx.store().setInt(keys::kSeciliGorev, 4);
  ctx.engine().loadSceneNow(mission_scene::kBuildIndex);
  ctx.frames(3);
  ASSERT_TRUE(ctx.engine().findObject("Briefing")->activeInHierarchy());
  EXPECT_EQ(allocationsOfViews(2), 0u);  // the dashboard and the briefing
}

TEST_F(HudAllocations, TheWaterPhaseAndTheFinishAllocateNothing) {
  ctx.store().setInt(keys::kSeciliGorev, 4);
  ctx.engine().loadSceneNow(mission_scene::kBuildIndex);
  ctx.frames(2);
  GameManager& gm = *ctx.engine().findObjectOfType<GameManager>();
  Collider& body = *gm.Araclar[0]->getComponent<BoxCollider>();
  auto* rear = ctx.engine().findObjectOfType<ArkaParkManager>();
  auto* front = ctx.engine().findObjectOfType<OnParkManager>();
  ctx.engine().raiseTrigger(*rear->gameObject().getComponent<Collider>(), body, TriggerPhase::Enter);
  ctx.engine().raiseTrigger(*front->gameObject().getComponent<Collider>(), body, TriggerPhase::Enter);
  ctx.simulate(3.1);
  ASSERT_TRUE(gm.SuPanel->activeInHierarchy());
  ctx.frames(2);
  EXPECT_EQ(allocationsOfViews(4), 0u);  // the dashboard, the briefing, the counter and the rescue guide

  gm.LevelSonuKapatici();
  ctx.simulate(2.5);
  ASSERT_TRUE(gm.FinishPanel->activeInHierarchy());
  EXPECT_EQ(allocationsOfViews(3), 0u);  // the dashboard, the briefing and the finish buttons
}

}  // namespace
}  // namespace fc
