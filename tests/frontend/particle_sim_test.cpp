// The window's particles: each emitter sends its rate's worth a second,
// carrying the share of a particle not yet sent from frame to frame, and
// starts afresh after it stopped. A fire's flames burn at their emitter and
// give off smoke; a jet's droplets fly a thrown ball's arc, splash and steam;
// each quality level keeps to its budget.
#include "frontend/particle_sim.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <tuple>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "platform/effects.h"
#include "platform/quality.h"
#include "support/test_context.h"

namespace fc::frontend {
namespace {

ParticleSystem& emitter(testing::TestContext& ctx, const char* name, float rate) {
  auto& ps = ctx.object(name).addComponent<ParticleSystem>();
  ps.emissionRate = rate;
  ps.lifetime = 60.0f;  // none retire during a test
  ps.play();
  return ps;
}

// Frames of 0.05 s: a rate of 30 is 1.5 particles a frame, 10 is half of one.
TEST(ParticleSim, EachEmitterCarriesItsShareOfAParticleToTheNextFrame) {
  testing::TestContext ctx;
  emitter(ctx, "fast", 30.0f);
  emitter(ctx, "slow", 10.0f);
  ParticleSim sim;
  const size_t expected[] = {1, 4, 5, 8};  // 1 + 0, 2 + 1, 1 + 0, 2 + 1 more
  for (size_t total : expected) {
    sim.update(ctx.engine(), 0.05f);
    EXPECT_EQ(sim.particles().size(), total);
  }
}

TEST(ParticleSim, AnEmitterStoppedAndPlayedAgainStartsWithoutACarry) {
  testing::TestContext ctx;
  ParticleSystem& slow = emitter(ctx, "slow", 10.0f);
  ParticleSim sim;
  sim.update(ctx.engine(), 0.05f);  // half a particle owed
  slow.stop();
  sim.update(ctx.engine(), 0.05f);
  slow.play();
  sim.update(ctx.engine(), 0.05f);  // half again, not a whole one
  EXPECT_EQ(sim.particles().size(), 0u);
  sim.update(ctx.engine(), 0.05f);
  EXPECT_EQ(sim.particles().size(), 1u);
}

}  // namespace
}  // namespace fc::frontend

namespace fc::frontend {
namespace {

// ---- the effects: flames, embers, smoke, droplets, splashes, steam ---------

EmitterItem fireAt(Vec3 origin, float strength = 1.0f) {
  EmitterItem e;
  e.origin = origin;
  e.direction = kUp;
  e.speed = 5.5f;
  e.lifetime = 0.6f;
  e.rate = 110.0f;
  e.color = Color{1.0f, 0.85f, 0.25f, 1.0f};
  e.look = ParticleLook::Flame;
  e.strength = strength;
  e.object = ObjectRef{};
  e.system = &e;  // any address tells emitters apart
  return e;
}

// A nozzle's jet: the game's spray speed of 8 drawn at a ball's 20 m/s.
EmitterItem jetAt(Vec3 origin, Vec3 direction) {
  EmitterItem e;
  e.origin = origin;
  e.direction = glm::normalize(direction);
  e.speed = 8.0f;
  e.drawSpeedScale = 2.5f;
  e.lifetime = 1.5f;
  e.rate = 80.0f;
  e.color = Color{0.45f, 0.7f, 1.0f, 0.85f};
  e.look = ParticleLook::Water;
  e.system = reinterpret_cast<const void*>(0x10);
  return e;
}

void run(ParticleSim& sim, std::span<const EmitterItem> emitters, float seconds, float dt = 1.0f / 60.0f) {
  for (float t = 0.0f; t < seconds; t += dt) sim.update(emitters, dt);
}

TEST(EffectsSim, FlamesBurnWhereTheirEmitterIsAndFollowItWhenItMoves) {
  ParticleSim sim;
  std::array<EmitterItem, 1> fire{fireAt({10.0f, 4.0f, -3.0f})};
  run(sim, fire, 1.0f);
  const auto flamesNear = [&](Vec3 at) {
    size_t near = 0, far = 0;
    for (const Particle& p : sim.particles()) {
      if (p.kind != ParticleKind::Flame) continue;
      const Vec3 d = p.position - at;
      (std::hypot(d.x, d.z) < 1.0f && d.y > -0.1f && d.y < 3.0f ? near : far)++;
    }
    return std::make_pair(near, far);
  };
  auto [near, far] = flamesNear(fire[0].origin);
  EXPECT_GT(near, 10u);
  EXPECT_EQ(far, 0u);
  fire[0].origin = {-6.0f, 2.0f, 8.0f};
  run(sim, fire, 1.5f);  // the tongues at the old place have burnt out
  std::tie(near, far) = flamesNear(fire[0].origin);
  EXPECT_GT(near, 10u);
  EXPECT_EQ(far, 0u);
  EXPECT_GT(sim.count(ParticleKind::Ember), 0u);
  EXPECT_GT(sim.count(ParticleKind::Smoke), 0u);
}

TEST(EffectsSim, DropletsFlyTheArcOfAThrownBallAndSplashWhereTheyLand) {
  ParticleSim sim;
  const Vec3 origin{0.0f, 2.0f, 0.0f}, way = glm::normalize(Vec3{0.3f, 0.25f, 1.0f});
  std::array<EmitterItem, 1> jet{jetAt(origin, way)};
  const float dt = 1.0f / 60.0f;
  size_t checked = 0;
  for (int frame = 0; frame < 120; ++frame) {
    sim.update(jet, dt);
    for (const Particle& p : sim.particles()) {
      if (p.kind != ParticleKind::Droplet) continue;
      // A ball leaving at 20 m/s along the nozzle, falling under gravity.
      const float t = p.age;
      const Vec3 ball = origin + way * 20.0f * t - Vec3{0.0f, 0.5f * kParticleGravity * t * t, 0.0f};
      const float slack = 0.1f * 20.0f * t + 0.35f + kParticleGravity * t * dt;
      ASSERT_LT(glm::distance(p.position, ball), slack) << "a droplet " << t << " s out";
      ASSERT_GE(p.position.y, -0.5f) << "droplets stop at the ground";
      ++checked;
    }
  }
  EXPECT_GT(checked, 2000u);
  EXPECT_GT(sim.count(ParticleKind::Splash), 0u) << "the jet lands within its droplets' life";
}

TEST(EffectsSim, WaterOnAFireTurnsToSteam) {
  ParticleSim sim;
  // The jet falls on the fire 5 m ahead; a second jet lands on open ground.
  std::array<EmitterItem, 2> onFire{jetAt({0.0f, 5.0f, -5.0f}, {0.0f, 0.0f, 1.0f}), fireAt({0.0f, 1.5f, 0.0f})};
  onFire[0].drawSpeedScale = 5.0f / 8.0f;  // slow enough to reach the fire's bed
  run(sim, onFire, 2.0f);
  const size_t steamOnFire = sim.count(ParticleKind::Steam);
  EXPECT_GT(steamOnFire, 5u);
  for (const Particle& p : sim.particles())
    if (p.kind == ParticleKind::Droplet) {
      EXPECT_LT(p.position.z, 1.5f) << "no droplet passes through the fire";
    }

  ParticleSim ground;
  std::array<EmitterItem, 1> onGround{onFire[0]};
  run(ground, onGround, 2.0f);
  EXPECT_LT(ground.count(ParticleKind::Steam), steamOnFire / 2);
}

TEST(EffectsSim, AFireWhoseFlamesGoOutLeavesACloudOfSteamWhereTheyWere) {
  ParticleSim sim;
  std::array<EmitterItem, 1> fire{fireAt({5.0f, 3.0f, 5.0f})};
  run(sim, fire, 1.0f);
  EXPECT_EQ(sim.count(ParticleKind::Steam), 0u) << "a fire alone gives off smoke, not steam";
  sim.update(std::span<const EmitterItem>{}, 1.0f / 60.0f);
  ASSERT_GT(sim.count(ParticleKind::Steam), 2u);
  for (const Particle& p : sim.particles())
    if (p.kind == ParticleKind::Steam) {
      EXPECT_LT(std::hypot(p.position.x - 5.0f, p.position.z - 5.0f), 1.0f);
    }
  const size_t cloud = sim.count(ParticleKind::Steam);
  run(sim, {}, 0.5f);
  EXPECT_LE(sim.count(ParticleKind::Steam), cloud) << "once, not every frame after";
}

TEST(EffectsSim, SmokeRisesSwellsThinsOutAndIsDarkerOverAStrongFire) {
  ParticleSim sim;
  std::array<EmitterItem, 2> fires{fireAt({0.0f, 1.0f, 0.0f}, 1.0f), fireAt({40.0f, 1.0f, 0.0f}, 0.3f)};
  fires[1].system = &fires[1];
  run(sim, fires, 3.0f);
  float strongGrey = 0.0f, weakGrey = 0.0f;
  size_t strong = 0, weak = 0;
  for (const Particle& p : sim.particles()) {
    if (p.kind != ParticleKind::Smoke) continue;
    // Above where it started, the older the higher.
    EXPECT_GT(p.position.y, 1.0f + 1.4f + 0.5f * p.age);
    (p.position.x < 20.0f ? strongGrey : weakGrey) += p.color.r;
    (p.position.x < 20.0f ? strong : weak)++;
  }
  ASSERT_GT(strong, 0u);
  ASSERT_GT(weak, 0u);
  EXPECT_LT(strongGrey / strong, weakGrey / weak - 0.1f);

  Particle puff;
  puff.kind = ParticleKind::Smoke;
  puff.lifetime = 3.0f;
  puff.size = 0.6f;
  float lastSize = 0.0f;
  for (float age : {0.3f, 1.0f, 2.0f, 2.9f}) {
    puff.age = age;
    const ParticleLookNow now = particleLookNow(puff);
    EXPECT_GT(now.size, lastSize);
    lastSize = now.size;
  }
  puff.age = 0.9f;
  const float middle = particleLookNow(puff).opacity;
  puff.age = 2.95f;
  EXPECT_LT(particleLookNow(puff).opacity, middle * 0.1f);
}

TEST(EffectsSim, EachQualityLevelKeepsToItsBudgetAndLowSendsFewer) {
  // Six fierce fires and two jets, far more than any level's budget holds.
  std::array<EmitterItem, 8> emitters{};
  for (size_t i = 0; i < 6; ++i) {
    emitters[i] = fireAt({static_cast<float>(i) * 6.0f, 2.0f, 0.0f});
    emitters[i].rate = 900.0f;
    emitters[i].system = &emitters[i];
  }
  for (size_t i = 6; i < 8; ++i) {
    emitters[i] = jetAt({static_cast<float>(i) * 5.0f, 8.0f, -10.0f}, {0.0f, 0.2f, 1.0f});
    emitters[i].rate = 900.0f;
    emitters[i].system = &emitters[i];
  }
  const QualitySettings quality;
  size_t lastFlames = 0;
  for (const QualityLevel& level : quality.levels()) {
    SCOPED_TRACE(level.name);
    ParticleSim sim;
    sim.setBudget(level.effectParticles);
    size_t most = 0;
    for (int frame = 0; frame < 240; ++frame) {
      sim.update(emitters, 1.0f / 60.0f);
      size_t effects = 0;
      for (size_t k = 1; k < kParticleKinds; ++k) {
        const auto kind = static_cast<ParticleKind>(k);
        ASSERT_LE(sim.count(kind), sim.capacity(kind));
        effects += sim.count(kind);
      }
      ASSERT_LE(effects, static_cast<size_t>(level.effectParticles));
      most = std::max(most, effects);
    }
    EXPECT_GT(most, static_cast<size_t>(level.effectParticles) / 2) << "the budget is used";
    EXPECT_GT(sim.count(ParticleKind::Flame), lastFlames) << "a higher level draws more flames";
    lastFlames = sim.count(ParticleKind::Flame);
  }
  EXPECT_LT(quality.levels().front().effectParticles, quality.levels().back().effectParticles);
}

}  // namespace
}  // namespace fc::frontend
