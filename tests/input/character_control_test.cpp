// Walking on foot: the body stops at what stands in its way and slides along
// it, never passes through a wall or a vehicle however long the frame, steps
// onto low ledges, falls onto the floor, and turns its view within limits.
#include "input/character_control.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/bullet_physics.h"
#include "platform/engine.h"
#include "platform/physics.h"
#include "support/test_context.h"

namespace fc::testing {
namespace {

EngineSettings atFps(double fps) {
  EngineSettings s;
  s.frameTime = 1.0 / fps;
  return s;
}

// A floor, and room for boxes on it; the walker starts at the origin facing +z.
class Walker {
 public:
  explicit Walker(double fps = 60.0) : ctx(atFps(fps)) {
    ctx.engine().setPhysics(std::make_unique<BulletPhysics>());
    box("Floor", {0, -0.5f, 0}, {60, 1, 60});
    ctx.frames(3);  // physics has taken the floor in
    GameObject& body = ctx.object("Walker");
    walker = &body.addComponent<CharacterControl>();
    walker->Kamera = refOf(ctx.object("Eye", &body).transform());
    walker->placeAt({0, 0, 0}, 0.0f);
  }

  GameObject& box(std::string name, Vec3 centre, Vec3 size) {
    GameObject& o = ctx.object(std::move(name));
    o.transform().setPosition(centre);
    o.addComponent<BoxCollider>().size = size;
    return o;
  }
  Input& input() { return ctx.engine().input(); }
  Vec3 feet() const { return walker->transform().position(); }

  TestContext ctx;
  CharacterControl* walker = nullptr;
};

TEST(CharacterControl, WalksAndRunsAtItsPaces) {
  struct Case {
    bool run;
    float metresPerSecond;
  };
  for (const Case c : {Case{false, 1.6f}, Case{true, 4.0f}}) {
    Walker w;
    w.ctx.frames(10);  // settled on the floor
    const Vec3 from = w.feet();
    if (c.run) w.input().pressButton("Run");
    w.input().setAxis("Vertical", 1.0f);
    w.ctx.simulate(2.0);
    EXPECT_NEAR(w.feet().z - from.z, 2.0f * c.metresPerSecond, 0.1f) << (c.run ? "running" : "walking");
    EXPECT_NEAR(w.feet().x, 0.0f, 1e-3f);
    EXPECT_NEAR(w.feet().y, 0.0f, 0.02f) << "keeps to the floor";
  }
}

TEST(CharacterControl, WalksWhereItFaces) {
  Walker w;
  w.walker->placeAt({0, 0, 0}, 90.0f);  // facing +x
  w.input().setAxis("Vertical", 1.0f);
  w.input().setAxis("Horizontal", 1.0f);  // and stepping to its right, -z; never faster than walking
  w.ctx.simulate(1.0);
  EXPECT_NEAR(w.feet().x, 1.6f / std::sqrt(2.0f), 0.06f);
  EXPECT_NEAR(w.feet().z, -1.6f / std::sqrt(2.0f), 0.06f);
}

// A wall across the way at z = 2 (its face), walked into head on and at 45 degrees.
TEST(CharacterControl, StopsAtAWallAndSlidesAlongIt) {
  struct Case {
    const char* name;
    float horizontal;
    float minX, maxX;
  };
  for (const Case c : {Case{"head on", 0.0f, -0.01f, 0.01f}, Case{"at an angle", 1.0f, 2.5f, 4.0f}}) {
    Walker w;
    w.box("Wall", {0, 1.5f, 2.2f}, {20, 3, 0.4f});
    w.input().setAxis("Vertical", 1.0f);
    w.input().setAxis("Horizontal", c.horizontal);
    w.ctx.simulate(3.0);
    const float touching = 2.0f - w.walker->Radius;
    EXPECT_LE(w.feet().z, touching + 1e-3f) << c.name;
    EXPECT_GE(w.feet().z, touching - 0.05f) << c.name << ": stands against it";
    EXPECT_GE(w.feet().x, c.minX) << c.name;
    EXPECT_LE(w.feet().x, c.maxX) << c.name;
  }
}

TEST(CharacterControl, BackingAwayFromAWallItTouchesIsFree) {
  Walker w;
  w.box("Wall", {0, 1.5f, 2.2f}, {20, 3, 0.4f});
  w.input().setAxis("Vertical", 1.0f);
  w.ctx.simulate(2.0);
  w.input().setAxis("Vertical", -1.0f);
  w.ctx.simulate(1.0);
  EXPECT_NEAR(w.feet().z, 2.0f - w.walker->Radius - 1.6f, 0.1f);
}

// Running at a fire engine (a solid box) and at a wall thinner than one
// frame's stride at 30 fps: at every frame rate the body ends in front of
// them and never overlaps them on the way.
TEST(CharacterControl, NeverPassesThroughAnEngineOrAThinWallAtAnyFrameRate) {
  struct Obstacle {
    const char* name;
    Vec3 centre, size;
  };
  for (const double fps : {30.0, 60.0, 144.0})
    for (const Obstacle o : {Obstacle{"engine", {0, 1.5f, 6.0f}, {2.5f, 3.0f, 8.0f}},
                             Obstacle{"thin wall", {0, 1.5f, 2.05f}, {6.0f, 3.0f, 0.1f}}}) {
      Walker w(fps);
      w.box(o.name, o.centre, o.size);
      w.input().pressButton("Run");
      w.input().setAxis("Vertical", 1.0f);
      const float face = o.centre.z - o.size.z / 2;
      float furthest = -1.0f;
      for (int f = 0; f < static_cast<int>(fps * 3); ++f) {
        w.ctx.frames(1);
        furthest = std::max(furthest, w.feet().z + w.walker->Radius);
      }
      EXPECT_LE(furthest, face + 1e-3f) << o.name << " at " << fps << " fps";
      EXPECT_GE(furthest, face - 0.05f) << o.name << " at " << fps << " fps: ran up to it";
    }
}

// A ledge ahead at z = 1.5: low ones are stepped onto, high ones stop the walker.
TEST(CharacterControl, StepsOntoLowLedgesOnly) {
  struct Case {
    float height;
    bool onTop;
  };
  for (const Case c : {Case{0.1f, true}, Case{0.3f, true}, Case{0.6f, false}}) {
    Walker w;
    w.box("Ledge", {0, c.height / 2, 4.0f}, {4, c.height, 5});
    w.input().setAxis("Vertical", 1.0f);
    w.ctx.simulate(2.5);
    if (c.onTop) {
      EXPECT_NEAR(w.feet().y, c.height, 0.03f) << "ledge " << c.height;
      EXPECT_GT(w.feet().z, 2.0f) << "ledge " << c.height;
    } else {
      EXPECT_NEAR(w.feet().y, 0.0f, 0.03f) << "ledge " << c.height;
      EXPECT_LE(w.feet().z, 1.5f - w.walker->Radius + 1e-3f) << "ledge " << c.height;
    }
  }
}

TEST(CharacterControl, FallsOntoTheFloorAndWalksOffALedgeDownToIt) {
  Walker w;
  w.walker->placeAt({0, 2, 0}, 0.0f);
  w.ctx.simulate(1.0);
  EXPECT_NEAR(w.feet().y, 0.0f, 0.02f);
  EXPECT_TRUE(w.walker->Grounded);

  // Off a table top 1 m high: down to the floor beyond it, not floating on.
  Walker off;
  off.box("Table", {0, 0.5f, 0}, {3, 1, 3});
  off.walker->placeAt({0, 1, 0}, 0.0f);
  off.input().setAxis("Vertical", 1.0f);
  off.ctx.simulate(2.0);
  EXPECT_GT(off.feet().z, 1.5f + off.walker->Radius);
  EXPECT_NEAR(off.feet().y, 0.0f, 0.02f);
}

// Looking: yaw without limit, pitch within ±80 degrees, from the gamepad's
// stick and from the mouse while it is captured.
TEST(CharacterControl, TurnsTheViewWithPitchClampedAndYawUnlimited) {
  struct Case {
    const char* axis;
    float value;
    float yaw, pitch;
  };
  // Two seconds at 120 degrees per second.
  for (const Case c : {Case{"Look X", 1.0f, 240.0f, 0.0f}, Case{"Look X", -1.0f, -240.0f, 0.0f},
                       Case{"Look Y", 1.0f, 0.0f, -80.0f}, Case{"Look Y", -1.0f, 0.0f, 80.0f}}) {
    Walker w;
    w.input().setAxis(c.axis, c.value);
    w.ctx.simulate(2.0);
    EXPECT_NEAR(w.walker->Yaw, c.yaw, 3.0f) << c.axis << " " << c.value;
    EXPECT_NEAR(w.walker->Pitch, c.pitch, 1e-4f) << c.axis << " " << c.value;
    const Vec3 look = w.walker->Kamera->rotation() * kForward;
    EXPECT_NEAR(glm::degrees(std::asin(-look.y)), c.pitch, 0.01f) << "the eye camera looks that way";
  }
}

TEST(CharacterControl, TheMouseTurnsOnlyWhileCaptured) {
  Walker w;
  w.input().setAxis("Mouse X", 10.0f);
  w.ctx.frames(1);
  EXPECT_EQ(w.walker->Yaw, 0.0f);
  w.input().setPointerCaptured(true);
  w.input().setAxis("Mouse X", 10.0f);
  w.input().setAxis("Mouse Y", -100.0f);  // far down: clamped
  w.ctx.frames(1);
  EXPECT_NEAR(w.walker->Yaw, 10.0f * w.walker->MouseDegrees, 1e-4f);
  EXPECT_NEAR(w.walker->Pitch, 80.0f, 1e-4f);
  // Reversing at the limit turns back at once: nothing built up beyond it.
  w.input().setAxis("Mouse Y", 2.0f);
  w.ctx.frames(1);
  EXPECT_NEAR(w.walker->Pitch, 80.0f - 2.0f * w.walker->MouseDegrees, 1e-4f);
}

TEST(CharacterControl, StandsStillWhileTheGameIsPaused) {
  Walker w;
  w.ctx.frames(5);
  const Vec3 before = w.feet();
  w.ctx.engine().setTimeScale(0.0f);
  w.input().setAxis("Vertical", 1.0f);
  w.input().setAxis("Look X", 1.0f);
  w.ctx.simulate(1.0);
  EXPECT_EQ(w.feet(), before);
  EXPECT_EQ(w.walker->Yaw, 0.0f);
}

}  // namespace
}  // namespace fc::testing
