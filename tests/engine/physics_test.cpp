// Bullet physics behind the engine: trigger enter, stay and leave from real
// overlaps, forces and gravity on rigid bodies, frozen bodies, solid contacts
// and repeatable results.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/bullet_physics.h"
#include "platform/engine.h"
#include "platform/physics.h"
#include "support/test_context.h"

namespace fc {
namespace {

// Writes down the trigger reports its object receives.
class TriggerLog final : public Behaviour {
  FC_BEHAVIOUR(TriggerLog)
 public:
  std::vector<std::string> events;
  int stays = 0;

  void onTriggerEnter(Collider& other) override { events.push_back("enter:" + other.gameObject().name()); }
  void onTriggerStay(Collider&) override {
    if (events.empty() || events.back() != "stay") events.push_back("stay");
    ++stays;
  }
  void onTriggerExit(Collider& other) override { events.push_back("exit:" + other.gameObject().name()); }
};

const ClassInfo& TriggerLog::staticClassInfo() {
  static const ClassInfo info = ClassBuilder<TriggerLog>("TriggerLog").field("stays", &TriggerLog::stays).build();
  return info;
}

class PhysicsTest : public ::testing::Test {
 protected:
  PhysicsTest() { ctx.engine().setPhysics(std::make_unique<BulletPhysics>()); }

  // A trigger box of 2 m on each side at the origin, with a report log.
  TriggerLog& triggerBox() {
    GameObject& g = ctx.object("zone");
    auto& box = g.addComponent<BoxCollider>();
    box.size = Vec3{2.0f};
    box.isTrigger = true;
    return g.addComponent<TriggerLog>();
  }
  GameObject& sphere(std::string name, Vec3 at, bool withBody) {
    GameObject& g = ctx.object(std::move(name));
    g.transform().setPosition(at);
    g.addComponent<SphereCollider>().radius = 0.25f;
    if (withBody) g.addComponent<Rigidbody>();
    return g;
  }
  // One frame of exactly one fixed step.
  void step(int n = 1) {
    for (int i = 0; i < n; ++i) ctx.engine().frame(0.02);
  }

  testing::TestContext ctx;
};

TEST_F(PhysicsTest, SphereFallingThroughATriggerEntersStaysAndLeaves) {
  TriggerLog& zone = triggerBox();
  GameObject& ball = sphere("ball", {0.0f, 3.0f, 0.0f}, true);
  step(20);  // 0.4 s: about 0.8 m down, still above the zone
  EXPECT_TRUE(zone.events.empty());
  step(150);  // through the zone and out below it
  EXPECT_EQ(zone.events, (std::vector<std::string>{"enter:ball", "stay", "exit:ball"}));
  EXPECT_GT(zone.stays, 3);
  EXPECT_LT(ball.transform().position().y, -1.25f);
}

struct SwitchOff {
  const char* name;
  void (*apply)(GameObject& inside, bool on);
};

class TriggerSwitchOff : public PhysicsTest, public ::testing::WithParamInterface<SwitchOff> {};

// A collider switched off inside a trigger ends the overlap without a report;
// switched on again it enters anew.
TEST_P(TriggerSwitchOff, ReportsNoMoreStaysAndEntersAgainWhenBack) {
  TriggerLog& zone = triggerBox();
  GameObject& ball = sphere("ball", {0.0f, 0.0f, 0.0f}, false);  // moved by its transform only
  step(5);
  ASSERT_EQ(zone.events, (std::vector<std::string>{"enter:ball", "stay"}));
  GetParam().apply(ball, false);
  const int stays = zone.stays;
  step(10);
  EXPECT_EQ(zone.stays, stays);
  EXPECT_EQ(zone.events.size(), 2u);  // no leave either
  GetParam().apply(ball, true);
  step(2);
  EXPECT_EQ(zone.events, (std::vector<std::string>{"enter:ball", "stay", "enter:ball", "stay"}));
}

INSTANTIATE_TEST_SUITE_P(
    Ways, TriggerSwitchOff,
    ::testing::Values(SwitchOff{"ColliderDisabled", [](GameObject& g, bool on) { g.getComponent<Collider>()->setEnabled(on); }},
                      SwitchOff{"ObjectDeactivated", [](GameObject& g, bool on) { g.setActive(on); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, CollidersWithoutBodiesOverlapWhenTheirTransformsMeet) {
  TriggerLog& zone = triggerBox();
  GameObject& ball = sphere("ball", {5.0f, 0.0f, 0.0f}, false);
  step(3);
  EXPECT_TRUE(zone.events.empty());
  ball.transform().setPosition({1.1f, 0.0f, 0.0f});  // the sphere reaches 0.15 into the box
  step(1);
  ball.transform().setPosition({1.3f, 0.0f, 0.0f});  // 0.05 clear of it
  step(1);
  EXPECT_EQ(zone.events, (std::vector<std::string>{"enter:ball", "exit:ball"}));
}

// Colliders that physics does not move keep overlapping while they stand
// still, however long: a stay every step. Moved away they leave; moved back
// (the trigger or the other one) they enter again.
struct StillMover {
  const char* name;
  bool moveTheTrigger;
};

void PrintTo(const StillMover& m, std::ostream* os) { *os << m.name; }

class StandingOverlap : public PhysicsTest, public ::testing::WithParamInterface<StillMover> {};

TEST_P(StandingOverlap, StaysEveryStepAndFollowsAMove) {
  TriggerLog& zone = triggerBox();
  GameObject& block = ctx.object("block");
  block.addComponent<BoxCollider>().size = Vec3{0.5f};
  block.transform().setPosition({0.9f, 0.0f, 0.0f});  // 0.35 into the zone
  step(200);
  EXPECT_EQ(zone.events, (std::vector<std::string>{"enter:block", "stay"}));
  EXPECT_EQ(zone.stays, 199);
  Transform& moved = GetParam().moveTheTrigger ? zone.transform() : block.transform();
  const Vec3 home = moved.position();
  moved.setPosition(home + Vec3{0.0f, 0.0f, GetParam().moveTheTrigger ? 3.0f : -3.0f});
  step(50);
  EXPECT_EQ(zone.events.back(), "exit:block");
  EXPECT_EQ(zone.stays, 199);
  moved.setPosition(home);
  step(1);
  EXPECT_EQ(zone.events.back(), "enter:block");
  EXPECT_EQ(zone.events.size(), 4u);
}

INSTANTIATE_TEST_SUITE_P(Movers, StandingOverlap,
                         ::testing::Values(StillMover{"TriggerMoved", true}, StillMover{"OtherMoved", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A collider that physics does not move, standing still for a long time,
// is found where it is as soon as it moves by way of its parents: a parent
// moved, turned or scaled, or the collider put under another parent.
struct Holders {
  GameObject &grand, &parent, &ball, &other;
};

struct ParentMove {
  const char* name;
  Vec3 parentAt, ballOffset;  // where the ball's parent stands, the ball relative to it
  void (*apply)(Holders& h);
};

void PrintTo(const ParentMove& m, std::ostream* os) { *os << m.name; }

class MovedThroughItsParents : public PhysicsTest, public ::testing::WithParamInterface<ParentMove> {};

TEST_P(MovedThroughItsParents, EntersTheTriggerAtTheNextStep) {
  TriggerLog& zone = triggerBox();
  GameObject& grand = ctx.object("grand");
  GameObject& parent = ctx.object("parent", &grand);
  parent.transform().setLocalPosition(GetParam().parentAt);
  GameObject& ball = sphere("ball", Vec3{0.0f}, false);
  ball.setParent(&parent);
  ball.transform().setLocalPosition(GetParam().ballOffset);
  // At x 1.6 the ball of 0.25 m stays 0.35 m clear of the zone's face.
  ASSERT_NEAR(ball.transform().position().x, 1.6f, 1e-5f);
  Holders h{grand, parent, ball, ctx.object("other")};
  step(100);
  ASSERT_TRUE(zone.events.empty());
  GetParam().apply(h);
  step(1);
  EXPECT_EQ(zone.events, (std::vector<std::string>{"enter:ball"}));
}

INSTANTIATE_TEST_SUITE_P(
    Moves, MovedThroughItsParents,
    ::testing::Values(
        ParentMove{"GrandparentMoved", {1.6f, 0.0f, 0.0f}, Vec3{0.0f},
                   [](Holders& h) { h.grand.transform().setPosition({-1.0f, 0.0f, 0.0f}); }},
        // Turned a quarter, the parent swings the ball from beside the zone into it.
        ParentMove{"ParentTurned", {1.6f, 0.0f, -0.8f}, {0.0f, 0.0f, 0.8f},
                   [](Holders& h) { h.parent.transform().setLocalEulerDegrees({0.0f, -90.0f, 0.0f}); }},
        // Scaled by 3, the ball reaches 0.75 m round where it stands.
        ParentMove{"ParentScaled", {1.6f, 0.0f, 0.0f}, Vec3{0.0f},
                   [](Holders& h) { h.parent.transform().setLocalScale(Vec3{3.0f}); }},
        ParentMove{"PutUnderAnotherParent", {1.6f, 0.0f, 0.0f}, Vec3{0.0f},
                   [](Holders& h) { h.ball.setParent(&h.other); }}),
    [](const auto& info) { return std::string(info.param.name); });

// A ray finds a static collider where it stands now, also when it is moved
// after standing still for a long time: into the ray's way, along it, out.
TEST_F(PhysicsTest, RaysFindAStaticColliderWhereItWasMoved) {
  auto* physics = new BulletPhysics();
  ctx.engine().setPhysics(std::unique_ptr<PhysicsBackend>(physics));
  GameObject& wall = ctx.object("wall");
  wall.addComponent<BoxCollider>().size = Vec3{1.0f, 4.0f, 4.0f};
  wall.transform().setPosition({0.0f, -20.0f, 0.0f});
  step(100);
  const Vec3 from{-10.0f, 10.0f, 0.0f}, to{10.0f, 10.0f, 0.0f};
  EXPECT_FALSE(physics->raycast(from, to));
  struct Place {
    Vec3 at;
    std::optional<float> hitX;
  };
  for (const Place& p : {Place{{5.0f, 10.0f, 0.0f}, 4.5f}, Place{{-3.0f, 10.0f, 0.0f}, -3.5f},
                         Place{{-3.0f, 30.0f, 0.0f}, std::nullopt}}) {
    wall.transform().setPosition(p.at);
    step(1);
    const auto hit = physics->raycast(from, to);
    ASSERT_EQ(hit.has_value(), p.hitX.has_value()) << "wall at x " << p.at.x << ", y " << p.at.y;
    if (hit) {
      EXPECT_NEAR(hit->point.x, *p.hitX, 1e-4f);
    }
    step(30);
  }
}

struct ForceCase {
  float mass;
  float force;
  float expectedVelocity;  // force * 0.02 / mass
};

class ForceMode : public PhysicsTest, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(ForceMode, ForceChangesVelocityByForceTimesStepOverMassOnce) {
  const ForceCase& c = GetParam();
  GameObject& g = sphere("body", {0.0f, 10.0f, 0.0f}, true);
  auto& rb = *g.getComponent<Rigidbody>();
  rb.mass = c.mass;
  rb.useGravity = false;
  step(1);
  rb.addForce({c.force, 0.0f, 0.0f});
  step(1);
  EXPECT_NEAR(rb.velocity.x, c.expectedVelocity, 1e-3f * std::abs(c.expectedVelocity));
  EXPECT_FLOAT_EQ(rb.velocity.y, 0.0f);
  step(10);  // the force acted over one step only
  EXPECT_NEAR(rb.velocity.x, c.expectedVelocity, 1e-3f * std::abs(c.expectedVelocity));
  EXPECT_NEAR(g.transform().position().x, c.expectedVelocity * 0.02f * 11, 1e-3f * std::abs(c.expectedVelocity));
}

INSTANTIATE_TEST_SUITE_P(Masses, ForceMode,
                         ::testing::Values(ForceCase{1.0f, 1000.0f, 20.0f}, ForceCase{2.0f, 1000.0f, 10.0f},
                                           ForceCase{50.0f, 1000.0f, 0.4f}, ForceCase{4.0f, -200.0f, -1.0f}));

TEST_F(PhysicsTest, GravityPullsRigidBodiesOnly) {
  GameObject& falling = sphere("falling", {0.0f, 100.0f, 0.0f}, true);
  GameObject& floating = sphere("floating", {5.0f, 100.0f, 0.0f}, true);
  floating.getComponent<Rigidbody>()->useGravity = false;
  GameObject& still = sphere("still", {10.0f, 100.0f, 0.0f}, false);
  step(50);  // one second
  EXPECT_NEAR(falling.getComponent<Rigidbody>()->velocity.y, -9.81f, 1e-3f);
  EXPECT_NEAR(falling.transform().position().y, 100.0f - 0.5f * 9.81f * 1.02f, 1e-2f);  // semi-implicit Euler
  EXPECT_FLOAT_EQ(floating.transform().position().y, 100.0f);
  EXPECT_FLOAT_EQ(still.transform().position().y, 100.0f);
}

TEST_F(PhysicsTest, FreezeAllHoldsABodyStillUnderGravityAndForce) {
  GameObject& g = sphere("parked", {1.0f, 2.0f, 3.0f}, true);
  auto& rb = *g.getComponent<Rigidbody>();
  rb.constraints = Constraints::FreezeAll;
  rb.addForce({1000.0f, 1000.0f, 0.0f});
  step(50);
  EXPECT_EQ(g.transform().position(), (Vec3{1.0f, 2.0f, 3.0f}));
  EXPECT_EQ(rb.velocity, Vec3{0.0f});
  // Released, it falls.
  rb.constraints = Constraints::None;
  step(10);
  EXPECT_LT(g.transform().position().y, 2.0f);
}

TEST_F(PhysicsTest, SolidBodyComesToRestOnAStaticFloor) {
  GameObject& floor = ctx.object("floor");
  floor.transform().setPosition({0.0f, -0.5f, 0.0f});
  floor.addComponent<BoxCollider>().size = Vec3{20.0f, 1.0f, 20.0f};
  GameObject& ball = sphere("ball", {0.0f, 2.0f, 0.0f}, true);
  step(150);
  EXPECT_NEAR(ball.transform().position().y, 0.25f, 0.03f);
  EXPECT_NEAR(ball.getComponent<Rigidbody>()->velocity.y, 0.0f, 0.05f);
}

// The same scene stepped twice gives the same poses, bit for bit.
TEST(PhysicsDeterminism, SameInputsGiveTheSameResults) {
  auto run = [] {
    testing::TestContext ctx;
    ctx.engine().setPhysics(std::make_unique<BulletPhysics>());
    GameObject& floor = ctx.object("floor");
    floor.transform().setPosition({0.0f, -0.5f, 0.0f});
    floor.addComponent<BoxCollider>().size = Vec3{20.0f, 1.0f, 20.0f};
    std::vector<GameObject*> boxes;
    for (int i = 0; i < 8; ++i) {
      GameObject& b = ctx.object("box" + std::to_string(i));
      b.transform().setPosition({0.3f * i, 1.0f + 1.1f * i, 0.1f * i});
      b.transform().setEulerDegrees({10.0f * i, 20.0f * i, 0.0f});
      b.addComponent<BoxCollider>();
      b.addComponent<Rigidbody>().mass = 1.0f + i;
      boxes.push_back(&b);
    }
    ctx.frames(180);
    std::vector<float> out;
    for (GameObject* b : boxes) {
      const Vec3 p = b->transform().position();
      const Quat q = b->transform().rotation();
      out.insert(out.end(), {p.x, p.y, p.z, q.w, q.x, q.y, q.z});
    }
    return out;
  };
  const std::vector<float> first = run();
  EXPECT_EQ(first, run());
}

// However a collider comes to be on an active object, it joins the world at
// the next step and its overlaps are reported; while its object is inactive it
// stays out.
struct Arrival {
  const char* name;
  // Puts a sphere collider on `ball` (at the zone's centre) in this way; the
  // engine then steps with the ball hidden if `hidden` is set.
  void (*arrive)(testing::TestContext& ctx, GameObject& ball, GameObject& holder);
  bool hidden;
  void (*reveal)(GameObject& ball, GameObject& holder);
};

void PrintTo(const Arrival& a, std::ostream* os) { *os << a.name; }

class ColliderArrival : public PhysicsTest, public ::testing::WithParamInterface<Arrival> {};

void addCollider(GameObject& ball) { ball.addComponent<SphereCollider>().radius = 0.25f; }

TEST_P(ColliderArrival, JoinsOnceItsObjectIsActive) {
  const Arrival& a = GetParam();
  TriggerLog& zone = triggerBox();
  GameObject& holder = ctx.object("holder");
  GameObject& ball = ctx.object("ball", &holder);
  step(2);  // the world has stepped before the collider arrives
  a.arrive(ctx, ball, holder);
  step(3);
  if (a.hidden) {
    EXPECT_TRUE(zone.events.empty());
    a.reveal(ball, holder);
    step(2);
  }
  EXPECT_EQ(zone.events, (std::vector<std::string>{"enter:ball", "stay"}));
}

INSTANTIATE_TEST_SUITE_P(
    Ways, ColliderArrival,
    ::testing::Values(
        Arrival{"AttachedToAnActiveObject", [](testing::TestContext&, GameObject& ball, GameObject&) { addCollider(ball); },
                false, nullptr},
        Arrival{"AttachedWhileInactiveThenActivated",
                [](testing::TestContext&, GameObject& ball, GameObject&) {
                  ball.setActive(false);
                  addCollider(ball);
                },
                true, [](GameObject& ball, GameObject&) { ball.setActive(true); }},
        Arrival{"UnderAnInactiveParentThenTheParentActivated",
                [](testing::TestContext&, GameObject& ball, GameObject& holder) {
                  holder.setActive(false);
                  addCollider(ball);
                },
                true, [](GameObject&, GameObject& holder) { holder.setActive(true); }},
        Arrival{"MovedUnderAnActiveParent",
                [](testing::TestContext& c, GameObject& ball, GameObject&) {
                  GameObject& hidden = c.object("hidden");
                  hidden.setActive(false);
                  ball.setParent(&hidden);
                  addCollider(ball);
                },
                true, [](GameObject& ball, GameObject& holder) { ball.setParent(&holder); }},
        Arrival{"ThereBeforeThePhysicsWasInstalled",
                [](testing::TestContext& c, GameObject& ball, GameObject&) {
                  addCollider(ball);
                  c.engine().setPhysics(std::make_unique<BulletPhysics>());
                },
                false, nullptr},
        Arrival{"InactiveBeforeThePhysicsWasInstalled",
                [](testing::TestContext& c, GameObject& ball, GameObject&) {
                  ball.setActive(false);
                  addCollider(ball);
                  c.engine().setPhysics(std::make_unique<BulletPhysics>());
                },
                true, [](GameObject& ball, GameObject&) { ball.setActive(true); }}),
    [](const auto& info) { return std::string(info.param.name); });

// A Rigidbody attached to an object whose collider is already in the world
// makes that collider the body's shape: it falls from then on. A second
// collider attached later rides along with the body instead of carrying it.
TEST_F(PhysicsTest, RigidbodyAttachedAfterTheColliderJoinedTakesItOver) {
  GameObject& ball = sphere("ball", {0.0f, 10.0f, 0.0f}, false);
  step(5);
  EXPECT_FLOAT_EQ(ball.transform().position().y, 10.0f);
  ball.addComponent<Rigidbody>();
  ball.addComponent<BoxCollider>().size = Vec3{0.1f};
  step(25);  // half a second of falling
  EXPECT_NEAR(ball.transform().position().y, 10.0f - 0.5f * 9.81f * 0.5f * 0.52f, 0.05f);
  EXPECT_NEAR(ball.getComponent<Rigidbody>()->velocity.y, -9.81f * 0.5f, 1e-3f);
}

// Colliders that join in the same step join in scene order (objects as they
// were created), whatever order they were attached in: overlaps, and so the
// order of trigger reports, follow it.
TEST_F(PhysicsTest, CollidersJoiningTogetherKeepSceneOrder) {
  TriggerLog& zone = triggerBox();
  GameObject& first = ctx.object("first");
  GameObject& second = ctx.object("second");
  GameObject& third = ctx.object("third");
  step(1);
  for (GameObject* g : {&third, &first, &second}) g->addComponent<SphereCollider>().radius = 0.25f;
  step(1);
  EXPECT_EQ(zone.events, (std::vector<std::string>{"enter:first", "enter:second", "enter:third"}));
}

// Objects with colliders destroyed in one frame and new ones made in the next,
// over and over, as water balls are thrown and put away: each new collider
// joins at its first step, whatever memory it was given (a new one often
// takes a destroyed one's).
TEST_F(PhysicsTest, NewCollidersJoinAtTheirFirstStepAfterOthersWereDestroyed) {
  auto* physics = new BulletPhysics();
  ctx.engine().setPhysics(std::unique_ptr<PhysicsBackend>(physics));
  TriggerLog& zone = triggerBox();
  std::vector<GameObject*> balls;
  for (int round = 0; round < 6; ++round) {
    for (GameObject* b : balls) ctx.engine().destroy(*b);
    step(1);  // destroyed at the end of this frame
    balls.clear();
    zone.events.clear();
    for (int i = 0; i < 3; ++i) balls.push_back(&sphere("ball", {0.0f, 0.0f, 0.0f}, i == 0));
    for (GameObject* b : balls)
      if (auto* rb = b->getComponent<Rigidbody>()) rb->useGravity = false;
    step(1);
    EXPECT_EQ(physics->activeColliderCount(), 4u) << "round " << round;
    EXPECT_EQ(zone.events, (std::vector<std::string>{"enter:ball", "enter:ball", "enter:ball"})) << "round " << round;
  }
}

// A collider whose object is destroyed before it ever joined leaves nothing
// behind, and the others still join.
TEST_F(PhysicsTest, ColliderDestroyedBeforeJoiningIsForgotten) {
  auto* physics = new BulletPhysics();
  ctx.engine().setPhysics(std::unique_ptr<PhysicsBackend>(physics));
  TriggerLog& zone = triggerBox();
  GameObject& gone = sphere("gone", {0.0f, 0.0f, 0.0f}, false);
  gone.setActive(false);
  ctx.engine().destroy(gone);
  step(1);
  sphere("ball", {0.0f, 0.0f, 0.0f}, false);
  step(2);
  EXPECT_EQ(physics->activeColliderCount(), 2u);
  EXPECT_EQ(zone.events, (std::vector<std::string>{"enter:ball", "stay"}));
}

TEST_F(PhysicsTest, DestroyedColliderLeavesTheWorld) {
  auto* physics = new BulletPhysics();
  ctx.engine().setPhysics(std::unique_ptr<PhysicsBackend>(physics));
  TriggerLog& zone = triggerBox();
  GameObject& ball = sphere("ball", {0.0f, 0.0f, 0.0f}, true);
  ball.getComponent<Rigidbody>()->useGravity = false;
  step(2);
  EXPECT_EQ(physics->activeColliderCount(), 2u);
  ctx.engine().destroy(ball);
  step(3);
  EXPECT_EQ(physics->activeColliderCount(), 1u);
  EXPECT_EQ(zone.events, (std::vector<std::string>{"enter:ball", "stay"}));
}

}  // namespace
}  // namespace fc
