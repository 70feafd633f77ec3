// The mission scene as its builder makes it: every controller field filled,
// mission roots holding exactly their objectives, widgets bound to real
// operations, and a mission played from parking to the next mission through
// the engine's own dispatch (and, with Bullet physics, real thrown balls).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ads/reklamkontrol.h"
#include "engine/bullet_physics.h"
#include "garage/parts_catalogue.h"
#include "input/follow.h"
#include "input/joystick.h"
#include "mission/game_manager.h"
#include "mission/mission_scene.h"
#include "mission/mission_table.h"
#include "objects/arka_park_manager.h"
#include "objects/on_park_manager.h"
#include "objects/platform_kurtar.h"
#include "objects/yangin_manager.h"
#include "platform/effects.h"
#include "platform/navigation.h"
#include "platform/physics.h"
#include "platform/vehicle.h"
#include "scenes/mission_scene.h"
#include "support/test_context.h"

namespace fc {
namespace {

class MissionSceneTest : public ::testing::Test {
 protected:
  MissionSceneTest() {
    engine().setService<AdsSdk>(std::make_shared<testing::CountingAdsSdk>());
    engine().setService<DrivingControls>(std::make_shared<DrivingControls>());
    engine().registerScene(0, [](Engine&) {});
    engine().registerScene(mission_scene::kBuildIndex, buildMissionScene);
  }

  Engine& engine() { return ctx.engine(); }
  ProgressStore& store() { return ctx.store(); }
  GameManager& gm() { return *engine().findObjectOfType<GameManager>(); }

  // Loads the scene and runs two frames: the controller's start, then the
  // starts of what it switched on.
  void start(int mission = 0) {
    store().setInt("SeciliGorev", mission);
    engine().loadSceneNow(mission_scene::kBuildIndex);
    ctx.frames(2);
  }

  static std::vector<GameObject*> childrenWith(const GameObject& root, const std::function<bool(GameObject&)>& test) {
    std::vector<GameObject*> out;
    for (GameObject* c : root.children())
      if (test(*c)) out.push_back(c);
    return out;
  }
  static std::vector<GameObject*> fires(const GameObject& root) {
    return childrenWith(root, [](GameObject& g) { return g.getComponent<YanginManager>() != nullptr; });
  }
  static std::vector<GameObject*> cats(const GameObject& root) {
    return childrenWith(root, [](GameObject& g) { return g.tag() == "cat"; });
  }

  testing::TestContext ctx;
};

TEST_F(MissionSceneTest, EveryControllerFieldIsFilled) {
  start();
  GameManager& g = gm();
  // Fields the code fills itself, and arrays whose entries are not scene objects.
  const std::vector<std::string> runtime = {"SuAktif", "rutin", "SirenAcikmi", "GazAcik", "sayac", "money",
                                            "kurtarsay", "VerticalUpOnay", "VerticalDownOnay",
                                            "HroizantalRightOnay", "HroizantalLeftOnay", "BenzinRenk"};
  // Found by type at scene start; their objects carry the class's name.
  const std::vector<std::string> foundByType = {"demoHelper", "joystick", "reklam"};
  // Arrays whose entries have readable names of their own.
  const std::vector<std::string> readable = {"Gorevler", "GCamKonumlar", "SuToplari"};
  const auto in = [](const std::vector<std::string>& list, const std::string& n) {
    return std::find(list.begin(), list.end(), n) != list.end();
  };
  int checked = 0;
  for (const FieldInfo& f : g.classInfo().fields) {
    if (in(runtime, f.name)) continue;
    const FieldView v = f.view(g);
    SCOPED_TRACE(f.name);
    if (v.kind == FieldView::Kind::Object) {
      ASSERT_TRUE(v.object) << "unset";
      if (!in(foundByType, f.name)) {
        EXPECT_EQ(v.object->name(), f.name);
      }
      ++checked;
    } else if (v.kind == FieldView::Kind::Array) {
      EXPECT_FALSE(v.elements.empty());
      if (f.name == "SuToplari") continue;
      for (size_t i = 0; i < v.elements.size(); ++i) {
        if (v.elements[i].kind != FieldView::Kind::Object) continue;
        ASSERT_TRUE(v.elements[i].object) << "entry " << i;
        if (!in(readable, f.name)) {
          EXPECT_EQ(v.elements[i].object->name(), f.name + " " + std::to_string(i));
        }
      }
      ++checked;
    }
  }
  EXPECT_GE(checked, 40);
  // Nothing in the scene start complained (a bad index, a route point the guidance lacks).
  EXPECT_EQ(ctx.log().errorCount(), 0u);
  EXPECT_EQ(engine().findObjectOfType<RouteGuidance>()->destination(), 0);

  EXPECT_EQ(g.Araclar.size(), 4u);
  EXPECT_EQ(g.Gorevler.size(), 26u);
  EXPECT_GE(g.GCamKonumlar.size(), g.Gorevler.size());
  EXPECT_EQ(g.isiklar.size(), 8u);
  EXPECT_GE(g.SurusKapat.size(), 3u);
  EXPECT_GE(g.SuToplari.size(), 1u);
  EXPECT_EQ(g.Plaka.size(), 8u);
  const std::vector<const std::vector<ObjectRef>*> partArrays = {&g.Egzozlar, &g.Korumalar, &g.Guneslikler,
                                                                 &g.Aksesuar, &g.Sirenler};
  for (int c = 0; c < parts::kCategoryCount; ++c)
    EXPECT_EQ(static_cast<int>(partArrays[static_cast<size_t>(c)]->size()), *parts::arrayLength(c)) << c;
  ASSERT_GE(g.Sesler.size(), 3u);
  for (const AudioClipRef& clip : g.Sesler) EXPECT_TRUE(clip);
  EXPECT_TRUE(g.Siren && g.Korna && g.SirenliKorna);
  EXPECT_TRUE(g.SurusControlPanel->getComponent<DashboardDisplay>());
  // The water ball is cloned from its template, so the template itself never moves or hits.
  EXPECT_EQ(g.SuTopu->tag(), "Su");
  EXPECT_FALSE(g.SuTopu->activeInHierarchy());
  ASSERT_TRUE(g.SuTopu->getComponent<Rigidbody>());
  EXPECT_FLOAT_EQ(g.SuTopu->getComponent<Rigidbody>()->mass, mission_scene::kWaterBallMass);
}

// Each vehicle's part slots sit under that vehicle, where the garage's
// catalogue puts its block, and only the fitted ones are shown.
TEST_F(MissionSceneTest, PartSlotsBelongToTheirVehicleAndOnlyFittedOnesShow) {
  for (int c = 0; c < parts::kCategoryCount; ++c) store().setInt(*parts::fittedSlotKey(c), *parts::slot(0, c, 1));
  start();
  GameManager& g = gm();
  const std::vector<const std::vector<ObjectRef>*> partArrays = {&g.Egzozlar, &g.Korumalar, &g.Guneslikler,
                                                                 &g.Aksesuar, &g.Sirenler};
  for (int c = 0; c < parts::kCategoryCount; ++c) {
    const std::vector<ObjectRef>& array = *partArrays[static_cast<size_t>(c)];
    EXPECT_EQ(testing::MissionScene::activeIndices(array), std::vector<int>{*parts::slot(0, c, 1)}) << c;
    for (int v = 0; v < parts::kVehicleCount; ++v) {
      for (int item = 0; item < *parts::blockSize(c); ++item) {
        const ObjectRef& slot = array[static_cast<size_t>(*parts::baseSlot(v, c) + item)];
        ASSERT_TRUE(slot && slot->parent());
        // Under its category's group on the vehicle's leaning body.
        const GameObject* araclar = g.Araclar[static_cast<size_t>(v)].get();
        const GameObject* under = slot->parent();
        while (under && under != araclar) under = under->parent();
        EXPECT_EQ(under, araclar) << "category " << c;
      }
    }
  }
}

TEST_F(MissionSceneTest, EachMissionHoldsExactlyItsObjectives) {
  start();
  GameManager& g = gm();
  for (int m = 0; m < missions::kMissionCount; ++m) {
    SCOPED_TRACE(m);
    const GameObject& root = *g.Gorevler[static_cast<size_t>(m)];
    const size_t fireCount = fires(root).size(), catCount = cats(root).size();
    EXPECT_EQ(static_cast<int>(fireCount + catCount), missions::kMissions[static_cast<size_t>(m)].objectives);
    if (missions::isPlatformMission(m))
      EXPECT_GE(catCount, 1u);
    else
      EXPECT_EQ(catCount, 0u);
    EXPECT_EQ(childrenWith(root, [](GameObject& o) { return o.getComponent<ArkaParkManager>() != nullptr; }).size(), 1u);
    EXPECT_EQ(childrenWith(root, [](GameObject& o) { return o.getComponent<OnParkManager>() != nullptr; }).size(), 1u);
    for (GameObject* fire : fires(root)) {
      ASSERT_GE(fire->childCount(), 2u);
      EXPECT_TRUE(fire->getComponent<BoxCollider>() && fire->getComponent<BoxCollider>()->isTrigger);
      EXPECT_TRUE(fire->getComponent<AudioSource>());
      EXPECT_TRUE(fire->child(0)->getComponent<ParticleSystem>() && fire->child(0)->getComponent<Animator>());
      EXPECT_TRUE(fire->child(1)->getComponent<ParticleSystem>());
    }
  }
  // Only the selected mission is live.
  EXPECT_EQ(testing::MissionScene::activeIndices(g.Gorevler), std::vector<int>{0});
}

// A cat is rescued by bringing the basket round it: within the rig's reach
// (up to 9 above the anchor, down to 2, 10 either side) some rig position puts
// every cat inside the basket's volume, and none is inside at the start.
TEST_F(MissionSceneTest, TheBasketReachesEveryCat) {
  start();
  GameManager& g = gm();
  GameObject* volume = nullptr;
  for (GameObject* o : engine().objects())
    if (o->getComponent<PlatformKurtar>()) volume = o;
  ASSERT_TRUE(volume);
  // The volume rides on its place on the basket, in the rig's frame.
  const Transform* place = volume->getComponent<Follow>()->target.get();
  ASSERT_TRUE(place);
  const Vec3 offset = place->localPosition();
  const Vec3 half = volume->getComponent<BoxCollider>()->size * 0.5f;
  for (int m = 0; m < missions::kMissionCount; ++m) {
    const Transform& anchor = g.GCamKonumlar[static_cast<size_t>(m)]->transform();
    for (GameObject* cat : cats(*g.Gorevler[static_cast<size_t>(m)])) {
      SCOPED_TRACE(cat->name());
      // The cat in the anchor's frame, the basket's volume there for a rig
      // moved by (side, rise).
      const Vec3 p = glm::inverse(anchor.rotation()) * (cat->transform().position() - anchor.position());
      const float side = p.x - offset.x, rise = p.y - offset.y;
      EXPECT_LE(std::abs(p.z - offset.z), half.z - 0.4f) << "out of the boom's reach";
      EXPECT_LE(std::abs(side), 10.0f);
      EXPECT_LE(rise, 9.0f);
      EXPECT_GE(anchor.position().y + rise, 2.0f);
      const bool insideAtStart = std::abs(p.x - offset.x) < half.x && std::abs(p.y - offset.y) < half.y;
      EXPECT_FALSE(insideAtStart);
    }
  }
}

// ---- bindings ----------------------------------------------------------------------

struct FoundBinding {
  std::string widget;
  std::string list;
  Binding binding;
};

std::vector<FoundBinding> allBindings(const Engine& e) {
  std::vector<FoundBinding> out;
  const auto add = [&out](const GameObject& o, const char* list, const Bindings& bs) {
    for (const Binding& b : bs) out.push_back({o.name(), list, b});
  };
  for (GameObject* o : e.objects()) {
    if (auto* b = o->getComponent<Button>()) add(*o, "click", b->onClick);
    if (auto* t = o->getComponent<Toggle>()) add(*o, "changed", t->onValueChanged);
    if (auto* f = o->getComponent<InputField>()) add(*o, "endEdit", f->onEndEdit);
    if (auto* p = o->getComponent<PointerBindings>()) {
      add(*o, "down", p->onPointerDown);
      add(*o, "up", p->onPointerUp);
      add(*o, "enter", p->onPointerEnter);
      add(*o, "exit", p->onPointerExit);
    }
  }
  return out;
}

ArgKind kindOf(const Value& v) {
  switch (v.index()) {
    case 1: return ArgKind::Bool;
    case 2: return ArgKind::Int;
    case 3: return ArgKind::Float;
    case 4: return ArgKind::String;
    case 5: return ArgKind::Text;
    default: return ArgKind::None;
  }
}

TEST_F(MissionSceneTest, EveryBindingReachesAnOperationWithItsArgument) {
  start();
  const std::vector<FoundBinding> found = allBindings(engine());
  ASSERT_GT(found.size(), 30u);
  for (const FoundBinding& f : found) {
    SCOPED_TRACE(f.widget + " " + f.list + " " + f.binding.operation);
    ASSERT_TRUE(f.binding.target) << "no target";
    const OperationInfo* op = f.binding.target->classInfo().findOperation(f.binding.operation);
    ASSERT_TRUE(op) << "no such operation on " << f.binding.target->classInfo().name;
    if (f.binding.passEventValue) continue;
    const ArgKind given = kindOf(f.binding.argument);
    EXPECT_TRUE(given == op->arg || (given == ArgKind::Int && op->arg == ArgKind::Float))
        << "argument " << argKindName(given) << " for " << argKindName(op->arg);
  }
}

// The wiring the missions depend on: which widget calls what, with which argument.
TEST_F(MissionSceneTest, WidgetsCallTheOperationsTheGameNeeds) {
  start();
  struct Expected {
    const char* widget;
    const char* list;
    const char* targetClass;
    const char* operation;
    Value argument;
  };
  const std::vector<Expected> table = {
      {"Water", "down", "GameManager", "WaterButtonDown", {}},
      {"Water", "up", "GameManager", "WaterButtonUp", {}},
      {"Nozzle Up", "down", "GameManager", "VerticalUpButton", 1},
      {"Nozzle Up", "up", "GameManager", "VerticalUpButton", 0},
      {"Nozzle Down", "down", "GameManager", "VerticalDownButton", 1},
      {"Nozzle Right", "down", "GameManager", "HroizantalRighButton", 1},
      {"Nozzle Left", "up", "GameManager", "HroizantalLeftButton", 0},
      {"Throttle", "down", "GameManager", "BenzinAzalt", true},
      {"Throttle", "up", "GameManager", "BenzinAzalt", false},
      {"Horn", "down", "GameManager", "KornaButtonDown", {}},
      {"Horn", "up", "GameManager", "KornaButtonUp", {}},
      {"sirenToggle", "changed", "GameManager", "SirenAcKapaButton", {}},
      {"KurtarmaBtn", "click", "GameManager", "Kurtar", {}},
      {"NextBtn", "click", "GameManager", "NextLevel", {}},
      {"NextBtn", "click", "ActiveSwitch", "SetActive", false},
      {"Double Reward", "click", "reklamkontrol", "ShowRewardedAd", {}},
      {"Watch Ad", "click", "reklamkontrol", "ShowRewardedAd", {}},
      {"Resume", "click", "GameManager", "ZamanDur", 1},
      {"Close", "click", "GameManager", "ZamanDur", 1},
      {"Menu", "click", "GameManager", "ZamanDur", 0},
      {"Restart", "click", "GameManager", "ResetGonder", {}},
      {"Garage", "click", "GameManager", "SahneGonder", 0},
      {"Buttons Layout", "click", "GameManager", "KontrolcuSec", 0},
      {"Wheel Layout", "click", "GameManager", "KontrolcuSec", 1},
      {"Tilt Layout", "click", "GameManager", "KontrolcuSec", 2},
      {"OK", "click", "ActiveSwitch", "SetActive", false},
  };
  const std::vector<FoundBinding> found = allBindings(engine());
  for (const Expected& x : table) {
    const bool present = std::any_of(found.begin(), found.end(), [&](const FoundBinding& f) {
      return f.widget == x.widget && f.list == x.list && f.binding.target &&
             f.binding.target->classInfo().name == x.targetClass && f.binding.operation == x.operation &&
             f.binding.argument == x.argument;
    });
    EXPECT_TRUE(present) << x.widget << " " << x.list << " -> " << x.operation;
  }
}

TEST_F(MissionSceneTest, TheTankIsFullWheneverTheSceneLoads) {
  start();
  EXPECT_FLOAT_EQ(gm().BenzinCircle->fillAmount(), 1.0f);
  EXPECT_EQ(gm().BenzinCircle->color, gm().BenzinRenk);
  gm().BenzinCircle->setFillAmount(0.1f);
  start(3);
  EXPECT_FLOAT_EQ(gm().BenzinCircle->fillAmount(), 1.0f);
}

// ---- a mission end to end ----------------------------------------------------------

TEST_F(MissionSceneTest, MissionZeroFromParkingToTheNextMission) {
  store().setInt("Para", 1000);
  start(0);
  GameManager& g = gm();
  GameObject& vehicle = *g.Araclar[0];
  Collider& body = *vehicle.getComponent<BoxCollider>();
  auto* rear = engine().findObjectOfType<ArkaParkManager>();
  auto* front = engine().findObjectOfType<OnParkManager>();
  ASSERT_TRUE(rear && front);
  EXPECT_EQ(rear->gameObject().parent(), g.Gorevler[0].get());
  EXPECT_EQ(front->gameObject().parent(), g.Gorevler[0].get());

  engine().raiseTrigger(*rear->gameObject().getComponent<Collider>(), body, TriggerPhase::Enter);
  engine().raiseTrigger(*front->gameObject().getComponent<Collider>(), body, TriggerPhase::Enter);
  EXPECT_TRUE(g.ParkSayacpanel->activeSelf());
  ctx.simulate(3.05);
  EXPECT_TRUE(g.SuPanel->activeSelf());
  EXPECT_TRUE(g.FpsKameraKonum->activeInHierarchy());
  EXPECT_EQ(vehicle.getComponent<Rigidbody>()->constraints, Constraints::FreezeAll);
  for (const ObjectRef& r : g.SurusKapat) EXPECT_FALSE(r->activeSelf());

  const std::vector<GameObject*> burning = fires(*g.Gorevler[0]);
  ASSERT_EQ(burning.size(), 1u);
  Collider& fire = *burning[0]->getComponent<Collider>();
  for (int hit = 0; hit < 4; ++hit) {
    GameObject& ball = engine().createObject("ball");
    ball.setTag("Su");
    Collider& wet = ball.addComponent<SphereCollider>();
    engine().raiseTrigger(fire, wet, TriggerPhase::Enter);
    ctx.frames(1);
  }
  EXPECT_EQ(store().getInt("SonenAtes"), 1);
  ctx.simulate(1.9);
  EXPECT_FALSE(g.FinishPanel->activeSelf());
  ctx.simulate(0.2);
  EXPECT_TRUE(g.FinishPanel->activeSelf());
  ctx.simulate(1.5);
  EXPECT_EQ(g.FParaText->text, "+ 250");
  EXPECT_EQ(store().getInt("Para"), 1250);
  EXPECT_EQ(store().getInt("KilitliGorev"), 1);

  engine().click(*g.NextBtn);
  EXPECT_EQ(store().getInt("SeciliGorev"), 1);
  EXPECT_EQ(testing::MissionScene::activeIndices(g.Gorevler), std::vector<int>{1});
  EXPECT_FALSE(g.FinishPanel->activeSelf());
  EXPECT_EQ(vehicle.getComponent<Rigidbody>()->constraints, Constraints::None);
  EXPECT_TRUE(g.SurusKapat[0]->activeSelf());
}

// With Bullet physics: water balls thrown from mission 0's anchor at its fire
// leave the nozzle at 20 m/s and put the fire out with four hits.
TEST_F(MissionSceneTest, ThrownBallsPutOutMissionZerosFire) {
  engine().setPhysics(std::make_unique<BulletPhysics>());
  start(0);
  GameManager& g = gm();
  g.FpsKameraKonum->setActive(true);
  g.SuPanel->setActive(true);
  ctx.frames(1);
  GameObject& fire = *fires(*g.Gorevler[0]).front();
  Transform& camera = g.FpsKameraKonum->child(0)->transform();
  const Vec3 toFire = glm::inverse(g.FpsKameraKonum->transform().rotation()) *
                      (fire.transform().position() - camera.position());
  // Level, turned towards the fire: the drop over the distance stays inside its volume.
  const float yaw = std::atan2(toFire.x, toFire.z) * 180.0f / 3.14159265f;
  Joystick& stick = *engine().findObjectOfType<Joystick>();
  stick.yRotation = yaw;
  camera.setLocalEulerDegrees({0.0f, yaw, 0.0f});

  g.WaterButtonDown();
  ctx.simulate(0.5 + 0.06);
  GameObject* ball = nullptr;
  for (GameObject* c : g.gameObject().children())
    if (c->tag() == "Su" && c->activeInHierarchy()) ball = c;
  ASSERT_TRUE(ball);
  const float speed = glm::length(ball->getComponent<Rigidbody>()->velocity);
  EXPECT_NEAR(speed, 20.0f / mission_scene::kWaterBallMass, 1.0f);
  // Thrown level from the nozzle's height, that speed carries 15 to 40 m.
  const float height = ball->transform().position().y;
  const float range = speed * std::sqrt(2.0f * height / 9.81f);
  EXPECT_GE(range, 15.0f);
  EXPECT_LE(range, 40.0f);

  ctx.simulate(3.6);
  g.WaterButtonUp();
  EXPECT_EQ(fire.getComponent<YanginManager>()->SuSayac, 4);
  EXPECT_EQ(store().getInt("SonenAtes"), 1);
  ctx.simulate(2.1);
  EXPECT_TRUE(g.FinishPanel->activeSelf());
}

}  // namespace
}  // namespace fc

namespace fc {
namespace {

// With Bullet physics: in a mission whose finish follows its last rescue at
// once (mission 1), the press puts the rig and its basket away, yet the
// rescued cat still leaves its ledge at the next physics step, and the
// finish shows an empty ledge rather than a cat left behind.
TEST_F(MissionSceneTest, TheLastRescuedCatLeavesItsLedgeWhenTheFinishFollowsAtOnce) {
  engine().setPhysics(std::make_unique<BulletPhysics>());
  start(1);
  GameManager& g = gm();
  g.FpsKameraKonum->setActive(true);
  g.SuPanel->setActive(true);
  ctx.frames(1);
  const std::vector<GameObject*> waiting = cats(*g.Gorevler[1]);
  ASSERT_EQ(waiting.size(), 1u);
  GameObject& cat = *waiting.front();
  auto* volume = engine().findObjectOfType<PlatformKurtar>();
  ASSERT_TRUE(volume);
  const Transform& place = *volume->gameObject().getComponent<Follow>()->target;
  // The rig brought round so that the basket's volume sits on the cat.
  Transform& rig = g.FpsKameraKonum->transform();
  rig.setPosition(rig.position() + (cat.transform().position() - place.position()));
  ctx.simulate(0.1);
  ASSERT_TRUE(g.KurtarmaBtn->activeInHierarchy()) << "the basket reached the cat";

  engine().click(*g.KurtarmaBtn);
  EXPECT_TRUE(g.FinishPanel->activeSelf()) << "mission 1 finishes at once";
  EXPECT_FALSE(g.FpsKameraKonum->activeSelf());
  ctx.simulate(0.05);
  EXPECT_FALSE(cat.activeSelf()) << "the rescued cat is taken away";
  EXPECT_EQ(g.kurtarsay, 0);
}

}  // namespace
}  // namespace fc
