#include "frontend/widget_painter.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include "frontend/font_locator.h"
#include "frontend/panel_transitions.h"
#include "frontend/pointer_router.h"
#include "frontend/text_field_focus.h"
#include "platform/widgets.h"
#include "frontend/widget_skin.h"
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
  // A button as the scenes make one: a face and a caption child.
  GameObject& button(const char* name, const char* caption, Vec2 size) {
    GameObject& o = widget(name);
    o.getComponent<RectTransform>()->size = size;
    o.addComponent<Image>().color = Color{0.15f, 0.6f, 0.25f, 1};
    o.addComponent<Button>();
    GameObject& label = t_.object("Label", &o);
    auto& r = label.addComponent<RectTransform>();
    r.anchorMax = Vec2{1.0f};
    r.size = Vec2{0.0f};
    label.addComponent<Text>().text = caption;
    return o;
  }
  Text& caption(GameObject& b) { return *b.child(0)->getComponent<Text>(); }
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

// A fill at 0 draws nothing in the fill's colour: a bar or a fan not at all,
// a round gauge only its face and empty track.
TEST_F(WidgetPainterTest, EmptyFillDrawsNothingFullFillDraws) {
  ImDrawList* l = ImGui::GetBackgroundDrawList();
  const auto inColour = [&](int before) {
    int n = 0;
    for (int i = before; i < l->VtxBuffer.Size; ++i)
      if ((l->VtxBuffer[i].col & 0x00FFFFFF) == IM_COL32(0, 255, 0, 0)) ++n;
    return n;
  };
  for (const auto& [method, size] : {std::pair{FillMethod::Radial360, Vec2{100, 100}},
                                     std::pair{FillMethod::Radial360, Vec2{200, 60}},
                                     std::pair{FillMethod::Horizontal, Vec2{200, 30}}}) {
    GameObject& o = widget("Gauge");
    o.getComponent<RectTransform>()->size = size;
    auto& img = o.addComponent<Image>();
    img.color = Color{0, 1, 0, 1};
    img.fillMethod = method;
    img.setFillAmount(0.0f);
    int before = l->VtxBuffer.Size;
    paint();
    EXPECT_EQ(inColour(before), 0) << size.x;
    img.setFillAmount(1.0f);
    before = l->VtxBuffer.Size;
    paint();
    EXPECT_GT(inColour(before), 0) << size.x;
    img.gameObject().setActive(false);
    EXPECT_EQ(paint(), 0);
  }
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
  EXPECT_GT(typedWithout, typingEmptyWithout) << "the typed text is drawn";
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
  const int passWithLater = atPass;

  // With nothing after the panel the pass still comes, last: after the panel
  // and its marker, as it came before the later panel.
  later.setActive(false);
  calls = 0;
  const int panelAndMarker = paintOver();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(atPass, panelAndMarker);
  EXPECT_EQ(passWithLater, panelAndMarker);
  EXPECT_GT(all, panelAndMarker) << "the later panel is painted after the pass";
  marker.setActive(false);
  EXPECT_LT(paintOver(), panelAndMarker) << "the marker was painted before the pass";
  marker.setActive(true);

  // A hidden panel gets no pass.
  later.setActive(true);
  panel.setActive(false);
  calls = 0;
  paintOver();
  EXPECT_EQ(calls, 0);
}

// A pass that fills the whole panel (the minimap's ground) hides the panel's
// own picture, which is then not painted; what lies in the panel still is.
TEST_F(WidgetPainterTest, APassCoveringThePanelLeavesOutOnlyThePanelsOwnPicture) {
  GameObject& panel = widget("Map");
  panel.addComponent<Image>();
  GameObject& marker = t_.object("Marker", &panel);
  marker.addComponent<RectTransform>().size = {10, 10};
  marker.addComponent<Image>();

  ImDrawList* l = ImGui::GetBackgroundDrawList();
  const auto paintWith = [&](bool covers) {
    const int before = l->VtxBuffer.Size;
    PaintContext ctx{CanvasScaler{}, Vec2{1280, 720}, font_};
    ctx.over = panel.ref();
    ctx.overPass = [](ImDrawList&) {};
    ctx.overCoversWidget = covers;
    paintWidgets(*l, t_.engine(), router_, ctx);
    return l->VtxBuffer.Size - before;
  };
  const int shown = paintWith(false);
  const int covered = paintWith(true);
  EXPECT_LT(covered, shown) << "the covered panel's picture is left out";
  marker.setActive(false);
  EXPECT_LT(paintWith(true), covered) << "the marker inside it is still painted";
}

// "<" on a steering button is drawn as its arrow: the glyph is left out, the
// icon drawn instead.
TEST_F(WidgetPainterTest, ASymbolLabelGivesWayToItsIcon) {
  GameObject& steer = button("Steer Left", "<", {140, 140});
  const int withSymbol = paint();
  caption(steer).text.clear();
  EXPECT_EQ(paint(), withSymbol) << "the symbol is not drawn";
  steer.setName("Some Button");
  EXPECT_LT(paint(), withSymbol) << "without its name the button has no icon";
}

// "GAS" stays on the throttle, below its pedal icon, and inside the button.
TEST_F(WidgetPainterTest, AWordStaysBesideItsIcon) {
  GameObject& gas = button("Throttle", "GAS", {120, 190});
  caption(gas).text.clear();
  const int iconOnly = paint();
  caption(gas).text = "GAS";
  ImDrawList* l = ImGui::GetBackgroundDrawList();
  const int before = l->VtxBuffer.Size;
  const int all = paint();
  ASSERT_GT(all, iconOnly) << "the word is drawn";
  // The button spans window y 530..720 (y down); the word keeps to its lower part.
  for (int i = before + iconOnly; i < before + all; ++i) {
    EXPECT_GT(l->VtxBuffer[i].pos.y, 530.0f + 190.0f * 0.55f);
    EXPECT_LT(l->VtxBuffer[i].pos.y, 721.0f);
    EXPECT_GT(l->VtxBuffer[i].pos.x, -1.0f);
    EXPECT_LT(l->VtxBuffer[i].pos.x, 121.0f);
  }
}

// A dialog that appears comes in from a little below, faded, and stands in
// its place once its entrance is over.
TEST_F(WidgetPainterTest, ADialogSlidesAndFadesInWhenItAppears) {
  GameObject& dialog = widget("FinishPanel");
  dialog.addComponent<Image>().color = Color{0.05f, 0.06f, 0.1f, 1};
  dialog.addComponent<PointerBindings>();
  ImDrawList* l = ImGui::GetBackgroundDrawList();
  PanelTransitions transitions;
  const auto paintAt = [&](double now, float* lowest, float* alpha) {
    PaintContext ctx{CanvasScaler{}, Vec2{1280, 720}, font_};
    ctx.transitions = &transitions;
    ctx.time = now;
    const int before = l->VtxBuffer.Size;
    paintWidgets(*l, t_.engine(), router_, ctx);
    *lowest = 0.0f;
    *alpha = 0.0f;
    for (int i = before; i < l->VtxBuffer.Size; ++i) {
      *lowest = std::max(*lowest, l->VtxBuffer[i].pos.y);
      *alpha = std::max(*alpha, static_cast<float>(l->VtxBuffer[i].col >> IM_COL32_A_SHIFT));
    }
  };
  float firstLowest = 0, firstAlpha = 0, laterLowest = 0, laterAlpha = 0;
  paintAt(5.0, &firstLowest, &firstAlpha);
  paintAt(5.0 + kEntranceSeconds / 2, &laterLowest, &laterAlpha);
  paintAt(5.0 + kEntranceSeconds + 0.01, &laterLowest, &laterAlpha);
  EXPECT_GT(firstLowest, laterLowest + 10.0f) << "it starts lower";
  EXPECT_LT(firstAlpha, 20.0f) << "and faded out";
  EXPECT_NEAR(laterLowest, 720.0f, 2.0f) << "its bottom edge on the window's, where it is laid out";
  EXPECT_EQ(laterAlpha, 255.0f);
}

// The fuel gauge's ring fills clockwise from the bottom: a quarter tank is
// the ring's bottom-left quarter.
TEST_F(WidgetPainterTest, TheRoundGaugeFillsClockwiseFromTheBottom) {
  auto& gauge = widget("BenzinCircle").addComponent<Image>();
  gauge.fillMethod = FillMethod::Radial360;
  gauge.color = Color{0.0f, 1.0f, 0.0f, 1.0f};
  gauge.setFillAmount(0.25f);
  ImDrawList* l = ImGui::GetBackgroundDrawList();
  const int before = l->VtxBuffer.Size;
  paint();
  int ring = 0;
  const ImVec2 centre(50, 670);  // the 100 x 100 widget at the bottom-left, y down
  for (int i = before; i < l->VtxBuffer.Size; ++i) {
    const ImDrawVert& v = l->VtxBuffer[i];
    if ((v.col & 0x00FFFFFF) != IM_COL32(0, 255, 0, 0)) continue;
    ++ring;
    EXPECT_LE(v.pos.x, centre.x + 8.0f) << "left of the centre";
    EXPECT_GE(v.pos.y, centre.y - 8.0f) << "below the centre";
  }
  EXPECT_GT(ring, 8);
}

TEST(WidgetSkin, LightTextIsEdgedDarkTextIsNot) {
  EXPECT_EQ(edgeFor(Color{1, 1, 1, 1}, true), TextEdge::Shadow);
  EXPECT_EQ(edgeFor(Color{1, 1, 1, 1}, false), TextEdge::Outline);
  EXPECT_EQ(edgeFor(Color{0.1f, 0.1f, 0.12f, 1}, false), TextEdge::None);
}

TEST(WidgetSkin, HoverIsLighterPressedDarker) {
  const Color base{0.18f, 0.28f, 0.48f, 0.9f};
  EXPECT_GT(skinTint(base, SkinState::Hovered).b, base.b);
  EXPECT_LT(skinTint(base, SkinState::Pressed).b, base.b);
  EXPECT_EQ(skinTint(base, SkinState::Hovered).a, base.a);
}

TEST(WidgetTint, PressedIsDarkerDisabledIsFaded) {
  const Color base{0.8f, 0.4f, 0.2f, 1.0f};
  EXPECT_EQ(tintForState(base, true, false), base);
  EXPECT_LT(tintForState(base, true, true).r, base.r);
  EXPECT_LT(tintForState(base, false, false).a, 1.0f);
}

}  // namespace
}  // namespace fc::frontend
