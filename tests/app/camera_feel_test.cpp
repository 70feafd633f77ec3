// The chase camera's feel: the critically damped follow, the widening with
// speed and the shake on a knock.
#include "app/camera_feel.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <cmath>
#include <vector>

#include "app/game_camera.h"
#include "frontend/scene_snapshot.h"
#include "platform/class_info.h"
#include "platform/engine.h"
#include "platform/physics.h"
#include "platform/widgets.h"
#include "support/test_context.h"

namespace fc::app {
namespace {

// A vehicle pulling away, turning and stopping, as a target at time t.
Vec3 drive(float t) {
  const float along = t < 4.0f ? 1.5f * t * t : 24.0f + 12.0f * (t - 4.0f);
  return Vec3{std::sin(t * 0.7f) * 6.0f, 0.0f, along};
}

std::vector<Vec3> followAt(int fps, float seconds, float frequency) {
  CriticalFollow f;
  f.place(drive(0.0f));
  std::vector<Vec3> path;
  const float dt = 1.0f / static_cast<float>(fps);
  const int frames = static_cast<int>(std::lround(seconds * static_cast<float>(fps)));
  for (int i = 1; i <= frames; ++i) path.push_back(f.update(drive(static_cast<float>(i) * dt), dt, frequency));
  return path;
}

TEST(CriticalFollow, DrawsTheSamePathAtThirtyAndSixtyFramesPerSecond) {
  const std::vector<Vec3> slow = followAt(30, 8.0f, 8.0f);
  const std::vector<Vec3> fast = followAt(60, 8.0f, 8.0f);
  float worst = 0.0f;
  for (size_t i = 0; i < slow.size(); ++i) worst = std::max(worst, glm::distance(slow[i], fast[2 * i + 1]));
  // Within two centimetres, at up to 12 m/s (a follow that held the target
  // still over each step would be 10 cm apart).
  EXPECT_LT(worst, 0.02f);
}

TEST(CriticalFollow, ComesUpToAStillTargetWithoutOvershootAndTrailsAMovingOne) {
  CriticalFollow f;
  f.place(Vec3{0.0f});
  const Vec3 target{10.0f, 0.0f, 0.0f};
  float last = 0.0f;
  for (int i = 0; i < 120; ++i) {
    const float x = f.update(target, 1.0f / 60.0f, 8.0f).x;
    EXPECT_GE(x, last - 1e-5f);  // never turns back
    EXPECT_LE(x, 10.0f + 1e-4f);  // never beyond
    last = x;
  }
  EXPECT_NEAR(last, 10.0f, 0.01f);

  // At a steady 10 m/s it trails by 2 / frequency seconds of the way.
  f.place(Vec3{0.0f});
  float t = 0.0f;
  for (int i = 0; i < 600; ++i) {
    t += 1.0f / 60.0f;
    f.update(Vec3{10.0f * t, 0.0f, 0.0f}, 1.0f / 60.0f, 8.0f);
  }
  EXPECT_NEAR(10.0f * t - f.position.x, 10.0f * 2.0f / 8.0f, 0.1f);
}

TEST(CameraFeel, WidensAndDrawsBackWithSpeedEasedInTime) {
  CameraFeel feel;
  const CameraFeelSettings& s = feel.settings();
  feel.update(Vec3{0.0f}, 1.0f / 60.0f);
  EXPECT_FLOAT_EQ(feel.fovDegrees(60.0f), 60.0f);
  EXPECT_FLOAT_EQ(feel.extraBehind(), 0.0f);

  // Full speed at once: the view opens over a second or so, never in a jump.
  float last = 60.0f;
  for (int i = 0; i < 600; ++i) {
    feel.update(Vec3{0.0f, 0.0f, s.fastSpeed * 1.5f}, 1.0f / 60.0f);
    const float fov = feel.fovDegrees(60.0f);
    EXPECT_GE(fov, last);
    EXPECT_LT(fov - last, 0.2f);
    last = fov;
  }
  EXPECT_NEAR(last, 60.0f + s.extraFov, 0.01f);
  EXPECT_NEAR(feel.extraBehind(), s.extraBehind, 0.01f);
  // Falling down the side of a hill is no speed: only the ground's plane counts.
  CameraFeel falling;
  for (int i = 0; i < 60; ++i) falling.update(Vec3{0.0f, -5.0f, 0.0f}, 1.0f / 60.0f);
  EXPECT_FLOAT_EQ(falling.speedShare(), 0.0f);
}

// The largest shake over a drive of velocities, one per frame.
float strongestShake(const std::vector<Vec3>& velocities, float dt) {
  CameraFeel feel;
  float most = 0.0f;
  for (const Vec3& v : velocities) {
    feel.update(v, dt);
    most = std::max(most, feel.shakeStrength());
  }
  return most;
}

TEST(CameraFeel, ShakesOnAKnockButNotOnHardBrakingAndFadesSoon) {
  struct Case {
    const char* what;
    int fps;
    float from, to;  // m/s, over one frame
    bool shakes;
  };
  const Case cases[] = {
      {"emergency braking at 60 fps", 60, 15.0f, 15.0f - 10.0f / 60.0f, false},
      {"emergency braking at 30 fps", 30, 15.0f, 15.0f - 10.0f / 30.0f, false},
      {"into a wall at 60 fps", 60, 12.0f, 0.0f, true},
      {"into a wall at 30 fps", 30, 12.0f, 0.0f, true},
      {"a glancing knock sideways", 60, 0.0f, 3.0f, true},
  };
  for (const Case& c : cases) {
    const float dt = 1.0f / static_cast<float>(c.fps);
    std::vector<Vec3> v(10, Vec3{0.0f, 0.0f, c.from});
    v.push_back(c.shakes && c.from == 0.0f ? Vec3{c.to, 0.0f, 0.0f} : Vec3{0.0f, 0.0f, c.to});
    EXPECT_EQ(strongestShake(v, dt) > 0.0f, c.shakes) << c.what;
  }

  CameraFeel feel;
  for (int i = 0; i < 10; ++i) feel.update(Vec3{0.0f, 0.0f, 12.0f}, 1.0f / 60.0f);
  feel.update(Vec3{0.0f}, 1.0f / 60.0f);
  const float first = feel.shakeStrength();
  EXPECT_LE(first, feel.settings().shakeMost);
  EXPECT_GT(glm::length(feel.shakeOffset()), 0.0f);
  for (int i = 0; i < 60; ++i) feel.update(Vec3{0.0f}, 1.0f / 60.0f);
  EXPECT_LT(feel.shakeStrength(), first * 0.01f);  // gone within a second
}

TEST(CameraFeel, TheSameKnockShakesTheSameWayEveryTime) {
  const auto offsets = [] {
    CameraFeel feel;
    std::vector<Vec3> out;
    for (int i = 0; i < 5; ++i) feel.update(Vec3{0.0f, 0.0f, 10.0f}, 1.0f / 60.0f);
    for (int i = 0; i < 30; ++i) {
      feel.update(Vec3{0.0f}, 1.0f / 60.0f);
      out.push_back(feel.shakeOffset());
    }
    return out;
  };
  const std::vector<Vec3> a = offsets(), b = offsets();
  EXPECT_EQ(a, b);
  // And it moves: not one offset held.
  EXPECT_GT(glm::distance(a[1], a[4]), 1e-3f);
}

// ---- in the game camera ----------------------------------------------------------

// Stand-ins under the game's class names, with the fields the camera reads.
class FakeManager final : public Behaviour {
  FC_BEHAVIOUR(FakeManager)
 public:
  ObjectRef AracKonum;
  ObjectRef FpsKameraKonum;
};
const ClassInfo& FakeManager::staticClassInfo() {
  static const ClassInfo info = ClassBuilder<FakeManager>("GameManager")
                                    .field("AracKonum", &FakeManager::AracKonum)
                                    .field("FpsKameraKonum", &FakeManager::FpsKameraKonum)
                                    .build();
  return info;
}
class FakeDriver final : public Behaviour {
  FC_BEHAVIOUR(FakeDriver)
};
const ClassInfo& FakeDriver::staticClassInfo() {
  static const ClassInfo info = ClassBuilder<FakeDriver>("VehicleDriver").build();
  return info;
}

// A vehicle on an empty ground, driven by setting its velocity and moving
// it along, with the water panel and the nozzle camera of the water phase.
struct Drive {
  testing::TestContext ctx;
  GameObject& vehicle = ctx.object("vehicle");
  GameObject& anchor = ctx.object("AracKonum");
  GameObject& rig = ctx.object("FpsKameraKonum");
  GameObject& nozzle = ctx.object("Camera", &rig);
  GameObject& water = ctx.object("SuPanel");
  Rigidbody& body = vehicle.addComponent<Rigidbody>();
  GameCamera camera;
  frontend::SceneSnapshot scene;
  float z = 0.0f;

  Drive() {
    vehicle.addComponent<FakeDriver>();
    body.isKinematic = true;
    body.useGravity = false;
    auto& gm = ctx.object("GameManager").addComponent<FakeManager>();
    gm.AracKonum = anchor.ref();
    gm.FpsKameraKonum = rig.ref();
    water.addComponent<RectTransform>();
    water.setActive(false);
  }
  frontend::Camera frame(float speed) {
    z += speed / 60.0f;
    body.velocity = {0, 0, speed};
    vehicle.transform().setPosition({0, 0.5f, z});
    anchor.transform().setPosition({0, 0.5f, z});
    ctx.frames(1);
    frontend::takeSnapshot(ctx.engine(), scene);
    return camera(ctx.engine(), scene, 16.0f / 9.0f);
  }
};

TEST(GameCameraFeel, WiderAndFurtherBackAtSpeedShakenByAKnockStillAtTheNozzle) {
  Drive d;
  const frontend::Camera still = d.frame(0.0f);
  EXPECT_FLOAT_EQ(still.verticalFovDegrees, d.camera.rig().fovDegrees);
  frontend::Camera fast = still;
  for (int i = 0; i < 600; ++i) fast = d.frame(20.0f);
  EXPECT_GT(fast.verticalFovDegrees, still.verticalFovDegrees + 3.0f);
  EXPECT_LE(fast.verticalFovDegrees, still.verticalFovDegrees + d.camera.feel().settings().extraFov);
  // Further back than standing (trailing the vehicle too), but no more
  // than the follow's lag and the feel's extra distance on top.
  const float behind = d.z - fast.position.z;
  const float lag = 20.0f * 2.0f / (2.0f * d.camera.rig().easePerSecond);
  EXPECT_GT(behind, d.camera.rig().behind + lag + 0.5f);
  EXPECT_LT(behind, d.camera.rig().behind + lag + d.camera.feel().settings().extraBehind + 0.05f);

  // Into a wall: the look shakes, the place it looks from does not jump,
  // and within a second the shake is gone.
  const frontend::Camera knocked = d.frame(0.0f);
  EXPECT_GT(d.camera.feel().shakeStrength(), 0.1f);
  EXPECT_LT(glm::distance(knocked.position, fast.position), 0.6f);
  for (int i = 0; i < 60; ++i) d.frame(0.0f);
  EXPECT_LT(d.camera.feel().shakeStrength(), 0.01f);

  // The nozzle camera is the nozzle's own: no widening, no shake.
  d.nozzle.transform().setPosition({1, 2, 3});
  d.water.setActive(true);
  const frontend::Camera aimed = d.frame(0.0f);
  EXPECT_EQ(d.camera.mode(), CameraMode::Nozzle);
  EXPECT_EQ(aimed.position, (Vec3{1, 2, 3}));
  EXPECT_FLOAT_EQ(aimed.verticalFovDegrees, frontend::Camera{}.verticalFovDegrees);
}

}  // namespace
}  // namespace fc::app
