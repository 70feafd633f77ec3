// The screen checker itself: small screens that each hold one fault a player
// would notice, and screens that look busy but are sound.
#include "frontend/layout_check.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "frontend/font_locator.h"
#include "frontend/interface_font.h"
#include "platform/engine.h"
#include "platform/widgets.h"
#include "scenes/scene_kit.h"
#include "support/test_context.h"

namespace fc::testing {
namespace {

using scene::Anchor;
using scene::place;
using scene::rect;

// Members initialise in declaration order, so the canvas is made from ctx.engine() directly: the
// shorthand reference e is bound only after it. Each case gets a fresh Screen, so widgets of one
// case can't cause faults in another.
struct Screen {
  TestContext ctx;
  GameObject& canvas = scene::canvas(ctx.engine());
  Engine& e = ctx.engine();

  // With no parent given the button goes straight onto the canvas; a case that builds a dialog
  // passes the dialog here to put the button inside it.
  Button& button(const char* name, scene::Rect r, const char* caption = "Go", GameObject* parent = nullptr) {
    return scene::button(e, parent ? *parent : canvas, name, r, caption, Color{0.2f, 0.3f, 0.5f, 1}, {});
  }
  // Slightly see-through by default. A case that needs a panel to hide what lies beneath must pass
  // an alpha of 1, as the loading screen does.
  GameObject& panel(const char* name, scene::Rect r, float alpha = 0.9f) {
    return scene::panel(e, canvas, name, r, Color{0.05f, 0.05f, 0.1f, alpha});
  }
};

struct FaultCase {
  const char* what;
  std::function<void(Screen&)> build;
  const char* fault;  // a piece of the expected fault line; empty: no fault
  // The default lets a case leave the rules out, and it is then checked with no reserved areas and
  // no modals.
  LayoutRules rules = {};
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// FaultCase. Without it a failing case would be shown as raw bytes instead of its description.
void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.what; }

// The ImGui context and the font are made once and shared by all cases, which only read them; the
// widgets are built anew for each case.
class LayoutCheck : public ::testing::TestWithParam<FaultCase> {
 protected:
  static void SetUpTestSuite() {
    context_ = ImGui::CreateContext();
    font_ = frontend::addInterfaceFont(*ImGui::GetIO().Fonts, frontend::locateFont(nullptr));
    // The pixels and their size are thrown away. The call is made because it builds the atlas, and
    // until then the font has no glyph widths to measure captions with.
    unsigned char* px = nullptr;
    int w = 0, h = 0;
    ImGui::GetIO().Fonts->GetTexDataAsRGBA32(&px, &w, &h);
  }
  // The context owns the font atlas, so font_ dangles from here on and must not be used after the
  // suite.
  static void TearDownTestSuite() { ImGui::DestroyContext(context_); }

  static ImGuiContext* context_;
  static ImFont* font_;
};
ImGuiContext* LayoutCheck::context_ = nullptr;
ImFont* LayoutCheck::font_ = nullptr;

TEST_P(LayoutCheck, ReportsWhatAPlayerWouldNotice) {
  const FaultCase& c = GetParam();
  Screen s;
  c.build(s);
  const std::vector<std::string> faults = layoutFaults(s.e, *font_, c.rules);
  std::string list;
  for (const std::string& f : faults) list += "\n  " + f;
  // An empty piece must be handled apart: find("") matches every string, so the search below would
  // accept any fault at all. A sound screen has to give an empty list.
  if (std::string(c.fault).empty()) {
    EXPECT_TRUE(faults.empty()) << c.what << list;
  } else {
    // One matching line is enough. Further faults on the same screen don't fail the case, but they
    // are listed in the message if it does fail.
    EXPECT_TRUE(std::any_of(faults.begin(), faults.end(),
                            [&](const std::string& f) { return f.find(c.fault) != std::string::npos; }))
        << c.what << list;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Screens, LayoutCheck,
    ::testing::Values(
        FaultCase{"a button past the right edge",
                  [](Screen& s) { s.button("Play", rect(1200, 30, 220, 80)); }, "Play (1200,30 220x80) is not on the"},
        FaultCase{"a button hugging the edge, inside the safe margin",
                  [](Screen& s) { s.button("Play", rect(4, 30, 220, 80)); }, "inside the screen's safe margin"},
        FaultCase{"a caption far too long for its button",
                  [](Screen& s) { s.button("Ad", rect(300, 300, 120, 60), "Watch ad: double reward"); },
                  "text \"Watch ad: double reward\" of Ad/Label"},
        FaultCase{"two buttons on top of each other",
                  [](Screen& s) {
                    // Left spans x 300 to 500 and y 300 to 380, Right x 450 to 650 and y 320 to
                    // 400, so they share an area of 50x60.
                    s.button("Left", rect(300, 300, 200, 80));
                    s.button("Right", rect(450, 320, 200, 80));
                  },
                  "controls Left"},
        FaultCase{"a panel drawn over part of a gauge",
                  [](Screen& s) {
                    // The gauge spans x 100 to 200 and y 500 to 600, the hint x 150 to 550 and y
                    // 400 to 550, so a 50x50 corner is covered. The gauge must be added first, for
                    // the panel to be drawn later and so over it.
                    scene::image(s.e, s.canvas, "Gauge", rect(100, 500, 100, 100), Color{0.1f, 0.9f, 0.3f, 1});
                    s.panel("Hint", rect(150, 400, 400, 150));
                  },
                  "Hint (150,400 400x150) is drawn over part of Gauge"},
        FaultCase{"a caption that runs over its check box",
                  [](Screen& s) {
                    Toggle& t = scene::toggle(s.e, s.canvas, "Front View Toggle", rect(300, 300, 155, 44), "Front View",
                                              false, {});
                    // Stretches the caption over the whole toggle and aligns it left, so that its
                    // text starts where the box is drawn. This relies on the caption being the
                    // toggle's first child.
                    scene::setRect(*t.gameObject().child(0), scene::fill());
                    t.gameObject().child(0)->getComponent<Text>()->align = TextAlign::Left;
                  },
                  "the caption of Front View Toggle runs over its check box"},
        FaultCase{"a widget under the ad banner",
                  [](Screen& s) { s.panel("Header", place(Anchor::Top, 0, 0, 1280, 60)); },
                  "Header (0,660 1280x60) lies under the ad banner",
                  LayoutRules{{{"ad banner", CanvasRect{{480, 670}, {320, 50}}, {}}}, {}}},
        // Sound screens.
        FaultCase{"a modal screen that hides everything beneath it",
                  [](Screen& s) {
                    s.button("Play", rect(100, 100, 220, 80));
                    s.panel("Loading", scene::fill(), 1.0f);
                  },
                  "", LayoutRules{{{"ad banner", CanvasRect{{480, 670}, {320, 50}}, {}}}, {}}},
        FaultCase{"a paused game's dialog over the controls",
                  [](Screen& s) {
                    s.button("Throttle", rect(1000, 20, 120, 190));
                    GameObject& dialog = s.panel("Pause Menu", place(Anchor::Center, 0, 0, 500, 500));
                    s.button("Resume", rect(100, 30, 300, 70), "Resume", &dialog);
                  },
                  "", LayoutRules{{}, {"Pause Menu"}}},
        FaultCase{"buttons side by side with their captions shrunk to fit",
                  [](Screen& s) {
                    // Up ends at y 370 and Down starts at 380: a gap of 10 is enough for
                    // neighbours not to count as overlapping.
                    s.button("Up", rect(300, 300, 70, 70), "UP");
                    s.button("Down", rect(300, 380, 70, 70), "DOWN");
                  },
                  ""}));

}  // namespace
}  // namespace fc::testing
