// Steady frames of the window's particles allocate nothing: emitters sending
// and particles retiring at the same pace reuse the storage they have, and
// so do a fire's smoke and a jet's splashes and steam. This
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
  // A burning fire (flames, embers, smoke) with a jet thrown onto it (droplets,
  // splashes, steam).
  for (int i = 0; i < 4; ++i) {
    GameObject& flames = ctx.object("flames");
    flames.transform().setPosition({static_cast<float>(i), 1.5f, 0.0f});
    flames.transform().setRotation(eulerDegrees(-90.0f, 0.0f, 0.0f));
    auto& ps = flames.addComponent<ParticleSystem>();
    ps.look = ParticleLook::Flame;
    ps.startSpeed = 5.5f;
    ps.emissionRate = 110.0f;
    ps.lifetime = 0.6f;
    ps.play();
  }
  GameObject& nozzle = ctx.object("nozzle");
  nozzle.transform().setPosition({1.5f, 5.0f, -5.0f});
  auto& jet = nozzle.addComponent<ParticleSystem>();
  jet.look = ParticleLook::Water;
  jet.startSpeed = 5.0f;
  jet.emissionRate = 80.0f;
  jet.lifetime = 1.5f;
  jet.play();
  ParticleSim sim;
  for (int frame = 0; frame < 300; ++frame) sim.update(ctx.engine(), 1.0f / 60.0f);
  const uint64_t before = testing::allocationCount();
  for (int frame = 0; frame < 600; ++frame) sim.update(ctx.engine(), 1.0f / 60.0f);
  EXPECT_EQ(testing::allocationCount() - before, 0u);
  EXPECT_GT(sim.particles().size(), 500u);
  EXPECT_GT(sim.count(ParticleKind::Smoke), 0u);
  EXPECT_GT(sim.count(ParticleKind::Steam), 0u);
  EXPECT_GT(sim.count(ParticleKind::Droplet), 0u);
}

}  // namespace
}  // namespace fc::frontend
