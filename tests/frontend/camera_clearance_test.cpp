// The chase camera keeping clear of what the frame draws: the sphere sweep
// against the city's kinds of shapes, the index of the standing ones, the
// moving ones and the emitters' particles, how far it gives way frame by
// frame, and the whole camera as a tree comes between it and the vehicle.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "app/camera_obstacles.h"
#include "app/game_camera.h"
#include "app/give_way.h"
#include "app/sphere_sweep.h"
#include "frontend/particle_sim.h"
#include "frontend/scene_snapshot.h"
#include "platform/class_info.h"
#include "platform/effects.h"
#include "platform/engine.h"
#include "platform/physics.h"
#include "platform/widgets.h"
#include "support/test_context.h"

namespace fc::app {
namespace {

// A drawn shape as the city places one: an object at `position` turned by
// `yaw` degrees, drawing `shape` at `size`.
struct Shape {
  MeshShape shape = MeshShape::Box;
  Vec3 position{0.0f};
  Vec3 size{1.0f};
  float yaw = 0.0f;
  bool isStatic = true;
};

GameObject& place(testing::TestContext& ctx, const Shape& s, GameObject* parent = nullptr) {
  GameObject& o = ctx.object("shape", parent);
  o.transform().setPosition(s.position);
  o.transform().setRotation(eulerDegrees(0.0f, s.yaw, 0.0f));
  auto& look = o.addComponent<MeshRenderer>();
  look.shape = s.shape;
  look.size = s.size;
  look.isStatic = s.isStatic;
  return o;
}

CameraObstacles obstaclesOf(Engine& engine, const GameObject* followed = nullptr) {
  CameraObstacles obstacles;
  obstacles.update(frontend::takeSnapshot(engine), followed);
  return obstacles;
}

// ---- the sweep against the city's shapes -----------------------------------

struct SweepCase {
  const char* name;
  Shape shape;
  Vec3 from, to;
  float free;  // metres the camera's sphere travels before it touches
};

void PrintTo(const SweepCase& c, std::ostream* os) { *os << c.name; }

class SweepStops : public ::testing::TestWithParam<SweepCase> {};

TEST_P(SweepStops, InFrontOfTheShapeByTheMargin) {
  const SweepCase& c = GetParam();
  testing::TestContext ctx;
  place(ctx, c.shape);
  const CameraObstacles obstacles = obstaclesOf(ctx.engine());
  const float margin = ChaseRig{}.margin;
  const float free = obstacles.sweep(c.from, c.to, margin) * glm::distance(c.from, c.to);
  EXPECT_NEAR(free, c.free, 0.02f) << c.name;
}

// Each way runs 9 m toward -z, as the camera's way back from above a vehicle
// facing +z; the margin is 0.5 m.
INSTANTIATE_TEST_SUITE_P(
    CityShapes, SweepStops,
    ::testing::Values(
        // A tree's trunk (0.4 m wide) 5 m back, met at its height.
        SweepCase{"trunk", {MeshShape::Cylinder, {0, 1.8f, -5}, {0.4f, 3.6f, 0.4f}}, {0, 2, 0}, {0, 2, -9}, 4.3f},
        // Its crown, a ball 3 m across, met head on and off centre: a ball
        // is passed closer at its side than its box would allow.
        SweepCase{"crown", {MeshShape::Sphere, {0, 4.5f, -6}, Vec3{3.0f}}, {0, 4.5f, 0}, {0, 4.5f, -9}, 4.0f},
        SweepCase{"crown off centre", {MeshShape::Sphere, {0, 4.5f, -6}, Vec3{3.0f}}, {1.2f, 4.5f, 0}, {1.2f, 4.5f, -9},
                  6.0f - std::sqrt(2.0f * 2.0f - 1.2f * 1.2f)},
        SweepCase{"crown beside the way", {MeshShape::Sphere, {3, 4.5f, -5}, Vec3{3.0f}}, {0, 4.5f, 0}, {0, 4.5f, -9},
                  9.0f},
        // A lamp post's pole and its lamp on top.
        SweepCase{"lamp post", {MeshShape::Cylinder, {0, 3, -4}, {0.18f, 6, 0.18f}}, {0, 3, 0}, {0, 3, -9}, 3.41f},
        SweepCase{"lamp", {MeshShape::Sphere, {0, 6, -4}, Vec3{0.5f}}, {0, 6, 0}, {0, 6, -9}, 3.25f},
        // A building's wall whose face is 5 m back, and one turned 45 degrees.
        SweepCase{"wall", {MeshShape::Box, {0, 5, -7}, {20, 10, 4}}, {0, 4.7f, 0}, {0, 4.7f, -9}, 4.5f},
        SweepCase{"turned wall", {MeshShape::Box, {0, 5, -6}, {20, 10, 1}, 45.0f}, {0, 4.7f, 0}, {0, 4.7f, -9},
                  6.0f - 2.0f * 0.5f * std::sqrt(2.0f)},
        // A parked car, drawn but not static.
        SweepCase{"parked car", {MeshShape::Box, {0, 0.75f, -6}, {2, 1.5f, 4.5f}, 0.0f, false}, {0, 1, 0}, {0, 1, -9},
                  3.25f},
        // A kerb lies below the knee: nothing the camera comes down to.
        SweepCase{"kerb", {MeshShape::Box, {0, 0.075f, -5}, {0.3f, 0.15f, 9}}, {0, 0.1f, 0}, {0, 0.1f, -9}, 9.0f}),
    [](const auto& info) {
      std::string n = info.param.name;
      std::replace(n.begin(), n.end(), ' ', '_');
      return n;
    });

TEST(SphereSweep, AWayThatStartsInsideAShapeIgnoresItButNotWhatIsBeyond) {
  const Obstacle crown = obstacleOf(MeshShape::Sphere, frontend::modelMatrix({0, 4.5f, 0}, Quat{1, 0, 0, 0}, Vec3{3}));
  const Obstacle wall = obstacleOf(MeshShape::Box, frontend::modelMatrix({0, 5, -7}, Quat{1, 0, 0, 0}, {20, 10, 4}));
  const Vec3 pivot{0, 4.7f, 0}, delta{0, 0, -9};
  EXPECT_FALSE(sweepSphere(crown, pivot, delta, 0.5f));
  ASSERT_TRUE(sweepSphere(wall, pivot, delta, 0.5f));
  EXPECT_NEAR(*sweepSphere(wall, pivot, delta, 0.5f) * 9.0f, 4.5f, 1e-3f);

  // Within the margin beside the wall: along it the way is free, into it
  // the camera cannot move at all.
  const Vec3 beside{0, 4.7f, -4.8f};
  EXPECT_FALSE(sweepSphere(wall, beside, {9, 0, 0}, 0.5f));
  ASSERT_TRUE(sweepSphere(wall, beside, {0, 0, -3}, 0.5f));
  EXPECT_EQ(*sweepSphere(wall, beside, {0, 0, -3}, 0.5f), 0.0f);
}

// ---- the index, the moving shapes and the emitters ---------------------------

TEST(CameraObstacles, TheGridFindsWhatASearchOfEveryShapeFinds) {
  // A few hundred shapes of every size and turn over a 240 m square, and
  // ways of every length and direction among them.
  testing::TestContext ctx;
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> across(-120.0f, 120.0f), up(0.0f, 12.0f), size(0.1f, 25.0f),
      turn(0.0f, 360.0f);
  const MeshShape kinds[] = {MeshShape::Box, MeshShape::Sphere, MeshShape::Cylinder, MeshShape::Cone};
  for (int i = 0; i < 400; ++i) {
    const float s = size(rng);
    const Vec3 dims = i % 2 ? Vec3{s} : Vec3{s, size(rng), size(rng) * 0.2f};
    place(ctx, {kinds[i % 4], {across(rng), up(rng), across(rng)}, dims, turn(rng), i % 5 != 0});
  }
  const frontend::SceneSnapshot scene = frontend::takeSnapshot(ctx.engine());
  CameraObstacles obstacles;
  obstacles.update(scene, nullptr);
  std::vector<Obstacle> all;
  for (const auto* list : {&scene.staticMeshes, &scene.dynamicMeshes})
    for (const frontend::MeshItem& item : *list)
      if (frontend::shapeBounds(item.model).max.y >= kKneeHeight) all.push_back(obstacleOf(item.shape, item.model));
  ASSERT_EQ(obstacles.standingCount() + obstacles.movingCount(), all.size());

  int blocked = 0;
  std::uniform_real_distribution<float> reach(-30.0f, 30.0f);
  for (int i = 0; i < 600; ++i) {
    const Vec3 from{across(rng), up(rng), across(rng)};
    const Vec3 to = from + Vec3{reach(rng), reach(rng) * 0.2f, reach(rng)};
    float expected = 1.0f;
    for (const Obstacle& o : all)
      if (const auto t = sweepSphere(o, from, to - from, 0.5f)) expected = std::min(expected, *t);
    EXPECT_FLOAT_EQ(obstacles.sweep(from, to, 0.5f), expected) << i;
    blocked += expected < 1.0f;
    bool clear = true;
    for (const Obstacle& o : all) clear = clear && !within(o, from, 0.5f);
    EXPECT_EQ(obstacles.clearAround(from, 0.5f), clear) << i;
  }
  EXPECT_GT(blocked, 100);  // the ways do meet shapes
}

TEST(CameraObstacles, TheStandingShapesAreIndexedOnlyWhenTheyChange) {
  testing::TestContext ctx;
  GameObject& wall = place(ctx, {MeshShape::Box, {0, 5, -7}, {20, 10, 4}});
  GameObject& car = place(ctx, {MeshShape::Box, {0, 0.75f, -6}, {2, 1.5f, 4.5f}, 0.0f, false});
  CameraObstacles obstacles;
  frontend::SceneSnapshot scene;
  for (int frame = 0; frame < 3; ++frame) {
    frontend::takeSnapshot(ctx.engine(), scene);
    obstacles.update(scene, nullptr);
  }
  EXPECT_EQ(obstacles.indexBuilds(), 1);
  // A moving car is where it is this frame, without a new index.
  car.transform().setPosition({0, 0.75f, -3});
  frontend::takeSnapshot(ctx.engine(), scene);
  obstacles.update(scene, nullptr);
  EXPECT_NEAR(obstacles.sweep({0, 1, 0}, {0, 1, -9}, 0.5f) * 9.0f, 0.25f, 0.02f);
  EXPECT_EQ(obstacles.indexBuilds(), 1);
  // The wall moved back: indexed again, and the way reaches it later.
  wall.transform().setPosition({0, 5, -8});
  frontend::takeSnapshot(ctx.engine(), scene);
  obstacles.update(scene, nullptr);
  EXPECT_EQ(obstacles.indexBuilds(), 2);
  EXPECT_NEAR(obstacles.sweep({0, 4.7f, 0}, {0, 4.7f, -9}, 0.5f) * 9.0f, 5.5f, 0.02f);
}

TEST(CameraObstacles, TheFollowedVehicleDoesNotBlockItsOwnCamera) {
  // A vehicle with a ladder reaching up into the camera's way back.
  testing::TestContext ctx;
  GameObject& vehicle = ctx.object("vehicle");
  place(ctx, {MeshShape::Box, {0, 4.7f, -6}, {0.8f, 0.3f, 4}, 0.0f, false}, &vehicle);
  const Vec3 pivot{0, 4.7f, 0}, back{0, 4.7f, -9};
  EXPECT_NEAR(obstaclesOf(ctx.engine(), nullptr).sweep(pivot, back, 0.5f) * 9.0f, 3.5f, 0.02f);
  EXPECT_EQ(obstaclesOf(ctx.engine(), &vehicle).sweep(pivot, back, 0.5f), 1.0f);
}

TEST(CameraObstacles, ATrunkTheVehicleDrivesThroughDoesNotHideItButOneBesideItDoes) {
  // Trees have no colliders: the vehicle's body (2.4 m wide, 8 m long) stands
  // in one trunk; another stands 3 m behind it, and a crown over the first.
  testing::TestContext ctx;
  place(ctx, {MeshShape::Cylinder, {0.5f, 1.8f, 1.0f}, {0.4f, 3.6f, 0.4f}});
  place(ctx, {MeshShape::Cylinder, {0.0f, 1.8f, -7.0f}, {0.4f, 3.6f, 0.4f}});
  place(ctx, {MeshShape::Sphere, {0.5f, 4.5f, 1.0f}, Vec3{3.0f}});
  CameraObstacles obstacles = obstaclesOf(ctx.engine());
  const Obstacle body = boxBetween({-1.2f, 0.25f, -4.0f}, {1.2f, 2.35f, 4.0f});
  const Vec3 onRoof{0.5f, 2.05f, 2.0f}, camera{0.5f, 2.05f, -3.0f}, past{0.0f, 3.0f, -10.0f};
  // Seen along the roof through the trunk it stands in, before and after.
  EXPECT_FALSE(obstacles.clearLine(onRoof, camera, 0.05f));
  obstacles.standsIn(body);
  EXPECT_EQ(obstacles.stoodInCount(), 1u);  // the trunk, not the crown over it nor the trunk behind
  EXPECT_TRUE(obstacles.clearLine(onRoof, camera, 0.05f));
  // The trunk behind, which it does not stand in, still hides it.
  EXPECT_FALSE(obstacles.clearLine(Vec3{0.0f, 2.05f, -3.7f}, past, 0.05f));
  // Driven on out of the trunk, the trunk counts again.
  obstacles.standsIn(boxBetween({-1.2f, 0.25f, 6.0f}, {1.2f, 2.35f, 14.0f}));
  EXPECT_EQ(obstacles.stoodInCount(), 0u);
  EXPECT_FALSE(obstacles.clearLine(onRoof, camera, 0.05f));
}

TEST(CameraObstacles, AFiresFlamesKeepTheCameraOutWhileTheyBurn) {
  // Flames rise from 4 m up on a wall 5 m behind; the camera's way passes
  // above their source, through the flames.
  testing::TestContext ctx;
  GameObject& flames = ctx.object("Flames");
  flames.transform().setPosition({0, 4.0f, -5});
  flames.transform().setRotation(eulerDegrees(-90.0f, 0.0f, 0.0f));
  auto& emitter = flames.addComponent<ParticleSystem>();
  emitter.startSpeed = 5.5f;
  emitter.lifetime = 0.6f;
  emitter.play();
  const Vec3 pivot{0, 5.0f, 0}, back{0, 5.0f, -9};
  const float free = obstaclesOf(ctx.engine()).sweep(pivot, back, 0.5f) * 9.0f;
  EXPECT_LT(free, 4.0f);
  EXPECT_GT(free, 2.0f);
  emitter.stop();
  EXPECT_EQ(obstaclesOf(ctx.engine()).sweep(pivot, back, 0.5f), 1.0f);
}

struct EmitterCase {
  const char* name;
  Vec3 eulerDegrees;
  float speed, lifetime;
};

void PrintTo(const EmitterCase& c, std::ostream* os) { *os << c.name; }

class ParticleReachHolds : public ::testing::TestWithParam<EmitterCase> {};

TEST_P(ParticleReachHolds, EveryParticleTheSimulationMoves) {
  const EmitterCase& c = GetParam();
  testing::TestContext ctx;
  GameObject& o = ctx.object("emitter");
  o.transform().setPosition({3, 2, -4});
  o.transform().setRotation(eulerDegrees(c.eulerDegrees));
  auto& ps = o.addComponent<ParticleSystem>();
  ps.startSpeed = c.speed;
  ps.lifetime = c.lifetime;
  ps.emissionRate = 200.0f;
  ps.play();
  const frontend::ParticleReach reach = frontend::particleReach(o.transform().position(), o.transform().forward(),
                                                                c.speed, c.lifetime);
  frontend::ParticleSim sim;
  size_t seen = 0;
  for (int frame = 0; frame < 120; ++frame) {
    sim.update(ctx.engine(), 1.0f / 60.0f);
    for (const frontend::Particle& p : sim.particles()) {
      ++seen;
      ASSERT_TRUE(glm::all(glm::greaterThanEqual(p.position, reach.min)) &&
                  glm::all(glm::lessThanEqual(p.position, reach.max)))
          << c.name << ": a particle at " << p.position.x << ", " << p.position.y << ", " << p.position.z;
    }
  }
  EXPECT_GT(seen, 1000u);
}

INSTANTIATE_TEST_SUITE_P(Emitters, ParticleReachHolds,
                         ::testing::Values(EmitterCase{"flame", {-90, 0, 0}, 5.5f, 0.6f},
                                           EmitterCase{"fountain", {-90, 0, 0}, 4.0f, 1.0f},
                                           EmitterCase{"sideways spray", {-20, 60, 0}, 8.0f, 1.2f},
                                           EmitterCase{"falling", {60, 0, 0}, 3.0f, 0.8f}),
                         [](const auto& info) {
                           std::string n = info.param.name;
                           std::replace(n.begin(), n.end(), ' ', '_');
                           return n;
                         });

// ---- giving way, frame by frame -----------------------------------------------

class GiveWayAtFrameRate : public ::testing::TestWithParam<float> {};

TEST_P(GiveWayAtFrameRate, ComesInFastNeverInOneJumpAndLetsGoSlowlyAfterAHold) {
  const float dt = 1.0f / GetParam();
  GiveWay way;
  const GiveWaySettings& s = way.settings();
  // Something steps 6 m into the way.
  float last = 0.0f, seconds = 0.0f;
  while (way.value() < 6.0f * 0.95f) {
    way.update(6.0f, dt);
    EXPECT_LE(way.value() - last, s.fastestGrow * dt + 1e-4f);
    EXPECT_GE(way.value(), last);
    last = way.value();
    seconds += dt;
    ASSERT_LT(seconds, 2.0f);
  }
  EXPECT_LT(seconds, 0.35f);
  for (int i = 0; i < 30; ++i) way.update(6.0f, dt);
  // It leaves: the camera holds, then goes back out no faster than allowed.
  const float held = way.value();
  float t = 0.0f;
  for (; t + dt < s.holdSeconds - 1e-4f; t += dt) way.update(0.0f, dt);
  EXPECT_FLOAT_EQ(way.value(), held);
  last = way.value();
  seconds = 0.0f;
  while (way.value() > 0.05f) {
    way.update(0.0f, dt);
    EXPECT_LE(last - way.value(), s.fastestShrink * dt + 1e-4f);
    EXPECT_LE(way.value(), last);
    last = way.value();
    seconds += dt;
    ASSERT_LT(seconds, 10.0f);
  }
  // Slowly: more than a second to give 6 m back.
  EXPECT_GT(seconds, 1.5f);
}

INSTANTIATE_TEST_SUITE_P(Rates, GiveWayAtFrameRate, ::testing::Values(30.0f, 60.0f, 144.0f));

TEST(GiveWay, ARowOfTreesDoesNotMakeItPump) {
  // A tree passes between every 0.6 s and is in the way for 0.15 s of it.
  GiveWay way;
  const float dt = 1.0f / 60.0f;
  float low = 1e9f, high = -1e9f;
  for (int frame = 0; frame < 6 * 60; ++frame) {
    const float phase = std::fmod(static_cast<float>(frame) * dt, 0.6f);
    way.update(phase < 0.15f ? 4.0f : 0.0f, dt);
    if (frame >= 3 * 60) {
      low = std::min(low, way.value());
      high = std::max(high, way.value());
    }
  }
  EXPECT_GT(low, 3.5f);
  EXPECT_LT(high - low, 0.5f);
}

struct SignedCase {
  const char* name;
  float from, wanted;
  bool urgent;
  bool fast;  // within a third of a second; otherwise it holds, then takes over a second
};

void PrintTo(const SignedCase& c, std::ostream* os) { *os << c.name; }

class GiveWayEitherSide : public ::testing::TestWithParam<SignedCase> {};

TEST_P(GiveWayEitherSide, LeavesRestFastAndComesBackSlowly) {
  const SignedCase& c = GetParam();
  const float dt = 1.0f / 60.0f;
  GiveWay way;
  way.place(c.from);
  float last = way.value(), seconds = 0.0f;
  const float gap = std::abs(c.wanted - c.from);
  while (std::abs(way.value() - c.wanted) > 0.05f * gap) {
    way.update(c.wanted, dt, c.urgent);
    const float step = way.value() - last;
    // Always toward what is wanted, never in one jump.
    EXPECT_GE(step * (c.wanted - c.from), -1e-6f);
    EXPECT_LE(std::abs(step), way.settings().fastestGrow * dt + 1e-4f);
    last = way.value();
    seconds += dt;
    ASSERT_LT(seconds, 10.0f);
  }
  if (c.fast)
    EXPECT_LT(seconds, 0.35f);
  else
    EXPECT_GT(seconds, way.settings().holdSeconds + 1.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, GiveWayEitherSide,
    ::testing::Values(SignedCase{"rise", 0.0f, 3.0f, false, true}, SignedCase{"drop", 0.0f, -2.3f, false, true},
                      SignedCase{"risen to dropped", 3.0f, -2.3f, false, true},
                      SignedCase{"dropped to risen", -2.3f, 1.5f, false, true},
                      SignedCase{"back down from a rise", 3.0f, 0.0f, false, false},
                      SignedCase{"back up from a drop", -2.3f, 0.0f, false, false},
                      SignedCase{"less pull where nothing is seen", 6.0f, 2.0f, true, true}),
    [](const auto& info) {
      std::string n = info.param.name;
      std::replace(n.begin(), n.end(), ' ', '_');
      return n;
    });

// ---- the whole camera ------------------------------------------------------------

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

// A vehicle 0.5 m above the ground (as the city's stand), facing +z, with
// its chase anchor, and a ladder raised into the camera's way back.
struct ChaseScene {
  testing::TestContext ctx;
  GameObject& vehicle = ctx.object("vehicle");
  GameObject& anchor = ctx.object("AracKonum");
  GameCamera camera;
  frontend::SceneSnapshot scene;

  ChaseScene() {
    vehicle.addComponent<FakeDriver>();
    place(ctx, {MeshShape::Box, {0, 4.2f, -6}, {0.8f, 0.3f, 4}, 0.0f, false}, &vehicle);
    ctx.object("GameManager").addComponent<FakeManager>().AracKonum = anchor.ref();
    moveTo({0, 0.5f, 0});
  }
  void moveTo(Vec3 p) {
    vehicle.transform().setPosition(p);
    anchor.transform().setPosition(p);
  }
  frontend::Camera frame() {
    ctx.frames(1);
    frontend::takeSnapshot(ctx.engine(), scene);
    return camera(ctx.engine(), scene, 16.0f / 9.0f);
  }
};

// What a player must see of the ChaseScene's vehicle standing at the origin:
// its top over the rear, the middle and the cab (its body about the anchor is
// 2.1 m high and 8 m long, 0.3 m inside its top and ends), and the road where
// the camera looks, ahead of it.
constexpr std::array<Vec3, 4> kVehicleSeen{Vec3{0, 2.05f, -3.7f}, Vec3{0, 2.05f, 0}, Vec3{0, 2.05f, 3.7f},
                                           Vec3{0, 1.9f, 3.0f}};

// The first point of kVehicleSeen that a shape drawn in `scene`, not the
// vehicle's own, hides from `eye`; -1 when all are seen.
int firstHidden(const frontend::SceneSnapshot& scene, const GameObject& vehicle, Vec3 eye) {
  for (size_t i = 0; i < kVehicleSeen.size(); ++i)
    for (const frontend::MeshItem& item : scene.staticMeshes) {
      const GameObject* o = item.object.get();
      if (o && o->parent() == &vehicle) continue;
      if (sweepSphere(obstacleOf(item.shape, item.model), kVehicleSeen[i], eye - kVehicleSeen[i], 0.0f))
        return static_cast<int>(i);
    }
  return -1;
}

TEST(ChaseCameraClearance, ComesInSmoothlyWhenATreeStepsBetweenAndGoesBackOutSlowly) {
  ChaseScene s;
  GameObject& crown = place(s.ctx, {MeshShape::Sphere, {0, 4.5f, -5.5f}, Vec3{3.0f}});
  crown.setActive(false);
  const Vec3 ideal = s.frame().position;
  EXPECT_NEAR(ideal.z, -9.0f, 1e-3f);  // the vehicle's own ladder does not pull it in
  EXPECT_EQ(s.camera.pull(), 0.0f);

  crown.setActive(true);
  Vec3 last = ideal;
  for (int frame = 0; frame < 60; ++frame) {
    const Vec3 p = s.frame().position;
    EXPECT_LE(glm::distance(p, last), 0.5f + 1e-3f) << frame;  // no jump, at 60 frames a second
    last = p;
  }
  // In front of the crown, clear of it by about the margin.
  EXPECT_NEAR(last.z, -5.5f + 1.5f + 0.5f, 0.05f);

  crown.setActive(false);
  for (int frame = 0; frame < 30; ++frame) EXPECT_EQ(s.frame().position, last) << "held, frame " << frame;
  float slowest = 0.0f;
  for (int frame = 0; frame < 600 && glm::distance(last, ideal) > 0.01f; ++frame) {
    const Vec3 p = s.frame().position;
    slowest = std::max(slowest, glm::distance(p, last));
    EXPECT_LE(p.z, last.z + 1e-4f);  // only ever back out
    last = p;
  }
  EXPECT_LE(slowest, s.camera.rig().margin);  // well under a metre a frame
  EXPECT_NEAR(last.z, ideal.z, 0.02f);
}

TEST(ChaseCameraClearance, KeepsOutOfACrownTheVehicleDrivesUnderAndTheVehicleInSight) {
  // The vehicle drives at 10 m/s under a tree whose crown (3 m to 6 m up)
  // takes in the point the camera hangs from. Risen over the crown, the
  // camera would look down through it at the vehicle under it: it comes
  // down under it instead, close behind the roof, and goes back up after.
  ChaseScene s;
  const Vec3 centre{0, 4.5f, 0};
  const float radius = 1.5f;
  place(s.ctx, {MeshShape::Sphere, centre, Vec3{2.0f * radius}});
  auto& body = s.vehicle.addComponent<Rigidbody>();
  body.isKinematic = true;
  body.useGravity = false;
  const auto throughCrown = [&](Vec3 a, Vec3 b) {
    const Vec3 d = b - a;
    const float t = std::clamp(glm::dot(centre - a, d) / glm::dot(d, d), 0.0f, 1.0f);
    return glm::distance(a + d * t, centre) < radius;
  };
  float lowest = 0.0f;
  Vec3 last{0.0f};
  for (int frame = 0; frame <= 240; ++frame) {
    const Vec3 at{0, 0.5f, -20.0f + 10.0f * static_cast<float>(frame) / 60.0f};
    s.moveTo(at);
    body.velocity = {0, 0, 10.0f};
    const Vec3 p = s.frame().position;
    EXPECT_GT(glm::distance(p, centre), radius) << "inside the crown at frame " << frame;
    for (const Vec3& seen : kVehicleSeen)
      EXPECT_FALSE(throughCrown(p, at + seen - Vec3{0, 0.5f, 0})) << "the crown hides the vehicle at frame " << frame;
    // Relative to the vehicle, no jump: at 60 frames a second, about half a
    // metre a frame at most (pulled in and lowered together).
    if (frame > 0) {
      EXPECT_LT(glm::distance(p - at, last), 0.6f) << frame;
    }
    last = p - at;
    lowest = std::min(lowest, s.camera.lift());
  }
  EXPECT_LT(lowest, -1.5f);  // came down under the crown
  EXPECT_GT(s.camera.lift(), -0.5f);  // and back up once past it
}

// ---- keeping the vehicle in sight -------------------------------------------------

struct SightCase {
  const char* name;
  std::vector<Shape> shapes;  // all clear of the camera's own way back by more than the margin
};

void PrintTo(const SightCase& c, std::ostream* os) { *os << c.name; }

class SightOfTheVehicle : public ::testing::TestWithParam<SightCase> {};

TEST_P(SightOfTheVehicle, IsKeptPastWhatComesBetweenWithoutAJump) {
  ChaseScene s;
  for (int frame = 0; frame < 30; ++frame) s.frame();
  const Vec3 ideal = s.frame().position;
  EXPECT_NEAR(ideal.z, -9.0f, 1e-3f);
  std::vector<GameObject*> placed;
  for (const Shape& shape : GetParam().shapes) placed.push_back(&place(s.ctx, shape));
  s.ctx.frames(1);
  frontend::takeSnapshot(s.ctx.engine(), s.scene);
  // From where the camera stood, the shape hides the vehicle.
  ASSERT_GE(firstHidden(s.scene, s.vehicle, ideal), 0);

  Vec3 last = ideal;
  for (int frame = 0; frame < 90; ++frame) {
    const Vec3 p = s.frame().position;
    EXPECT_LE(glm::distance(p, last), 0.5f + 1e-3f) << "a jump at frame " << frame;  // at 60 frames a second
    last = p;
  }
  EXPECT_EQ(firstHidden(s.scene, s.vehicle, last), -1)
      << "camera at (" << last.x << ", " << last.y << ", " << last.z << ")";
  for (const GameObject* o : placed)
    for (const frontend::MeshItem& item : s.scene.staticMeshes)
      if (item.object.get() == o) {
        EXPECT_FALSE(within(obstacleOf(item.shape, item.model), last, s.camera.rig().margin - 0.05f));
      }
  // Still behind the vehicle, looking at it, not swung off to a side.
  EXPECT_LT(last.z, -2.0f);
  EXPECT_NEAR(last.x, 0.0f, 0.05f);

  // Gone again: the camera eases back to where it stood, never jumping.
  for (GameObject* o : placed) o->setActive(false);
  for (int frame = 0; frame < 900 && glm::distance(last, ideal) > 0.02f; ++frame) {
    const Vec3 p = s.frame().position;
    EXPECT_LE(glm::distance(p, last), s.camera.rig().margin) << frame;
    last = p;
  }
  EXPECT_LT(glm::distance(last, ideal), 0.02f);
}

INSTANTIATE_TEST_SUITE_P(
    Between, SightOfTheVehicle,
    ::testing::Values(
        // A lamp's head on its arm over the lane, its pole on the pavement.
        SightCase{"lamp head",
                  {{MeshShape::Box, {0.3f, 3.2f, -6.0f}, {0.7f, 0.25f, 0.4f}},
                   {MeshShape::Cylinder, {1.6f, 1.6f, -6.0f}, {0.15f, 3.2f, 0.15f}}}},
        // A small tree's crown behind the vehicle, low over the lane.
        SightCase{"crown",
                  {{MeshShape::Sphere, {0.0f, 3.0f, -5.5f}, Vec3{2.0f}},
                   {MeshShape::Cylinder, {0.0f, 1.0f, -5.5f}, {0.3f, 2.0f, 0.3f}}}},
        // A sign board across the lane, facing the camera.
        SightCase{"sign board", {{MeshShape::Box, {0.0f, 3.0f, -6.5f}, {2.0f, 1.0f, 0.1f}}}}),
    [](const auto& info) {
      std::string n = info.param.name;
      std::replace(n.begin(), n.end(), ' ', '_');
      return n;
    });

struct AheadCase {
  const char* name;
  Shape shape;
  bool rises;
};

void PrintTo(const AheadCase& c, std::ostream* os) { *os << c.name; }

class WhatStandsAhead : public ::testing::TestWithParam<AheadCase> {};

TEST_P(WhatStandsAhead, LiftsTheRigOnlyForWhatThePointWouldPassInto) {
  // The vehicle stands; ahead of the point above it is a crown, a canopy,
  // a wall it has driven up to or a lamp post.
  ChaseScene s;
  place(s.ctx, GetParam().shape);
  for (int frame = 0; frame < 60; ++frame) s.frame();
  EXPECT_EQ(s.camera.lift() > 1.0f, GetParam().rises) << s.camera.lift();
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, WhatStandsAhead,
    ::testing::Values(AheadCase{"crown", {MeshShape::Sphere, {0, 4.5f, 4.5f}, Vec3{3.0f}}, true},
                      // A fuel station's canopy, 0.55 m above that point: it drives under.
                      AheadCase{"canopy", {MeshShape::Box, {0, 5.5f, 6.0f}, {10, 0.5f, 16}}, false},
                      AheadCase{"wall", {MeshShape::Box, {0, 5, 9}, {20, 10, 10}}, false},
                      AheadCase{"lamp post", {MeshShape::Cylinder, {0, 3, 4.2f}, {0.18f, 6, 0.18f}}, false}),
    [](const auto& info) {
      std::string n = info.param.name;
      std::replace(n.begin(), n.end(), ' ', '_');
      return n;
    });

}  // namespace
}  // namespace fc::app
