// On foot in the garage's hall: the Walk button leaves the showroom, the
// walker is held by the hall's walls and its fire engines, and the way back
// brings the showroom back exactly as it was.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/bullet_physics.h"
#include "garage/garage_manager.h"
#include "garage/menu_camera.h"
#include "garage/walk_mode.h"
#include "input/character_control.h"
#include "platform/engine.h"
#include "platform/widgets.h"
#include "progress/keys.h"
#include "scenes/game_scenes.h"
#include "scenes/garage_scene.h"
#include "scenes/vehicle_model.h"
#include "support/test_context.h"

namespace fc::testing {
namespace {

class GarageWalk : public ::testing::Test {
 protected:
  GarageWalk() {
    ctx.engine().setPhysics(std::make_unique<BulletPhysics>());
    registerGameScenes(ctx.engine());
    ctx.engine().registerScene(1, [](Engine& e) { e.createObject("Mission Scene Stand-in"); });
  }
  void open() {
    ctx.engine().loadSceneNow(kGarageSceneIndex);
    ctx.frames(2);
  }
  GameObject& object(std::string_view name) {
    GameObject* g = ctx.engine().findObject(name);
    if (!g) ADD_FAILURE() << "no object named " << name;
    return *g;
  }
  void click(std::string_view name) { ctx.engine().click(object(name)); }
  WalkMode& walk() { return *ctx.engine().findObjectOfType<WalkMode>(); }
  CharacterControl& walker() { return *walk().Character; }
  MenuCamera& camera() { return *walk().ShowroomCamera; }
  GarageManager& gm() { return *ctx.engine().findObjectOfType<GarageManager>(); }
  Input& input() { return ctx.engine().input(); }

  TestContext ctx;
};

// Everything a visit on foot could disturb: which vehicles and parts show and
// where, the garage's widgets, and the showroom camera's pose and state.
struct Showroom {
  std::vector<bool> active;
  std::vector<Vec3> positions;
  Vec3 cameraPosition{0.0f};
  Quat cameraRotation{};
  float x = 0, y = 0, velX = 0, velY = 0, distance = 0;
  bool cameraEnabled = false;
  friend bool operator==(const Showroom&, const Showroom&) = default;
};

Showroom showroomOf(Engine& e) {
  Showroom s;
  for (const GameObject* o : e.objects(true)) {
    // The walk's own objects are the only ones meant to change.
    const std::string& n = o->name();
    if (n.starts_with("Walk") || n == "Look Hint" || n == "Label" || n == "Hint") continue;
    s.active.push_back(o->activeSelf());
    s.positions.push_back(o->transform().position());
  }
  const MenuCamera& c = *e.findObjectOfType<MenuCamera>();
  s.cameraPosition = c.transform().position();
  s.cameraRotation = c.transform().rotation();
  s.x = c.x;
  s.y = c.y;
  s.velX = c.velX;
  s.velY = c.velY;
  s.distance = c.distance;
  s.cameraEnabled = c.enabled();
  return s;
}

TEST_F(GarageWalk, WalkingAndComingBackLeavesTheShowroomAsItWas) {
  // Vehicle 2 owned and on show, with a bumper guard fitted; the camera turned.
  ctx.store().setInt(keys::kAracSahip[2], 1);
  ctx.store().setInt(keys::kSeciliArac, 2);
  open();
  camera().SetX(60.0f);
  ctx.frames(90);
  const Showroom before = showroomOf(ctx.engine());
  const Vec3 onShow = gm().Araclar[2]->transform().position();

  click("Walk Button");
  EXPECT_TRUE(walk().Walking);
  EXPECT_TRUE(walker().gameObject().activeInHierarchy());
  EXPECT_FALSE(object("Canvas").activeSelf()) << "the garage's widgets are hidden";
  EXPECT_TRUE(object("Walk Canvas").activeSelf());
  EXPECT_FALSE(camera().isActiveAndEnabled()) << "the showroom camera is off";
  for (const ObjectRef& v : gm().Araclar) EXPECT_TRUE(v->activeSelf()) << v->name() << " stands in the hall";
  EXPECT_EQ(gm().Araclar[2]->transform().position(), onShow) << "the engine on show stays on the turntable";

  // A walk around, looking about; then the way back.
  input().setAxis("Vertical", 1.0f);
  input().setAxis("Look X", 0.5f);
  ctx.simulate(3.0);
  input().setAxis("Vertical", 0.0f);
  input().setAxis("Look X", 0.0f);
  click("Walk Back Button");
  EXPECT_FALSE(walk().Walking);
  EXPECT_FALSE(walker().gameObject().activeInHierarchy());
  EXPECT_TRUE(showroomOf(ctx.engine()) == before);
  EXPECT_EQ(ctx.store().getInt(keys::kSeciliArac), 2);

  // A second visit starts afresh at the hall's front.
  click("Walk Button");
  EXPECT_EQ(walker().transform().position(), walk().StartPosition);
  EXPECT_EQ(walker().Yaw, walk().StartYaw);
  click("Walk Back Button");
  EXPECT_TRUE(showroomOf(ctx.engine()) == before);
}

TEST_F(GarageWalk, TheEnginesStandApartInTheHall) {
  open();
  click("Walk Button");
  ctx.frames(2);
  const std::vector<ObjectRef>& engines = gm().Araclar;
  for (size_t a = 0; a < engines.size(); ++a)
    for (size_t b = a + 1; b < engines.size(); ++b) {
      const Vec3 pa = engines[a]->transform().position(), pb = engines[b]->transform().position();
      const float apartX = std::abs(pa.x - pb.x), apartZ = std::abs(pa.z - pb.z);
      const vehicle_model::ChassisBox ba = vehicle_model::chassisBox(static_cast<int>(a));
      const vehicle_model::ChassisBox bb = vehicle_model::chassisBox(static_cast<int>(b));
      EXPECT_TRUE(apartX > (ba.size.x + bb.size.x) / 2 + 1.0f || apartZ > (ba.size.z + bb.size.z) / 2 + 1.0f)
          << a << " and " << b << " leave room to walk between them";
    }
  // Every engine off the turntable stands on the floor, wheels down.
  for (size_t v = 1; v < engines.size(); ++v)
    EXPECT_NEAR(engines[v]->transform().position().y, vehicle_model::kGroundDepth, 1e-4f);
}

// From the start the engine on the turntable is straight ahead: walking into
// it stops in front of its rear; turned round, the front wall stops the walker.
TEST_F(GarageWalk, TheEngineAndTheWallsBlockTheWay) {
  open();
  click("Walk Button");
  input().pressButton("Run");
  input().setAxis("Vertical", 1.0f);
  ctx.simulate(6.0);
  const vehicle_model::ChassisBox body = vehicle_model::chassisBox(0);
  const float rear = gm().Araclar[0]->transform().position().z + body.centre.z - body.size.z / 2;
  EXPECT_LE(walker().transform().position().z + walker().Radius, rear + 1e-3f);
  EXPECT_GE(walker().transform().position().z + walker().Radius, rear - 0.05f);
  EXPECT_NEAR(walker().transform().position().y, 0.1f, 0.02f) << "up on the turntable";

  walker().placeAt(walk().StartPosition, 180.0f);
  ctx.simulate(3.0);
  EXPECT_NEAR(walker().transform().position().z, -20.0f + 0.2f + walker().Radius, 0.05f);
}

TEST_F(GarageWalk, TheTouchControlsShowForAFingerAndTheKeysOtherwise) {
  open();
  input().setLastDevice(InputDevice::Touch);
  click("Walk Button");
  ctx.frames(1);
  EXPECT_TRUE(object("Walk Touch Controls").activeInHierarchy());
  EXPECT_FALSE(object("Walk Keys Hint").activeInHierarchy());
  EXPECT_FALSE(input().pointerCaptureWanted());
  input().setLastDevice(InputDevice::Keyboard);
  ctx.frames(1);
  EXPECT_FALSE(object("Walk Touch Controls").activeInHierarchy());
  EXPECT_TRUE(object("Walk Keys Hint").activeInHierarchy());
  EXPECT_TRUE(input().pointerCaptureWanted()) << "the mouse looks";
  click("Walk Back Button");
  EXPECT_FALSE(input().pointerCaptureWanted()) << "released on the way back";
}

}  // namespace
}  // namespace fc::testing
