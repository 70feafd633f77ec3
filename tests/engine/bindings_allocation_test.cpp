// Pressing and releasing an on-screen pedal fires its bindings; once the
// first press has sized the copies the engine fires from, it allocates
// nothing, however long the operations' names. This binary counts every
// operator new.
#include <gtest/gtest.h>

#include "platform/engine.h"
#include "platform/widgets.h"
#include "support/counting_allocator.h"
#include "support/test_context.h"

namespace fc {
namespace {

class Pedal final : public Behaviour {
  FC_BEHAVIOUR(Pedal)
 public:
  int presses = 0, releases = 0;
  void PressTheThrottlePedalDown() { ++presses; }
  void LetTheThrottlePedalComeUp() { ++releases; }
};

const ClassInfo& Pedal::staticClassInfo() {
  static const ClassInfo info = ClassBuilder<Pedal>("Pedal")
                                    .op("PressTheThrottlePedalDown", &Pedal::PressTheThrottlePedalDown)
                                    .op("LetTheThrottlePedalComeUp", &Pedal::LetTheThrottlePedalComeUp)
                                    .build();
  return info;
}

TEST(BindingAllocations, PressingAWidgetAgainAllocatesNothing) {
  testing::TestContext ctx;
  GameObject& widget = ctx.object("Throttle");
  auto& pedal = widget.addComponent<Pedal>();
  auto& bindings = widget.addComponent<PointerBindings>();
  bindings.onPointerDown.push_back(Binding{refOf<Behaviour>(pedal), "PressTheThrottlePedalDown", {}});
  bindings.onPointerUp.push_back(Binding{refOf<Behaviour>(pedal), "LetTheThrottlePedalComeUp", {}});
  bindings.onPointerUp.push_back(Binding{refOf<Behaviour>(pedal), "LetTheThrottlePedalComeUp", {}});
  ctx.frames(1);
  const PointerEvent finger{0, {10.0f, 10.0f}};
  ctx.engine().pointerDown(widget, finger);
  ctx.engine().pointerUp(widget, finger);

  const uint64_t before = testing::allocationCount();
  for (int i = 0; i < 100; ++i) {
    ctx.engine().pointerDown(widget, finger);
    ctx.engine().pointerUp(widget, finger);
  }
  EXPECT_EQ(testing::allocationCount() - before, 0u);
  EXPECT_EQ(pedal.presses, 101);
  EXPECT_EQ(pedal.releases, 202);
}

}  // namespace
}  // namespace fc
