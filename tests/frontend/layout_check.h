#pragma once
// Checks what a player sees of a scene's widgets on one screen: every widget
// on the screen, every text inside its widget at a legible size (measured
// with the font the window draws with), no two controls on top of each other,
// nothing drawn over part of a text, a control or a gauge, and the areas the
// window paints itself (the ad banner) kept clear.
//
// Widgets wholly hidden behind a panel drawn later (a modal screen over the
// showroom) are not seen and not checked; a panel over part of one is a
// fault. The content of a scroll view is checked only where it is scrolled
// into view.
#include <string>
#include <vector>

#include "platform/widgets.h"

struct ImFont;

namespace fc {
class Engine;
}

namespace fc::testing {

// An area of the screen the window paints over the widgets: no widget may
// lie under it, or, with `onlyUnder` set, no widget of that panel.
struct ReservedArea {
  std::string what;
  CanvasRect rect;
  std::string onlyUnder;
};

struct LayoutRules {
  std::vector<ReservedArea> reserved;
  // Dialogs shown over a paused game: they may cover what lies beneath them.
  std::vector<std::string> modals;
};

// One line per fault, naming the widgets; empty when the screen is sound.
std::vector<std::string> layoutFaults(const Engine& engine, const ImFont& font, const LayoutRules& rules = {});

}  // namespace fc::testing
