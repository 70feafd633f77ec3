// Texts fitted into their widgets with the window's font: kept at their size
// when they fit, shrunk to fit otherwise (down to a floor), on one line unless
// they wrap, and wrapped only between words.
#include "frontend/text_fit.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <string>
#include <vector>

#include "frontend/font_locator.h"
#include "frontend/interface_font.h"

namespace fc::frontend {
namespace {

class TextFitTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    context_ = ImGui::CreateContext();
    font_ = addInterfaceFont(*ImGui::GetIO().Fonts, locateFont(nullptr));
    unsigned char* px = nullptr;
    int w = 0, h = 0;
    ImGui::GetIO().Fonts->GetTexDataAsRGBA32(&px, &w, &h);
  }
  static void TearDownTestSuite() { ImGui::DestroyContext(context_); }

  static Text text(std::string s, float size, bool wrap = false) {
    Text t;
    t.text = std::move(s);
    t.fontSize = size;
    t.wrap = wrap;
    return t;
  }
  static float width(const std::string& s, float size) {
    return font_->CalcTextSizeA(size, 1e9f, 0.0f, s.c_str()).x;
  }
  static std::vector<std::string> lines(const Text& t, const TextFit& fit) {
    std::vector<std::string> out;
    forEachLine(*font_, t.text, fit.size, fit.wrapWidth,
                [&](const char* b, const char* e, float) { out.emplace_back(b, e); });
    return out;
  }

  static ImGuiContext* context_;
  static ImFont* font_;
};
ImGuiContext* TextFitTest::context_ = nullptr;
ImFont* TextFitTest::font_ = nullptr;

TEST_F(TextFitTest, AShortCaptionKeepsItsSize) {
  const Text t = text("OK", 24.0f);
  const TextFit fit = fitText(*font_, t, Vec2{200, 60});
  EXPECT_TRUE(fit.fits);
  EXPECT_FLOAT_EQ(fit.size, 24.0f);
  EXPECT_EQ(fit.wrapWidth, 0.0f);
}

// A caption a little too wide for its button is drawn smaller, on one line,
// and then fits the button's room exactly.
TEST_F(TextFitTest, AOneLineCaptionShrinksToTheWidgetsWidth) {
  const Text t = text("DOWN", 28.0f);
  const float natural = width("DOWN", 28.0f);
  const Vec2 widget{natural * 0.85f + 2 * 8.0f, 70};  // room 85 % of its width
  const TextFit fit = fitText(*font_, t, widget);
  EXPECT_TRUE(fit.fits);
  EXPECT_LT(fit.size, 28.0f);
  EXPECT_GE(fit.size, 28.0f * kMinTextScale);
  EXPECT_LE(fit.extent.x, textRoom(widget).x + 0.01f);
  EXPECT_EQ(lines(t, fit), std::vector<std::string>{"DOWN"});
}

// Shrinking stops at the floor: a caption that still does not fit is reported.
TEST_F(TextFitTest, ACaptionFarTooLongDoesNotFit) {
  const Text t = text("Watch ad: double reward", 28.0f);
  const TextFit fit = fitText(*font_, t, Vec2{width("Watch ad", 28.0f), 60});
  EXPECT_FALSE(fit.fits);
  EXPECT_FLOAT_EQ(fit.size, 28.0f * kMinTextScale);
}

TEST_F(TextFitTest, AShortWidgetShrinksItsTextToItsHeight) {
  const TextFit fit = fitText(*font_, text("Siren", 40.0f), Vec2{400, 30});
  EXPECT_TRUE(fit.fits);
  EXPECT_LE(fit.extent.y, 30.0f + 0.01f);
}

// A wrapping text breaks between words, never inside one, and fills no more
// than its widget's height.
TEST_F(TextFitTest, AWrappingTextBreaksBetweenWords) {
  const Text t = text("Park inside the marked bay until it turns green, then hold WATER.", 22.0f, true);
  const Vec2 widget{260, 140};
  const TextFit fit = fitText(*font_, t, widget);
  EXPECT_TRUE(fit.fits);
  EXPECT_GT(fit.wrapWidth, 0.0f);
  const std::vector<std::string> shown = lines(t, fit);
  ASSERT_GE(shown.size(), 2u);
  std::string joined;
  for (const std::string& l : shown) {
    EXPECT_LE(width(l, fit.size), textRoom(widget).x + 0.5f) << l;
    joined += (joined.empty() ? "" : " ") + l;
  }
  EXPECT_EQ(joined, t.text);  // every word whole, in order
  EXPECT_LE(fit.extent.y, widget.y + 0.01f);
}

// A word wider than its widget would have to be broken: not a fit.
TEST_F(TextFitTest, AWordWiderThanTheWidgetIsNotAFit) {
  const Text t = text("Extinguishing", 30.0f, true);
  const TextFit fit = fitText(*font_, t, Vec2{width("Extin", 30.0f), 200});
  EXPECT_FALSE(fit.fits);
}

class TextAlignment : public TextFitTest, public ::testing::WithParamInterface<TextAlign> {};

// In a widget from x = 100 to 400: at the padded left or right edge, or centred.
TEST_P(TextAlignment, DrawnBoxSitsWhereTheTextIsAligned) {
  Text t = text("Garage", 24.0f);
  t.align = GetParam();
  const CanvasRect widget{{100, 10}, {300, 60}};
  const TextFit fit = fitText(*font_, t, widget.size);
  const CanvasRect box = drawnTextBox(fit, t.align, widget);
  const float pad = (widget.size.x - textRoom(widget.size).x) / 2;
  const float want = t.align == TextAlign::Left    ? 100 + pad
                     : t.align == TextAlign::Right ? 400 - pad - fit.extent.x
                                                   : 250 - fit.extent.x / 2;
  EXPECT_NEAR(box.min.x, want, 0.01f);
  EXPECT_NEAR(box.center().y, widget.center().y, 0.01f);
  EXPECT_TRUE(box.inside(widget));
}

INSTANTIATE_TEST_SUITE_P(Sides, TextAlignment,
                         ::testing::Values(TextAlign::Left, TextAlign::Center, TextAlign::Right));

}  // namespace
}  // namespace fc::frontend
