// Walking, sliding along a wall and looking around run every frame on foot;
// once running they must not allocate. This binary counts every operator new.
#include <gtest/gtest.h>

#include <memory>

#include "engine/bullet_physics.h"
#include "input/character_control.h"
#include "platform/engine.h"
#include "platform/physics.h"
#include "support/counting_allocator.h"
#include "support/test_context.h"

namespace fc::testing {
namespace {

TEST(WalkerAllocation, WalkingAlongAWallAllocatesNothingOnceRunning) {
  TestContext ctx;
  ctx.engine().setPhysics(std::make_unique<BulletPhysics>());
  const auto box = [&](const char* name, Vec3 centre, Vec3 size) {
    GameObject& o = ctx.object(name);
    o.transform().setPosition(centre);
    o.addComponent<BoxCollider>().size = size;
  };
  box("Floor", {0, -0.5f, 0}, {60, 1, 60});
  box("Wall", {0, 1.5f, 2.2f}, {60, 3, 0.4f});
  box("Step", {3, 0.1f, 0}, {1, 0.2f, 1});
  ctx.frames(3);
  GameObject& body = ctx.object("Walker");
  auto& walker = body.addComponent<CharacterControl>();
  walker.Kamera = refOf(ctx.object("Eye", &body).transform());
  walker.placeAt({0, 0, 0}, 0.0f);

  Input& in = ctx.engine().input();
  in.setAxis("Vertical", 1.0f);
  in.setAxis("Horizontal", 1.0f);
  in.setAxis("Look X", 0.2f);
  ctx.frames(120);  // at the wall, sliding, with every buffer grown
  // The walker's own step, as the frame runs it; the physics step between
  // frames is the engine's.
  const uint64_t before = allocationCount();
  const Vec3 from = walker.transform().position();
  for (int i = 0; i < 60; ++i) walker.lateUpdate();
  EXPECT_EQ(allocationCount(), before);
  EXPECT_GT(glm::distance(walker.transform().position(), from), 0.5f) << "it was moving";
}

}  // namespace
}  // namespace fc::testing
