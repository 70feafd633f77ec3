// The look step runs every frame while the pad is held; it must not allocate.
// This binary counts every operator new to check that.
#include "input/joystick_fixture.h"
#include "support/counting_allocator.h"

namespace fc::testing {
namespace {

TEST(AllocationCounter, SeesAllocations) {
  // A direct call: the compiler may leave out a new-expression, not this.
  const uint64_t before = allocationCount();
  void* p = ::operator new(sizeof(int));
  ::operator delete(p);
  EXPECT_EQ(allocationCount(), before + 1);
}

TEST_F(JoystickTest, LookStepAllocatesNothing) {
  holdAt({120, -30});
  ctx.frames(2);  // let the engine settle its own buffers
  joystick->update();
  const uint64_t before = allocationCount();
  for (int i = 0; i < 1000; ++i) joystick->update();
  EXPECT_EQ(allocationCount(), before);
  EXPECT_NE(joystick->yRotation, 0.0f);
}

}  // namespace
}  // namespace fc::testing
