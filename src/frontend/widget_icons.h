#pragma once
// Which of the scenes' widgets carries which icon, and where the icon goes in
// the widget. The widgets keep their texts: a label that is a bare symbol
// ("<", ">", "II") gives way to its icon, a word ("GAS", "FUEL", "Walk")
// keeps its place beside the icon. Widgets are found by their object names,
// as the key bindings find them (widget_roles.h).
#include <string_view>

#include "platform/widgets.h"

namespace fc::frontend {

enum class IconPlace {
  InsteadOfLabel,  // the icon fills the widget; its symbol label is not drawn
  BesideLabel,     // the icon above a word (left of it on a wide widget)
  InCheckBox,      // a toggle's icon drawn in its box, lit while on
};

struct WidgetIcon {
  std::string_view widget;  // the widget's object name
  std::string_view sprite;  // a name sprite_icons.h draws
  IconPlace place = IconPlace::BesideLabel;
};

// Null when the widget has no icon.
const WidgetIcon* iconForWidget(std::string_view widgetName);

// Where the icon and the label go in a widget's rectangle (canvas units).
// `round`: the widget is a round gauge, whose ring keeps its edge free.
struct IconLayout {
  CanvasRect icon;
  CanvasRect label;
};
IconLayout layoutIcon(const CanvasRect& widget, IconPlace place, bool round = false);

}  // namespace fc::frontend
