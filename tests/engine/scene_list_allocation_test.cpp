// Asking for the scene's lists every frame allocates nothing, also when the
// scene changed in between: the kept list is filled again in place. This
// binary counts every operator new.
#include <gtest/gtest.h>

#include "platform/engine.h"
#include "support/counting_allocator.h"
#include "support/test_context.h"

namespace fc {
namespace {

TEST(SceneListAllocations, AskingEveryFrameAllocatesNothing) {
  testing::TestContext ctx;
  Engine& e = ctx.engine();
  GameObject& blinking = ctx.object("blinking");
  for (int i = 0; i < 200; ++i) ctx.object("object", i % 2 ? &blinking : nullptr);
  size_t seen = 0;
  auto ask = [&] {
    for (GameObject* g : e.objects(false)) seen += g != nullptr;
    seen += e.objects(true).size() + e.behaviours().size();
  };
  ask();
  const uint64_t before = testing::allocationCount();
  for (int frame = 0; frame < 100; ++frame) {
    ask();
    ask();
    blinking.setActive(frame % 2 == 0);  // half the scene goes and comes back
  }
  EXPECT_EQ(testing::allocationCount() - before, 0u);
  EXPECT_GT(seen, 20000u);
}

}  // namespace
}  // namespace fc
