// Steady frames of the window's particles allocate nothing: emitters sending
// and particles retiring at the same pace reuse the storage they have. This
// binary counts every operator new.
#include <gtest/gtest.h>

#include "frontend/particle_sim.h"
#include "platform/effects.h"
#include "support/counting_allocator.h"
#include "support/test_context.h"

namespace fc::frontend {
namespace {

TEST(ParticleSimAllocations, SteadyFramesAllocateNothing) {
  testing::TestContext ctx;
  for (int i = 0; i < 40; ++i) {
    auto& ps = ctx.object("fire").addComponent<ParticleSystem>();
    ps.emissionRate = 20.0f + static_cast<float>(i);
    ps.lifetime = 0.5f;
    ps.play();
  }
  ParticleSim sim;
  for (int frame = 0; frame < 120; ++frame) sim.update(ctx.engine(), 1.0f / 60.0f);
  const uint64_t before = testing::allocationCount();
  for (int frame = 0; frame < 600; ++frame) sim.update(ctx.engine(), 1.0f / 60.0f);
  EXPECT_EQ(testing::allocationCount() - before, 0u);
  EXPECT_GT(sim.particles().size(), 500u);
}

}  // namespace
}  // namespace fc::frontend
