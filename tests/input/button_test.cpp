// The hold button: held from pointer down to pointer up, nothing else.
#include <gtest/gtest.h>

#include "input/button.h"
#include "platform/engine.h"
#include "support/test_context.h"

namespace fc::testing {
namespace {

TEST(HoldButton, PressedFromPointerDownToPointerUp) {
  TestContext ctx;
  auto& widget = ctx.object("hold");
  auto& button = widget.addComponent<input::Button>();
  ctx.frames(1);
  EXPECT_FALSE(button.Pressed);
  ctx.engine().pointerDown(widget, PointerEvent{0, {1, 1}});
  ctx.frames(5);
  EXPECT_TRUE(button.Pressed);
  ctx.engine().pointerUp(widget, PointerEvent{0, {1, 1}});
  EXPECT_FALSE(button.Pressed);
}

}  // namespace
}  // namespace fc::testing
