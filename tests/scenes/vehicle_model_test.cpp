// The fire engines look the same in the garage and in the mission: both real
// scenes are built side by side and their vehicles compared object by object,
// fitted parts are shown alike, and the mission's model agrees with what the
// vehicle drives on (its wheels and its solid box).
#include "scenes/vehicle_model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/bullet_physics.h"
#include "garage/garage_manager.h"
#include "garage/parts_catalogue.h"
#include "mission/game_manager.h"
#include "mission/mission_scene.h"
#include "platform/effects.h"
#include "platform/engine.h"
#include "platform/physics.h"
#include "platform/vehicle.h"
#include "platform/vehicle_driver.h"
#include "platform/vehicle_spec.h"
#include "platform/widgets.h"
#include "progress/keys.h"
#include "scenes/city_layout.h"
#include "scenes/game_scenes.h"
#include "scenes/garage_scene.h"
#include "scenes/mission_scene.h"
#include "support/test_context.h"

namespace fc {
namespace {

std::vector<ObjectRef>& garageSlots(GarageManager& gm, int c) {
  std::array<std::vector<ObjectRef>*, parts::kCategoryCount> arrays = {&gm.Egzozlar, &gm.Korumalar, &gm.Guneslikler,
                                                                       &gm.Aksesuar, &gm.Sirenler};
  return *arrays[static_cast<size_t>(c)];
}
std::vector<ObjectRef>& missionSlots(GameManager& gm, int c) {
  std::array<std::vector<ObjectRef>*, parts::kCategoryCount> arrays = {&gm.Egzozlar, &gm.Korumalar, &gm.Guneslikler,
                                                                       &gm.Aksesuar, &gm.Sirenler};
  return *arrays[static_cast<size_t>(c)];
}

bool near(Vec3 a, Vec3 b, float tolerance = 1e-4f) { return glm::length(a - b) <= tolerance; }
bool near(Vec2 a, Vec2 b, float tolerance) { return glm::length(a - b) <= tolerance; }
bool near(Quat a, Quat b) { return std::abs(std::abs(glm::dot(a, b)) - 1.0f) <= 1e-5f; }
bool near(Color a, Color b) {
  return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) + std::abs(a.a - b.a) <= 1e-5f;
}
std::string str(Vec3 v) {
  std::ostringstream s;
  s << "(" << v.x << ", " << v.y << ", " << v.z << ")";
  return s.str();
}

// Where `object` lies under `root`, by names: "Exhausts/Egzozlar 7/Pipe".
std::string pathUnder(const GameObject& object, const GameObject& root) {
  std::string path = object.name();
  for (const GameObject* p = object.parent(); p && p != &root; p = p->parent()) path = p->name() + "/" + path;
  return path;
}

// Every difference between two object trees: names, local placement, own
// active state, the drawn shape and the plate labels, child by child.
void compareTrees(const GameObject& a, const GameObject& b, const std::string& path, std::vector<std::string>& out) {
  auto differ = [&](const std::string& what) { out.push_back(path + ": " + what); };
  if (a.name() != b.name()) return differ("named " + a.name() + " and " + b.name());
  if (!near(a.transform().localPosition(), b.transform().localPosition()))
    differ("placed at " + str(a.transform().localPosition()) + " and " + str(b.transform().localPosition()));
  if (!near(a.transform().localRotation(), b.transform().localRotation())) differ("turned differently");
  if (!near(a.transform().localScale(), b.transform().localScale())) differ("scaled differently");
  if (a.activeSelf() != b.activeSelf()) differ("shown in one scene only");
  const auto* ma = a.getComponent<MeshRenderer>();
  const auto* mb = b.getComponent<MeshRenderer>();
  if (!ma != !mb) {
    differ("drawn in one scene only");
  } else if (ma) {
    if (ma->shape != mb->shape) differ("drawn as another shape");
    if (!near(ma->size, mb->size)) differ("sized " + str(ma->size) + " and " + str(mb->size));
    if (!near(ma->offset, mb->offset)) differ("offset differently");
    if (!near(ma->material.color, mb->material.color)) differ("coloured differently");
  }
  const auto* ta = a.getComponent<Text>();
  const auto* tb = b.getComponent<Text>();
  if (!ta != !tb) {
    differ("labelled in one scene only");
  } else if (ta && (ta->fontSize != tb->fontSize || !near(ta->color, tb->color))) {
    differ("labelled differently");
  }
  if (a.childCount() != b.childCount())
    return differ(std::to_string(a.childCount()) + " and " + std::to_string(b.childCount()) + " children");
  for (size_t i = 0; i < a.childCount(); ++i)
    compareTrees(*a.child(i), *b.child(i), path + "/" + a.child(i)->name(), out);
}

// One drawn shape of a vehicle as the player sees it: where it lies relative
// to the vehicle, and what it is.
struct DrawnShape {
  std::string path;
  Vec3 position;
  MeshShape shape;
  Vec3 size;
  Color colour;
};

void collectVisible(const GameObject& object, const GameObject& vehicle, std::vector<DrawnShape>& out) {
  if (!object.activeInHierarchy()) return;
  if (const auto* m = object.getComponent<MeshRenderer>())
    out.push_back({pathUnder(object, vehicle), vehicle.transform().inverseTransformPoint(object.transform().position()),
                   m->shape, m->size, m->material.color});
  for (const GameObject* c : object.children()) collectVisible(*c, vehicle, out);
}
std::vector<DrawnShape> visibleShapes(const GameObject& vehicle) {
  std::vector<DrawnShape> out;
  for (const GameObject* c : vehicle.children()) collectVisible(*c, vehicle, out);
  return out;
}

// The garage and the mission scene, each in its own engine with its own
// store, built from the game's real scene builders.
class VehicleModelTest : public ::testing::Test {
 protected:
  VehicleModelTest() {
    registerGameScenes(garageCtx.engine());
    mission().setService<AdsSdk>(std::make_shared<testing::CountingAdsSdk>());
    mission().setService<DrivingControls>(std::make_shared<DrivingControls>());
    mission().registerScene(0, [](Engine&) {});
    mission().registerScene(mission_scene::kBuildIndex, buildMissionScene);
  }

  Engine& garage() { return garageCtx.engine(); }
  Engine& mission() { return missionCtx.engine(); }
  GarageManager& garageManager() { return *garage().findObjectOfType<GarageManager>(); }
  GameManager& gameManager() { return *mission().findObjectOfType<GameManager>(); }

  // Both scenes as built, before anything has run.
  void buildBoth() {
    garage().loadSceneNow(kGarageSceneIndex);
    mission().loadSceneNow(mission_scene::kBuildIndex);
  }
  // Writes the same key into both stores.
  void setBoth(std::string_view key, int value) {
    garageCtx.store().setInt(key, value);
    missionCtx.store().setInt(key, value);
  }
  // Both scenes after their start sequences.
  void startBoth() {
    buildBoth();
    garageCtx.frames(1);
    missionCtx.frames(2);
  }

  testing::TestContext garageCtx;
  testing::TestContext missionCtx;
};

TEST_F(VehicleModelTest, EveryVehicleIsBuiltAlikeInBothScenes) {
  buildBoth();
  GarageManager& g = *garage().findObject("GarageManager")->getComponent<GarageManager>();
  GameManager& m = *mission().findObject("GameManager")->getComponent<GameManager>();
  ASSERT_EQ(g.Araclar.size(), 4u);
  ASSERT_EQ(m.Araclar.size(), 4u);
  for (size_t v = 0; v < 4; ++v) {
    SCOPED_TRACE("vehicle " + std::to_string(v));
    const GameObject& inGarage = *g.Araclar[v];
    const GameObject& inMission = *m.Araclar[v];
    size_t shapes = 0;
    std::vector<const GameObject*> open{&inGarage};
    while (!open.empty()) {
      const GameObject* o = open.back();
      open.pop_back();
      if (o->getComponent<MeshRenderer>()) ++shapes;
      for (const GameObject* c : o->children()) open.push_back(c);
    }
    ASSERT_GT(shapes, 60u) << "a whole vehicle, not an empty marker";
    std::vector<std::string> differences;
    for (size_t i = 0; i < std::max(inGarage.childCount(), inMission.childCount()); ++i) {
      if (i >= inGarage.childCount() || i >= inMission.childCount()) {
        differences.push_back("a different number of parts");
        break;
      }
      compareTrees(*inGarage.child(i), *inMission.child(i), inGarage.child(i)->name(), differences);
    }
    EXPECT_TRUE(differences.empty()) << differences.size() << " differences, the first: " << differences.front();
  }
}

// Both controllers' slot arrays name the very same object of the shared
// model in every slot: the same item of the same vehicle, with its shapes.
TEST_F(VehicleModelTest, EverySlotHoldsTheSameModelInBothScenes) {
  buildBoth();
  GarageManager& g = *garage().findObject("GarageManager")->getComponent<GarageManager>();
  GameManager& m = *mission().findObject("GameManager")->getComponent<GameManager>();
  for (int c = 0; c < parts::kCategoryCount; ++c) {
    const std::vector<ObjectRef>& a = garageSlots(g, c);
    const std::vector<ObjectRef>& b = missionSlots(m, c);
    ASSERT_EQ(static_cast<int>(a.size()), *parts::arrayLength(c));
    ASSERT_EQ(b.size(), a.size());
    for (int slot = 0; slot < static_cast<int>(a.size()); ++slot) {
      SCOPED_TRACE("category " + std::to_string(c) + " slot " + std::to_string(slot));
      const size_t v = static_cast<size_t>(slot / *parts::blockSize(c));
      const GameObject& inGarage = *a[static_cast<size_t>(slot)];
      const GameObject& inMission = *b[static_cast<size_t>(slot)];
      EXPECT_EQ(inGarage.name(), vehicle_model::slotName(c, slot));
      EXPECT_EQ(pathUnder(inGarage, *g.Araclar[v]), pathUnder(inMission, *m.Araclar[v]));
      std::vector<std::string> differences;
      compareTrees(inGarage, inMission, inGarage.name(), differences);
      EXPECT_TRUE(differences.empty()) << differences.front();
      // An item shows something; the base slot shows nothing.
      EXPECT_EQ(inMission.childCount() == 0, slot % *parts::blockSize(c) == 0);
    }
  }
}

// What the player has fitted in the garage is what the mission's vehicle
// carries: the same shapes at the same places on the vehicle.
struct FittedCase {
  const char* name;
  int vehicle;
  std::vector<std::pair<int, int>> fitted;  // category, item
};

class FittedPartsTest : public VehicleModelTest, public ::testing::WithParamInterface<FittedCase> {};

TEST_P(FittedPartsTest, ShowOnTheDrivenVehicleAsInTheShowroom) {
  const FittedCase& c = GetParam();
  setBoth(keys::kIlkkit, 1);
  setBoth(keys::kSeciliArac, c.vehicle);
  if (c.vehicle > 0) setBoth(keys::kAracSahip[static_cast<size_t>(c.vehicle)], 1);
  for (const auto& [category, item] : c.fitted) {
    setBoth(*parts::purchaseFlag(c.vehicle, category, item), 1);
    setBoth(*parts::fittedSlotKey(category), *parts::slot(c.vehicle, category, item));
  }
  startBoth();
  const GameObject& inGarage = *garageManager().Araclar[static_cast<size_t>(c.vehicle)];
  const GameObject& inMission = *gameManager().Araclar[static_cast<size_t>(c.vehicle)];
  ASSERT_TRUE(inGarage.activeInHierarchy());
  ASSERT_TRUE(inMission.activeInHierarchy());

  for (const auto& [category, item] : c.fitted) {
    const size_t slot = static_cast<size_t>(*parts::slot(c.vehicle, category, item));
    const GameObject& part = *missionSlots(gameManager(), category)[slot];
    EXPECT_TRUE(part.activeInHierarchy()) << "category " << category;
    ASSERT_GT(part.childCount(), 0u);
    EXPECT_NE(part.child(0)->getComponent<MeshRenderer>(), nullptr);
  }

  const std::vector<DrawnShape> seenInGarage = visibleShapes(inGarage);
  const std::vector<DrawnShape> seenInMission = visibleShapes(inMission);
  ASSERT_EQ(seenInMission.size(), seenInGarage.size());
  for (size_t i = 0; i < seenInGarage.size(); ++i) {
    const DrawnShape& a = seenInGarage[i];
    const DrawnShape& b = seenInMission[i];
    SCOPED_TRACE(a.path);
    EXPECT_EQ(a.path, b.path);
    EXPECT_TRUE(near(a.position, b.position, 1e-3f)) << str(a.position) << " and " << str(b.position);
    EXPECT_EQ(a.shape, b.shape);
    EXPECT_TRUE(near(a.size, b.size));
    EXPECT_TRUE(near(a.colour, b.colour));
  }
  // The fitted parts are among what is drawn, in both scenes.
  for (const auto& [category, item] : c.fitted) {
    const std::string slot = vehicle_model::slotName(category, *parts::slot(c.vehicle, category, item));
    EXPECT_TRUE(std::any_of(seenInMission.begin(), seenInMission.end(), [&](const DrawnShape& s) {
      return s.path.find("/" + slot + "/") != std::string::npos;
    })) << slot;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FittedPartsTest,
    ::testing::Values(FittedCase{"LadderTruckExhaust", 1, {{0, 3}}},
                      FittedCase{"StarterWithOneOfEach", 0, {{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}}},
                      FittedCase{"RescueTruckLastVisorAndBeacon", 2, {{2, 8}, {4, 6}}},
                      FittedCase{"CrashTenderTwinStacksGuardAndAntennas", 3, {{0, 5}, {1, 7}, {3, 4}}},
                      FittedCase{"NothingFitted", 1, {}}),
    [](const ::testing::TestParamInfo<FittedCase>& info) { return std::string(info.param.name); });

// The mission's solid box is the drawn bodywork: it holds cab, body and
// bumper, and stays above the road when the springs are fully compressed.
TEST_F(VehicleModelTest, TheSolidBoxIsTheDrawnBodywork) {
  buildBoth();
  GameManager& m = *mission().findObject("GameManager")->getComponent<GameManager>();
  const city::ParkingBay& bay = city::cityLayout().missions[0].bay;
  for (int v = 0; v < 4; ++v) {
    SCOPED_TRACE("vehicle " + std::to_string(v));
    const GameObject& vehicle = *m.Araclar[static_cast<size_t>(v)];
    const auto* box = vehicle.getComponent<BoxCollider>();
    ASSERT_NE(box, nullptr);
    const Vec3 low = box->center - box->size / 2.0f;
    const Vec3 high = box->center + box->size / 2.0f;
    Vec3 drawnLow{1e9f}, drawnHigh{-1e9f};
    for (const char* name : {"Cab", "Body", "Front Bumper"}) {
      // The bodywork hangs from the pivot it leans on, level at rest.
      const GameObject* o = nullptr;
      for (const GameObject* c : vehicle.children())
        for (const GameObject* part : c->children())
          if (part->name() == name) o = part;
      ASSERT_NE(o, nullptr) << name;
      const Vec3 half = o->getComponent<MeshRenderer>()->size / 2.0f;
      const Vec3 at = vehicle.transform().inverseTransformPoint(o->transform().position());
      drawnLow = glm::min(drawnLow, at - half);
      drawnHigh = glm::max(drawnHigh, at + half);
    }
    // Across and along, the box is the bodywork; up, it reaches the roof.
    EXPECT_TRUE(near(Vec2{low.x, low.z}, Vec2{drawnLow.x, drawnLow.z}, 0.01f)) << str(low) << " " << str(drawnLow);
    EXPECT_TRUE(near(Vec2{high.x, high.z}, Vec2{drawnHigh.x, drawnHigh.z}, 0.01f))
        << str(high) << " " << str(drawnHigh);
    EXPECT_NEAR(high.y, drawnHigh.y, 0.01f);
    const VehicleSpec setup = vehicleSpec(v);
    EXPECT_GT(low.y - setup.suspension.maxTravel, -vehicle_model::kGroundDepth) << "scrapes the road";
    // Every vehicle fits inside a bay's marking.
    EXPECT_LE(box->size.z, bay.size.y);
  }
}

// On Bullet physics, each vehicle left standing at the spawn settles on its
// wheels where they are drawn: the drawn wheels sit on the road at the
// driving setup's wheel places, and the vehicle neither sinks nor floats.
TEST_F(VehicleModelTest, DrawnWheelsStandOnTheRoadWhereTheVehicleDrives) {
  const Vec3 spawn = city::cityLayout().spawn.position;
  for (int v = 0; v < 4; ++v) {
    SCOPED_TRACE("vehicle " + std::to_string(v));
    testing::TestContext ctx;
    Engine& e = ctx.engine();
    e.setService<AdsSdk>(std::make_shared<testing::CountingAdsSdk>());
    e.setService<DrivingControls>(std::make_shared<DrivingControls>());
    e.setPhysics(std::make_unique<BulletPhysics>());
    e.registerScene(mission_scene::kBuildIndex, buildMissionScene);
    ctx.store().setInt(keys::kSeciliArac, v);
    e.loadSceneNow(mission_scene::kBuildIndex);
    ctx.simulate(1.5);

    GameObject& vehicle = *e.findObjectOfType<GameManager>()->Araclar[static_cast<size_t>(v)];
    const auto& driver = *vehicle.getComponent<VehicleDriver>();
    ASSERT_EQ(driver.wheelModels.size(), 4u);
    EXPECT_EQ(driver.wheelsOnGround(), 4);
    EXPECT_NEAR(vehicle.transform().position().y, spawn.y, 0.03f) << "the ground depth and the springs disagree";
    const VehicleSpec setup = vehicleSpec(v);
    for (size_t i = 0; i < 4; ++i) {
      const GameObject& wheel = *driver.wheelModels[i];
      const float radius = wheel.child(0)->getComponent<MeshRenderer>()->size.x / 2;
      EXPECT_FLOAT_EQ(radius, setup.wheelRadius) << "wheel " << i;
      const Vec3 at = vehicle.transform().inverseTransformPoint(wheel.transform().position());
      EXPECT_NEAR(at.x, setup.wheelMounts[i].x, 0.02f) << "wheel " << i;
      EXPECT_NEAR(at.z, setup.wheelMounts[i].z, 0.02f) << "wheel " << i;
      EXPECT_NEAR(wheel.transform().position().y - radius, 0.0f, 0.03f) << "wheel " << i << " is off the road";
    }
  }
}

}  // namespace
}  // namespace fc
