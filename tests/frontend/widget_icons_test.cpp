/*
 * Checks two steps of putting an icon on a widget: finding the icon by the widget's name, and
 * dividing the widget's rectangle between icon and label. The lookup must give a sprite the
 * painter knows, or null for other names. The layout is then checked over a table of widget
 * shapes, with tests that depend on whether the widget is round and whether the icon replaces its
 * label.
 */
#include "frontend/widget_icons.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "frontend/sprite_icons.h"

namespace fc::frontend {
namespace {

TEST(WidgetIcons, EveryIconIsOneThePainterDraws) {
  for (std::string_view name : {"Steer Left", "Throttle", "Brake", "Horn", "sirenToggle", "Water", "Nozzle Up",
                                "Nozzle Left", "KurtarmaBtn", "Menu", "BenzinCircle", "Walk Button"}) {
    const WidgetIcon* icon = iconForWidget(name);
    // A null icon ends the test here, before the next line reads through it.
    ASSERT_NE(icon, nullptr) << name;
    EXPECT_TRUE(isKnownSprite(icon->sprite)) << name << ": " << icon->sprite;
  }
  EXPECT_EQ(iconForWidget("Restart Mission"), nullptr);
  // "Steer" is only the start of the known name "Steer Left", so a prefix must not match.
  EXPECT_EQ(iconForWidget("Steer"), nullptr) << "whole names only";
}

struct LayoutCase {
  const char* what;
  CanvasRect widget;
  IconPlace place;
  bool round;
};

class IconLayouts : public ::testing::TestWithParam<LayoutCase> {};

// The icon and its word each keep inside the widget (inside the ring of a
// gauge) and never cover one another; the icon is square and not tiny.
TEST_P(IconLayouts, IconAndLabelShareTheWidgetWithoutOverlapping) {
  const LayoutCase& c = GetParam();
  const IconLayout layout = layoutIcon(c.widget, c.place, c.round);
  EXPECT_TRUE(layout.icon.inside(c.widget));
  EXPECT_NEAR(layout.icon.size.x, layout.icon.size.y, 0.01f);
  // The least size follows the shorter side: the 120 x 70 horn needs an icon of at least 0.3 * 70
  // = 21.
  EXPECT_GE(layout.icon.size.x, 0.3f * std::min(c.widget.size.x, c.widget.size.y));
  if (c.round) {
    // Within the inner circle of the ring (which takes the outer fifth).
    const float inner = std::min(c.widget.size.x, c.widget.size.y) * 0.3f;
    for (const Vec2 corner : {layout.icon.min, layout.icon.max()}) {
      const Vec2 d = corner - c.widget.center();
      EXPECT_LE(std::max(std::abs(d.x), std::abs(d.y)), inner + 0.01f);
    }
  }
  if (c.place == IconPlace::InsteadOfLabel) {
    // An icon that replaces its label leaves a label of no size, which the height check further
    // down would reject, so the case ends here.
    EXPECT_EQ(layout.label.size, Vec2{0.0f});
    return;
  }
  EXPECT_TRUE(layout.label.inside(c.widget));
  EXPECT_FALSE(layout.icon.overlaps(layout.label));
  EXPECT_GE(layout.label.size.y, 0.2f * std::min(c.widget.size.x, c.widget.size.y));
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, IconLayouts,
    ::testing::Values(LayoutCase{"tall throttle", {{1000, 16}, {120, 190}}, IconPlace::BesideLabel, false},
                      LayoutCase{"square brake", {{870, 16}, {120, 110}}, IconPlace::BesideLabel, false},
                      LayoutCase{"small nozzle button", {{0, 0}, {70, 70}}, IconPlace::BesideLabel, false},
                      LayoutCase{"low horn", {{870, 136}, {120, 70}}, IconPlace::BesideLabel, false},
                      LayoutCase{"wide walk button", {{30, 122}, {220, 60}}, IconPlace::BesideLabel, false},
                      LayoutCase{"rescue button", {{1094, 206}, {170, 70}}, IconPlace::BesideLabel, false},
                      LayoutCase{"steering arrow", {{16, 16}, {140, 140}}, IconPlace::InsteadOfLabel, false},
                      LayoutCase{"round fuel gauge", {{16, 604}, {100, 100}}, IconPlace::BesideLabel, true}),
    [](const auto& info) {
      // GoogleTest accepts only letters, digits and underscores in these names, so "low horn"
      // becomes "low_horn". The names must also stay unique within the suite.
      std::string name = info.param.what;
      for (char& ch : name)
        if (ch == ' ') ch = '_';
      return name;
    });

}  // namespace
}  // namespace fc::frontend
