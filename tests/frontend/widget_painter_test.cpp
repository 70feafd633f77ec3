#include "frontend/widget_painter.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include "frontend/font_locator.h"
#include "frontend/pointer_router.h"
#include "frontend/text_field_focus.h"
#include "platform/widgets.h"
#include "support/test_context.h"

namespace fc::frontend {
namespace {

// Paints with an ImGui context and a CPU-built font atlas: no window needed.
class WidgetPainterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ctx_ = ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.DisplaySize = ImVec2(1280, 720);
    static const ImWchar ranges[] = {0x0020, 0x00FF, 0x0100, 0x017F, 0xFFFD, 0xFFFD, 0};
    const std::string path = locateFont(nullptr);
    if (!path.empty()) font_ = io.Fonts->AddFontFromFileTTF(path.c_str(), 32.0f, nullptr, ranges);
    if (!font_) font_ = io.Fonts->AddFontDefault();
    unsigned char* px = nullptr;
    int w = 0, h = 0;
    io.Fonts->GetTexDataAsRGBA32(&px, &w, &h);
    ImGui::NewFrame();
  }
  void TearDown() override {
    ImGui::EndFrame();
    ImGui::DestroyContext(ctx_);
  }
  int paint(const TextFieldFocus* typing = nullptr) {
    ImDrawList* l = ImGui::GetBackgroundDrawList();
    const int before = l->VtxBuffer.Size;
    paintWidgets(*l, t_.engine(), router_, PaintContext{CanvasScaler{}, Vec2{1280, 720}, font_, typing});
    return l->VtxBuffer.Size - before;
  }
  GameObject& widget(const char* name) {
    GameObject& o = t_.object(name);
    auto& r = o.addComponent<RectTransform>();
    r.pivot = Vec2{0.0f};
    r.size = {100, 100};
    return o;
  }

  ImGuiContext* ctx_ = nullptr;
  ImFont* font_ = nullptr;
  testing::TestContext t_;
  PointerRouter router_;
};

TEST_F(WidgetPainterTest, EmptyFillDrawsNothingFullFillDraws) {
  auto& img = widget("Gauge").addComponent<Image>();
  img.fillMethod = FillMethod::Radial360;
  img.setFillAmount(0.0f);
  EXPECT_EQ(paint(), 0);
  img.setFillAmount(1.0f);
  EXPECT_GT(paint(), 0);
  img.gameObject().setActive(false);
  EXPECT_EQ(paint(), 0);
}

TEST_F(WidgetPainterTest, TurkishAndInvalidUtf8TextPaintsWithoutCrashing) {
  auto& t = widget("Label").addComponent<Text>();
  for (const char* s : {"ğşıİçöü", "\xC3\x28\xFF\xFE", "\xE2\x82", "ok"}) {
    t.text = s;
    EXPECT_GT(paint(), 0) << s;
  }
  if (font_ && font_->FindGlyphNoFallback(0x011F)) {
    EXPECT_NE(font_->FindGlyphNoFallback(0x0131), nullptr);  // dotless ı
    EXPECT_NE(font_->FindGlyphNoFallback(0x0130), nullptr);  // İ
    EXPECT_NE(font_->FindGlyphNoFallback(0x015F), nullptr);  // ş
  }
}

// A field and its placeholder, as the scenes build them.
TEST_F(WidgetPainterTest, APlaceholderGivesWayToTheTextTheFieldShows) {
  GameObject& o = widget("Plate Input");
  auto& field = o.addComponent<InputField>();
  GameObject& hint = t_.object("PlaceHolderText", &o);
  auto& hr = hint.addComponent<RectTransform>();
  hr.pivot = Vec2{0.0f};
  hr.size = {100, 100};
  auto& placeholder = hint.addComponent<Text>();
  field.placeholder = refOf(placeholder);

  // The vertices of the field with and without a placeholder text.
  auto withAndWithout = [&](const TextFieldFocus* typing) {
    placeholder.text = "34 AB";
    const int with = paint(typing);
    placeholder.text.clear();
    return std::pair{with, paint(typing)};
  };
  auto [emptyWith, emptyWithout] = withAndWithout(nullptr);
  EXPECT_GT(emptyWith, emptyWithout) << "an empty field shows its placeholder";
  field.text = "FC 1";
  auto [textWith, textWithout] = withAndWithout(nullptr);
  EXPECT_EQ(textWith, textWithout) << "a field with text hides it";

  TextFieldFocus typing;
  field.text.clear();
  typing.pointerDown(&o);
  ASSERT_TRUE(typing.active());
  auto [typingEmptyWith, typingEmptyWithout] = withAndWithout(&typing);
  EXPECT_GT(typingEmptyWith, typingEmptyWithout) << "nothing typed yet: the placeholder shows";
  TextEditEvent typed;
  typed.text = "06";
  typing.apply(typed);
  auto [typedWith, typedWithout] = withAndWithout(&typing);
  EXPECT_EQ(typedWith, typedWithout) << "typed text hides it";
  EXPECT_GT(typedWithout, emptyWithout) << "the typed text is drawn";
}

// The front end's drawing inside a panel comes after the panel and what lies
// in it, before every widget after them: a panel the game opens later covers it.
TEST_F(WidgetPainterTest, ThePassOverAPanelComesAfterItsChildrenAndBeforeLaterWidgets) {
  GameObject& panel = widget("Map");
  panel.addComponent<Image>();
  GameObject& marker = t_.object("Marker", &panel);
  marker.addComponent<RectTransform>().size = {10, 10};
  marker.addComponent<Image>();
  GameObject& later = widget("Later Panel");
  later.addComponent<Image>();

  ImDrawList* l = ImGui::GetBackgroundDrawList();
  int calls = 0;
  int atPass = -1;
  const auto paintOver = [&]() {
    const int before = l->VtxBuffer.Size;
    PaintContext ctx{CanvasScaler{}, Vec2{1280, 720}, font_};
    ctx.over = panel.ref();
    ctx.overPass = [&](ImDrawList& list) {
      ++calls;
      atPass = list.VtxBuffer.Size - before;
    };
    paintWidgets(*l, t_.engine(), router_, ctx);
    return l->VtxBuffer.Size - before;
  };
  const int all = paintOver();
  ASSERT_EQ(calls, 1);
  // Three images of four corners each: the pass saw the first two painted.
  EXPECT_EQ(all, 12);
  EXPECT_EQ(atPass, 8);

  // With nothing after the panel the pass still comes, last.
  later.setActive(false);
  calls = 0;
  EXPECT_EQ(paintOver(), 8);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(atPass, 8);

  // A hidden panel gets no pass.
  later.setActive(true);
  panel.setActive(false);
  calls = 0;
  paintOver();
  EXPECT_EQ(calls, 0);
}

TEST(WidgetTint, PressedIsDarkerDisabledIsFaded) {
  const Color base{0.8f, 0.4f, 0.2f, 1.0f};
  EXPECT_EQ(tintForState(base, true, false), base);
  EXPECT_LT(tintForState(base, true, true).r, base.r);
  EXPECT_LT(tintForState(base, false, false).a, 1.0f);
}

}  // namespace
}  // namespace fc::frontend
