// The window's particles: each emitter sends its rate's worth a second,
// carrying the share of a particle not yet sent from frame to frame, and
// starts afresh after it stopped.
#include "frontend/particle_sim.h"

#include <gtest/gtest.h>

#include "platform/effects.h"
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
