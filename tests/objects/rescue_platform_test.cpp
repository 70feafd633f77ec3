// The rescue platform: the button shows while a cat is inside, and a counted
// rescue (kurtarsay exactly 1) takes the cat away.
#include <string>

#include <gtest/gtest.h>

#include "mission/mission_scene.h"
#include "objects/platform_kurtar.h"
#include "platform/physics.h"
#include "progress/keys.h"

namespace fc::testing {
namespace {

// Sends visitors through the platform's trigger volume and checks the rescue button, the visitor's
// active flag and the pending count `kurtarsay`. SetUp builds the platform and one cat inside a
// started mission scene; report() raises the trigger events by hand, so nothing has to move.
// Entering shows the button, a press sets the count to 1, and the next stay or exit uses it up and
// deactivates the cat.
class RescueTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scene.start();
    GameObject& p = scene.engine().createObject("Platform");
    volume = &p.addComponent<BoxCollider>();
    volume->isTrigger = true;
    p.addComponent<PlatformKurtar>();
    cat = &visitor("cat");
    scene.ctx.frames(1);
  }
  // The tag decides how the platform treats a visitor; the name is derived from it, as in
  // "catVisitor".
  GameObject& visitor(const std::string& tag) {
    GameObject& g = scene.engine().createObject(tag + "Visitor");
    g.setTag(tag);
    g.addComponent<SphereCollider>();
    return g;
  }
  void report(GameObject& who, TriggerPhase phase) {
    scene.engine().raiseTrigger(*volume, *who.getComponent<Collider>(), phase);
  }
  bool buttonShown() { return scene.active(scene.gm().KurtarmaBtn); }

  MissionScene scene;
  BoxCollider* volume = nullptr;
  GameObject* cat = nullptr;
};

TEST_F(RescueTest, ButtonFollowsTheCatInAndOut) {
  report(*cat, TriggerPhase::Enter);
  EXPECT_TRUE(buttonShown());
  report(*cat, TriggerPhase::Stay);
  report(*cat, TriggerPhase::Exit);
  EXPECT_FALSE(buttonShown());
  EXPECT_TRUE(cat->activeSelf());
  report(*cat, TriggerPhase::Enter);
  EXPECT_TRUE(buttonShown());
}

TEST_F(RescueTest, OtherVisitorsAreIgnored) {
  for (const char* tag : {"Player", "Su"}) {
    SCOPED_TRACE(tag);
    GameObject& g = visitor(tag);
    // With a rescue pending a cat would be taken away, so here the tag alone is what protects the
    // visitor.
    scene.gm().kurtarsay = 1;
    for (TriggerPhase phase : {TriggerPhase::Enter, TriggerPhase::Stay, TriggerPhase::Exit}) report(g, phase);
    EXPECT_FALSE(buttonShown());
    EXPECT_TRUE(g.activeSelf());
    EXPECT_EQ(scene.gm().kurtarsay, 1);
  }
}

TEST_F(RescueTest, PressThenStayTakesTheCatAway) {
  report(*cat, TriggerPhase::Enter);
  // The press hides the button and counts the rescue but leaves the cat in place; the following
  // stay event removes it and returns the count to 0.
  scene.gm().Kurtar();  // the rescue button's binding
  EXPECT_EQ(scene.gm().kurtarsay, 1);
  EXPECT_FALSE(buttonShown());
  EXPECT_EQ(scene.store().getInt(keys::kSonenAtes), 1);
  report(*cat, TriggerPhase::Stay);
  EXPECT_FALSE(cat->activeSelf());
  EXPECT_EQ(scene.gm().kurtarsay, 0);
  // Whether or not the engine reports the deactivated cat as leaving.
  report(*cat, TriggerPhase::Exit);
  EXPECT_FALSE(buttonShown());
  // A late exit must not take the count below 0 or bring the button back.
  EXPECT_EQ(scene.gm().kurtarsay, 0);
}

TEST_F(RescueTest, LeaveAfterPressTakesTheCatAway) {
  report(*cat, TriggerPhase::Enter);
  // Set directly instead of through Kurtar(), so the button is still showing and the exit has to
  // hide it as well as remove the cat.
  scene.gm().kurtarsay = 1;
  report(*cat, TriggerPhase::Exit);
  EXPECT_FALSE(buttonShown());
  EXPECT_FALSE(cat->activeSelf());
  EXPECT_EQ(scene.gm().kurtarsay, 0);
}

TEST_F(RescueTest, TakeAwayOnlyWhenExactlyOneRescueIsPending) {
  // None, too many and a negative count: the cat survives each round, so one cat serves all three,
  // and the count must come out unchanged.
  for (int pending : {0, 2, -1}) {
    SCOPED_TRACE(pending);
    scene.gm().kurtarsay = pending;
    report(*cat, TriggerPhase::Enter);
    report(*cat, TriggerPhase::Stay);
    report(*cat, TriggerPhase::Exit);
    EXPECT_TRUE(cat->activeSelf());
    EXPECT_EQ(scene.gm().kurtarsay, pending);
  }
}

TEST(RescueWithoutController, VisitsAreSkipped) {
  TestContext ctx;
  GameObject& p = ctx.object("Platform");
  auto& volume = p.addComponent<BoxCollider>();
  p.addComponent<PlatformKurtar>();
  GameObject& cat = ctx.object("Cat");
  cat.setTag("cat");
  auto& c = cat.addComponent<SphereCollider>();
  ctx.frames(1);
  for (TriggerPhase phase : {TriggerPhase::Enter, TriggerPhase::Stay, TriggerPhase::Exit})
    ctx.engine().raiseTrigger(volume, c, phase);
  // With no GameManager there is no count to read, and all three phases must pass without touching
  // the cat.
  EXPECT_TRUE(cat.activeSelf());
}

}  // namespace
}  // namespace fc::testing
