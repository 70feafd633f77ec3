/*
 * Tests the parsing of quality levels, the naming and pruning of run logs, and the position and
 * mode of the game camera. The camera tests build a small scene in a TestContext, step a frame so
 * the engine takes it in, then call the camera with the engine and a scene snapshot. The mode is
 * read after that call, since it tells what the latest call chose. Two fake behaviours are
 * registered under the game's class names, so the camera can be driven without the game's own
 * scripts.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>

#include <glm/geometric.hpp>

#include "app/game_camera.h"
#include "app/play_command.h"
#include "app/run_logs.h"
#include "frontend/scene_snapshot.h"
#include "input/character_control.h"
#include "platform/effects.h"
#include "platform/physics.h"
#include "platform/class_info.h"
#include "platform/engine.h"
#include "platform/widgets.h"
#include "support/temp_dir.h"
#include "support/test_context.h"

namespace fc::app {
namespace {

// ---- options -----------------------------------------------------------------

struct QualityCase {
  const char* text;
  // The expected result, where -1 stands for text that is refused, such as an unknown name, an
  // empty string or a number past 2.
  int level;
};
class QualityNames : public ::testing::TestWithParam<QualityCase> {};
TEST_P(QualityNames, NameOrNumber) { EXPECT_EQ(parseQualityLevel(GetParam().text), GetParam().level); }
INSTANTIATE_TEST_SUITE_P(Cases, QualityNames,
                         ::testing::Values(QualityCase{"Low", 0}, QualityCase{"low", 0}, QualityCase{"MEDIUM", 1},
                                           QualityCase{"High", 2}, QualityCase{"2", 2}, QualityCase{"3", -1},
                                           QualityCase{"Ultra", -1}, QualityCase{"", -1}));

// ---- run logs ------------------------------------------------------------------

TEST(RunLogs, FollowXdgStateHomeThenHome) {
  EXPECT_EQ(logDirectory("/state", "/home/u").string(), "/state/firecrew");
  EXPECT_EQ(logDirectory("", "/home/u").string(), "/home/u/.local/state/firecrew");
  EXPECT_EQ(logDirectory(nullptr, "/home/u").string(), "/home/u/.local/state/firecrew");
  // A relative state directory is treated like an empty or null one: the path falls back to the
  // home directory.
  EXPECT_EQ(logDirectory("state", "/home/u").string(), "/home/u/.local/state/firecrew");
  // Time 0 must give midnight of 1 January 1970 whatever the machine's time zone, so the name has
  // to be built in UTC.
  EXPECT_EQ(runLogName(0, 42), "firecrew-19700101-000000-42.log");
}

TEST(RunLogs, OnlyTheNewestThreeAreKept) {
  testing::TempDir dir;
  // Pruning must pick files by their log name: this one has to survive even though it is the
  // oldest in the directory.
  std::ofstream(dir / "notes.txt") << "not a log";
  for (std::time_t t : {100, 200, 300, 400}) {
    RunLog log;
    openRunLog(log, dir.path(), t, 7);
    // Stops the test here, because writing to a null file below would be undefined.
    ASSERT_NE(log.file, nullptr);
    std::fputs("line\n", log.file);
  }
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir.path())) names.push_back(e.path().filename().string());
  // Directory order is unspecified. Sorted, the fixed-width times put the logs oldest first, and
  // "notes.txt" follows "firecrew-".
  std::sort(names.begin(), names.end());
  // Opening the fourth log must have removed the one for time 100. Time 200 is 00:03:20, so the
  // oldest name left contains 000320.
  EXPECT_EQ(names, (std::vector<std::string>{runLogName(200, 7), runLogName(300, 7), runLogName(400, 7), "notes.txt"}));
}

// ---- cameras -----------------------------------------------------------------------

TEST(ChaseCamera, SitsBehindAndAboveWhateverWayTheVehicleFaces) {
  const ChaseRig rig;
  struct Case {
    float yaw;
    Vec3 behind;
  };
  for (const Case& c : {Case{0, {0, 0, -1}}, Case{90, {-1, 0, 0}}, Case{180, {0, 0, 1}}}) {
    const Vec3 p = GameCamera::chaseTarget(rig, Vec3{10, 0, 10}, eulerDegrees(0, c.yaw, 0));
    // The offset turns with the yaw: at yaw 90 the vehicle faces +x, so the camera belongs at x =
    // 10 - rig.behind, with z still 10.
    EXPECT_NEAR(glm::length(p - (Vec3{10, rig.above, 10} + c.behind * rig.behind)), 0.0f, 1e-3f) << c.yaw;
  }
  // Nosing down a slope does not pull the camera under the road.
  const Vec3 slope = GameCamera::chaseTarget(rig, Vec3{0}, eulerDegrees(30, 0, 0));
  // Turning the whole offset by the pitch would change its height, so the height has to stay apart
  // from the vehicle's tilt.
  EXPECT_NEAR(slope.y, rig.above, 1e-4f);
}

TEST(ChaseCamera, EasesWithoutOvershootIndependentOfFrameSplit) {
  const Vec3 from{0}, to{10, 0, 0};
  const Vec3 once = GameCamera::ease(from, to, 0.1f, 4.0f);
  // Two half steps must land where one full step does. A plain blend by rate times time would
  // fail: 0.4 of the way gives 4.0 at once, but 0.2 twice gives 2.0 and then 3.6.
  const Vec3 twice = GameCamera::ease(GameCamera::ease(from, to, 0.05f, 4.0f), to, 0.05f, 4.0f);
  EXPECT_NEAR(once.x, twice.x, 1e-4f);
  EXPECT_GT(once.x, 0.0f);
  // A very long frame must stop at the target, where a blend factor of 400 would shoot far past
  // it.
  EXPECT_LT(GameCamera::ease(from, to, 100.0f, 4.0f).x, 10.0f + 1e-4f);
  EXPECT_EQ(GameCamera::ease(from, to, 0.0f, 4.0f), from);
}

// Stand-ins under the game's class names, with the fields the camera reads.
class FakeShowroom final : public Behaviour {
  FC_BEHAVIOUR(FakeShowroom)
};
const ClassInfo& FakeShowroom::staticClassInfo() {
  // The lookup name is this string, not the C++ type's name. The static builds the info once, on
  // the first call.
  static const ClassInfo info = ClassBuilder<FakeShowroom>("MenuCamera").build();
  return info;
}
class FakeController final : public Behaviour {
  FC_BEHAVIOUR(FakeController)
 public:
  ObjectRef AracKonum;
  ObjectRef FpsKameraKonum;
};
const ClassInfo& FakeController::staticClassInfo() {
  // Each field string is tied to a member here, so renaming a member alone does not change the
  // name it is registered under.
  static const ClassInfo info = ClassBuilder<FakeController>("GameManager")
                                    .field("AracKonum", &FakeController::AracKonum)
                                    .field("FpsKameraKonum", &FakeController::FpsKameraKonum)
                                    .build();
  return info;
}

TEST(ChaseCamera, ComesInCloseInsteadOfGoingThroughAWallBehind) {
  // A building 5 m behind a vehicle at the origin facing +z; the rig wants
  // the camera 9 m behind.
  testing::TestContext ctx;
  GameObject& wall = ctx.object("wall");
  // With a depth of 4 around z = -7 the wall reaches from -9 to -5, and it stands on the ground
  // from y = 0 to 10.
  wall.transform().setPosition({0, 5, -7});
  auto& look = wall.addComponent<MeshRenderer>();
  look.size = {20, 10, 4};
  look.isStatic = true;
  GameObject& sensor = ctx.object("sensor");  // what is not drawn does not block the view
  // This trigger lies between vehicle and wall, from z = -2.5 to -1.5. If it blocked the view, the
  // camera would stop well short of the position expected below.
  sensor.transform().setPosition({0, 4, -2});
  auto& trigger = sensor.addComponent<BoxCollider>();
  trigger.size = {6, 6, 1};
  trigger.isTrigger = true;
  GameObject& anchor = ctx.object("AracKonum");
  ctx.object("GameManager").addComponent<FakeController>().AracKonum = anchor.ref();

  GameCamera camera;
  const ChaseRig& rig = camera.rig();
  frontend::SceneSnapshot scene;
  // The snapshot is taken after the frame and before the camera call, so a wall switched on or off
  // shows up in the very next position.
  const auto frame = [&] {
    ctx.frames(1);
    frontend::takeSnapshot(ctx.engine(), scene);
    return camera(ctx.engine(), scene, 1.6f).position;
  };
  const Vec3 clear = frame();
  // This is the first call, so the camera has to start at the shortened distance instead of easing
  // towards it.
  EXPECT_NEAR(clear.z, -5.0f + rig.margin, 0.05f);  // the wall's near face is at z = -5
  EXPECT_NEAR(clear.y, rig.above, 1e-4f);

  // With nothing behind, the camera goes back to its place.
  wall.setActive(false);
  Vec3 p = clear;
  // The way back is eased, so it gets many frames to settle before the position is compared.
  for (int i = 0; i < 600; ++i) p = frame();
  EXPECT_NEAR(glm::distance(p, GameCamera::chaseTarget(rig, Vec3{0}, Quat{1, 0, 0, 0})), 0.0f, 0.01f);
}

TEST(GameCameraModes, FollowWhatTheSceneShows) {
  testing::TestContext ctx;
  Engine& e = ctx.engine();
  GameCamera camera;
  // An empty snapshot holds no walls, so the chase distance below is not shortened.
  const frontend::SceneSnapshot nothing;

  // The comma runs the camera first and reads its mode afterwards.
  EXPECT_EQ((camera(e, nothing, 1.6f), camera.mode()), CameraMode::Scene);

  GameObject& showroom = ctx.object("Main Camera");
  showroom.transform().setPosition(Vec3{1, 2, 3});
  showroom.addComponent<FakeShowroom>();
  ctx.frames(1);
  EXPECT_EQ(camera(e, nothing, 1.6f).position, (Vec3{1, 2, 3}));
  EXPECT_EQ(camera.mode(), CameraMode::Showroom);
  showroom.setActive(false);

  GameObject& anchor = ctx.object("AracKonum");
  anchor.transform().setPosition(Vec3{50, 0, 50});
  GameObject& rig = ctx.object("FpsKameraKonum");
  // The controller refers to the parent rig, but the nozzle view must come from this child named
  // "Camera": the position expected later is the child's.
  GameObject& nozzle = ctx.object("Camera", &rig);
  nozzle.transform().setPosition(Vec3{7, 8, 9});
  auto& gm = ctx.object("GameManager").addComponent<FakeController>();
  gm.AracKonum = anchor.ref();
  gm.FpsKameraKonum = rig.ref();
  GameObject& water = ctx.object("SuPanel");
  water.addComponent<RectTransform>();
  // Both panels start hidden, because showing one of them is what moves the camera out of the
  // chase view.
  water.setActive(false);
  GameObject& finish = ctx.object("FinishPanel");
  finish.addComponent<RectTransform>();
  finish.setActive(false);
  ctx.frames(1);

  const frontend::Camera chase = camera(e, nothing, 1.6f);
  EXPECT_EQ(camera.mode(), CameraMode::Chase);
  // Coming from the showroom at (1, 2, 3), the camera must jump straight to its chase place.
  // Easing across would leave it far off on this first call.
  EXPECT_NEAR(glm::length(chase.position - GameCamera::chaseTarget(ChaseRig{}, Vec3{50, 0, 50}, Quat{1, 0, 0, 0})),
              0.0f, 1e-3f);
  // Looking forward and down at the vehicle.
  const Vec3 forward = chase.rotation * kForward;
  EXPECT_GT(forward.z, 0.5f);
  EXPECT_LT(forward.y, 0.0f);

  // No frame is stepped between this switch and the camera call, so the mode has to follow the
  // panel's current state.
  water.setActive(true);
  EXPECT_EQ(camera(e, nothing, 1.6f).position, (Vec3{7, 8, 9}));
  EXPECT_EQ(camera.mode(), CameraMode::Nozzle);

  water.setActive(false);
  finish.setActive(true);
  const frontend::Camera high = camera(e, nothing, 1.6f);
  EXPECT_EQ(camera.mode(), CameraMode::Finish);
  EXPECT_GT(high.position.y, 5.0f);
}

// On foot the picture is the walker's eye, in front of the showroom camera
// it walked away from; back in the showroom it is the showroom's again.
TEST(GameCameraModes, OnFootLooksThroughTheWalkersEye) {
  testing::TestContext ctx;
  Engine& e = ctx.engine();
  GameCamera camera;
  const frontend::SceneSnapshot nothing;
  GameObject& showroom = ctx.object("Main Camera");
  showroom.transform().setPosition(Vec3{1, 2, 3});
  // The showroom camera stays active throughout, so this also checks that an active walker takes
  // precedence over it.
  showroom.addComponent<FakeShowroom>();
  GameObject& body = ctx.object("Walker");
  auto& walker = body.addComponent<CharacterControl>();
  walker.Kamera = refOf(ctx.object("Eye", &body).transform());
  walker.placeAt(Vec3{4, 0, -6}, 90.0f);
  // The second argument tilts the view, and a positive angle looks down. At 30 degrees the forward
  // vector is cos 30 = 0.866 along x and -sin 30 = -0.5 along y.
  walker.turn(0.0f, 30.0f);
  ctx.frames(1);

  const frontend::Camera eye = camera(e, nothing, 1.6f);
  EXPECT_EQ(camera.mode(), CameraMode::OnFoot);
  EXPECT_NEAR(glm::distance(eye.position, Vec3{4, walker.EyeHeight, -6}), 0.0f, 0.05f);
  const Vec3 forward = eye.rotation * kForward;
  EXPECT_NEAR(forward.x, std::cos(glm::radians(30.0f)), 1e-3f) << "facing +x";
  EXPECT_NEAR(forward.y, -0.5f, 1e-3f) << "looking 30 degrees down";
  // The body keeps walls at least its radius away, so a near plane closer than that does not cut
  // into them.
  EXPECT_LT(eye.nearPlane, walker.Radius) << "a wall the body touches is not cut open";

  // With the walker gone the showroom must be back on the next call, again without a frame in
  // between.
  body.setActive(false);
  EXPECT_EQ(camera(e, nothing, 1.6f).position, (Vec3{1, 2, 3}));
  EXPECT_EQ(camera.mode(), CameraMode::Showroom);
}

}  // namespace
}  // namespace fc::app
