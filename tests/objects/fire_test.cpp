// Fires: four water hits put a fire out, step the shared gauge, count an
// objective before the completion check and remove the fire five seconds on.
#include <algorithm>
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "mission/mission_scene.h"
#include "objects/fire_glow.h"
#include "objects/yangin_manager.h"
#include "platform/effects.h"
#include "platform/physics.h"
#include "progress/keys.h"

namespace fc::testing {
namespace {

// A fire object as a scene sets it up: trigger, sound, flames, smoke.
struct Fire {
  explicit Fire(Engine& e, const std::string& name = "Fire") {
    GameObject& g = e.createObject(name);
    object = g.ref();
    volume = &g.addComponent<BoxCollider>();
    volume->isTrigger = true;
    sound = &g.addComponent<AudioSource>();
    sound->play();
    GameObject& flamesObj = e.createObject("Flames", &g);
    flames = &flamesObj.addComponent<ParticleSystem>();
    flames->play();
    animator = &flamesObj.addComponent<Animator>();
    animator->setEnabled(false);
    GameObject& smokeObj = e.createObject("Smoke", &g);
    smokeObj.setActive(false);
    smoke = smokeObj.ref();
    smokeObj.addComponent<ParticleSystem>().play();
    manager = &g.addComponent<YanginManager>();
  }
  ObjectRef object, smoke;
  BoxCollider* volume;
  AudioSource* sound;
  ParticleSystem* flames;
  Animator* animator;
  YanginManager* manager;
};

GameObject& visitor(Engine& e, const std::string& tag) {
  GameObject& g = e.createObject(tag + "Visitor");
  g.setTag(tag);
  g.addComponent<SphereCollider>();
  return g;
}

class FireTest : public ::testing::Test {
 protected:
  void startScene(int mission) {
    scene.store().setInt(keys::kSeciliGorev, mission);
    scene.start();
  }
  // Throws a fresh water ball into the fire; returns the ball.
  ObjectRef hit(Fire& fire) {
    GameObject& ball = visitor(scene.engine(), "Su");
    scene.engine().raiseTrigger(*fire.volume, *ball.getComponent<Collider>(), TriggerPhase::Enter);
    return ball.ref();
  }
  float gauge() { return scene.gm().Atesinfo->fillAmount(); }
  int objectivesDone() { return scene.store().getInt(keys::kSonenAtes); }

  MissionScene scene;
};

TEST_F(FireTest, FourHitsPutTheFireOut) {
  startScene(2);  // two objectives: one fire does not finish the mission
  Fire fire(scene.engine());
  scene.ctx.frames(1);
  EXPECT_FLOAT_EQ(gauge(), 0.0f);

  const float expected[] = {0.25f, 0.5f, 0.75f};
  for (int i = 0; i < 3; ++i) {
    const ObjectRef ball = hit(fire);
    EXPECT_FLOAT_EQ(gauge(), expected[i]);
    EXPECT_EQ(scene.log().count(std::to_string(i + 1)), 1u);
    EXPECT_TRUE(fire.volume->enabled());
    scene.ctx.simulate(0.12);
    EXPECT_FALSE(ball) << "the water ball is removed 0.1 s after the hit";
  }
  EXPECT_EQ(objectivesDone(), 0);

  hit(fire);
  EXPECT_EQ(fire.manager->SuSayac, 4);
  EXPECT_EQ(scene.log().count("4"), 1u);
  EXPECT_FLOAT_EQ(gauge(), 1.0f);
  EXPECT_EQ(objectivesDone(), 1);
  EXPECT_FALSE(fire.volume->enabled());
  EXPECT_TRUE(fire.animator->enabled());
  ASSERT_TRUE(fire.smoke);
  EXPECT_TRUE(fire.smoke->activeSelf());
  EXPECT_FALSE(fire.smoke->getComponent<ParticleSystem>()->isEmitting());
  EXPECT_TRUE(fire.flames->isEmitting()) << "the flames stop one second later";
  EXPECT_FALSE(fire.sound->isPlaying());

  // The switched-off hit volume reports no further hits.
  const ObjectRef late = hit(fire);
  EXPECT_EQ(scene.log().count("4"), 1u);

  scene.ctx.simulate(0.9);
  EXPECT_FLOAT_EQ(gauge(), 1.0f);
  scene.ctx.simulate(0.15);
  EXPECT_FLOAT_EQ(gauge(), 0.0f);
  EXPECT_FALSE(fire.flames->isEmitting());
  EXPECT_TRUE(late) << "a ball the fire never saw stays";

  scene.ctx.simulate(3.8);  // 4.85 s after the fourth hit
  EXPECT_TRUE(fire.object);
  scene.ctx.simulate(0.2);
  EXPECT_FALSE(fire.object);
  EXPECT_EQ(objectivesDone(), 1);
  EXPECT_FALSE(scene.active(scene.gm().FinishPanel));
}

TEST_F(FireTest, OtherVisitorsChangeNothing) {
  startScene(2);
  Fire fire(scene.engine());
  scene.ctx.frames(1);
  hit(fire);
  for (const char* tag : {"Player", "cat", "Untagged", "su"}) {
    SCOPED_TRACE(tag);
    GameObject& g = visitor(scene.engine(), tag);
    scene.engine().raiseTrigger(*fire.volume, *g.getComponent<Collider>(), TriggerPhase::Enter);
    scene.ctx.simulate(0.2);
    EXPECT_TRUE(g.ref());
    EXPECT_EQ(fire.manager->SuSayac, 1);
    EXPECT_FLOAT_EQ(gauge(), 0.25f);
  }
}

TEST_F(FireTest, ObjectiveIsCountedBeforeTheCompletionCheck) {
  startScene(1);  // one objective, finish at once
  Fire fire(scene.engine());
  scene.ctx.frames(1);
  for (int i = 0; i < 4; ++i) hit(fire);
  EXPECT_TRUE(scene.active(scene.gm().FinishPanel));
}

TEST_F(FireTest, TwoFiresShareTheGaugeAndKeepTheirOwnCounts) {
  startScene(2);  // two objectives, finish at once
  Fire a(scene.engine(), "FireA"), b(scene.engine(), "FireB");
  scene.ctx.frames(1);
  hit(a);
  hit(a);
  EXPECT_FLOAT_EQ(gauge(), 0.5f);
  hit(b);
  EXPECT_FLOAT_EQ(gauge(), 0.25f) << "the gauge shows the fire hit last";
  EXPECT_EQ(a.manager->SuSayac, 2);
  EXPECT_EQ(b.manager->SuSayac, 1);

  for (int i = 0; i < 3; ++i) hit(b);
  EXPECT_EQ(objectivesDone(), 1);
  EXPECT_FALSE(scene.active(scene.gm().FinishPanel));
  hit(a);
  hit(a);
  EXPECT_EQ(objectivesDone(), 2);
  EXPECT_TRUE(scene.active(scene.gm().FinishPanel));
}

TEST_F(FireTest, PauseHoldsTheGaugeFlamesAndRemoval) {
  startScene(2);
  Fire fire(scene.engine());
  scene.ctx.frames(1);
  for (int i = 0; i < 4; ++i) hit(fire);
  scene.engine().setTimeScale(0.0f);
  scene.ctx.simulate(10.0);
  EXPECT_FLOAT_EQ(gauge(), 1.0f);
  EXPECT_TRUE(fire.flames->isEmitting());
  EXPECT_TRUE(fire.object);
  scene.engine().setTimeScale(1.0f);
  scene.ctx.simulate(1.05);
  EXPECT_FLOAT_EQ(gauge(), 0.0f);
  EXPECT_FALSE(fire.flames->isEmitting());
}

// A broken scene: no mission controller, no flame or smoke children.
TEST(FireWithoutScene, PutsItselfOutWithoutControllerOrChildren) {
  TestContext ctx;
  GameObject& g = ctx.object("BareFire");
  auto& volume = g.addComponent<BoxCollider>();
  volume.isTrigger = true;
  auto& fire = g.addComponent<YanginManager>();
  ctx.frames(1);
  for (int i = 0; i < 4; ++i) {
    GameObject& ball = visitor(ctx.engine(), "Su");
    ctx.engine().raiseTrigger(volume, *ball.getComponent<Collider>(), TriggerPhase::Enter);
  }
  EXPECT_EQ(fire.SuSayac, 4);
  EXPECT_EQ(ctx.store().getInt(keys::kSonenAtes), 1);
  EXPECT_FALSE(volume.enabled());
  const ObjectRef ref = g.ref();
  ctx.simulate(5.1);  // the timed calls run on a fire without children
  EXPECT_FALSE(ref);
}

TEST(FireTimedCalls, AreRegisteredByName) {
  const ClassInfo& info = YanginManager::staticClassInfo();
  EXPECT_NE(info.findOperation("AtesParticleStop"), nullptr);
  EXPECT_NE(info.findOperation("Atesinfosifirla"), nullptr);
}

}  // namespace
}  // namespace fc::testing

namespace fc::testing {
namespace {

// The fire's warm light burns as strongly as the fire, weaker with each hit,
// flickers, and dies away once the flames have stopped.
TEST_F(FireTest, ItsLightWeakensWithEachHitAndGoesOutWithTheFlames) {
  startScene(2);
  Fire fire(scene.engine());
  GameObject* flames = fire.object->child(0);
  ASSERT_NE(flames, nullptr);
  auto& light = flames->addComponent<PointLight>();
  flames->addComponent<FireGlow>();
  scene.ctx.frames(2);

  // The highest intensity seen over a second at each count of hits.
  const auto brightest = [&] {
    float most = 0.0f, least = 10.0f;
    for (int i = 0; i < 30; ++i) {
      scene.ctx.frames(1);
      most = std::max(most, light.intensity);
      least = std::min(least, light.intensity);
    }
    EXPECT_LT(least, most) << "a fire's light flickers";
    return most;
  };
  float last = brightest();
  EXPECT_GT(last, 0.8f);
  for (int i = 0; i < 3; ++i) {
    hit(fire);
    const float now = brightest();
    EXPECT_LT(now, last) << "after hit " << i + 1;
    EXPECT_GT(now, 0.0f);
    last = now;
  }
  hit(fire);  // the fourth puts it out; the flames stop a second later
  scene.ctx.simulate(0.5);
  EXPECT_GT(light.intensity, 0.0f) << "the flames still burn";
  scene.ctx.simulate(0.5 + FireGlow::kFadeSeconds + 0.1);
  EXPECT_EQ(light.intensity, 0.0f);
}

TEST(FireGlowFlicker, StaysWithinItsBandAndDiffersBetweenFires) {
  float low = 10.0f, high = 0.0f;
  int differ = 0;
  for (int i = 0; i < 600; ++i) {
    const double t = i / 60.0;
    const float a = FireGlow::flicker(t, 0.0f), b = FireGlow::flicker(t, 1.3f);
    low = std::min(low, a);
    high = std::max(high, a);
    if (std::abs(a - b) > 0.02f) ++differ;
  }
  EXPECT_GE(low, 0.74f);
  EXPECT_LE(high, 1.06f);
  EXPECT_GT(high - low, 0.15f);
  EXPECT_GT(differ, 300);
}

}  // namespace
}  // namespace fc::testing
