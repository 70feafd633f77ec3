// Every text on screen is fitted into its widget at every frame; fitting and
// breaking it into lines must not allocate. This binary counts every
// operator new to check that.
#include <gtest/gtest.h>
#include <imgui.h>

#include "frontend/font_locator.h"
#include "frontend/interface_font.h"
#include "frontend/text_fit.h"
#include "support/counting_allocator.h"

namespace fc::frontend {
namespace {

TEST(TextFitAllocations, FittingAndBreakingTextsAllocatesNothing) {
  ImGuiContext* context = ImGui::CreateContext();
  ImFont* font = addInterfaceFont(*ImGui::GetIO().Fonts, locateFont(nullptr));
  unsigned char* px = nullptr;
  int w = 0, h = 0;
  ImGui::GetIO().Fonts->GetTexDataAsRGBA32(&px, &w, &h);
  Text caption;
  caption.text = "Watch ad: double reward";
  caption.fontSize = 28.0f;
  Text hint;
  hint.text = "Follow the arrow to the fire. Drive with W/Up and S/Down, steer with A/Left and D/Right.";
  hint.fontSize = 22.0f;
  hint.wrap = true;

  int lines = 0;
  const uint64_t before = testing::allocationCount();
  for (int i = 0; i < 200; ++i) {
    const TextFit a = fitText(*font, caption, Vec2{300, 60});
    const TextFit b = fitText(*font, hint, Vec2{440, 120});
    forEachLine(*font, hint.text, b.size, b.wrapWidth, [&](const char*, const char*, float) { ++lines; });
    EXPECT_TRUE(a.fits && b.fits);
  }
  EXPECT_EQ(testing::allocationCount(), before);
  EXPECT_GT(lines, 200);
  ImGui::DestroyContext(context);
}

}  // namespace
}  // namespace fc::frontend
