/*
 * Finds a widget's icon by exact name in a fixed table, and splits the widget's rectangle into a
 * box for the icon and one for the label. paintWidgets asks for the layout once for the icon and
 * again for the child text, so both calls must pass the same rectangle, place and roundness or the
 * two would overlap.
 */
#include "frontend/widget_icons.h"

#include <algorithm>
#include <array>

namespace fc::frontend {

namespace {

using enum IconPlace;

// The size must match the rows: spare entries would have an empty name, which an unnamed widget
// would match.
constexpr std::array<WidgetIcon, 20> kIcons{{
    // Driving.
    {"Steer Left", "icon-left", InsteadOfLabel},
    {"Steer Right", "icon-right", InsteadOfLabel},
    {"Throttle", "icon-gas", BesideLabel},
    {"Brake", "icon-brake", BesideLabel},
    {"Horn", "icon-horn", BesideLabel},
    {"sirenToggle", "icon-siren", InCheckBox},
    {"Menu", "icon-pause", InsteadOfLabel},
    {"BenzinCircle", "icon-fuel", BesideLabel},
    // The water phase.
    {"Water", "icon-water", BesideLabel},
    {"Nozzle Up", "icon-up", BesideLabel},
    {"Nozzle Down", "icon-down", BesideLabel},
    {"Nozzle Left", "icon-left", InsteadOfLabel},
    {"Nozzle Right", "icon-right", InsteadOfLabel},
    {"KurtarmaBtn", "icon-basket", BesideLabel},
    {"Rescue Waiting", "icon-basket", BesideLabel},
    // The garage.
    {"Oncekibtn", "icon-left", InsteadOfLabel},
    {"Sonrakibtn", "icon-right", InsteadOfLabel},
    {"PlayBtn", "icon-play", BesideLabel},
    {"Walk Button", "icon-walk", BesideLabel},
    {"Walk Back Button", "icon-left", BesideLabel},
}};

CanvasRect box(Vec2 min, Vec2 max) { return CanvasRect{min, max - min}; }

}  // namespace

const WidgetIcon* iconForWidget(std::string_view name) {
  // The pointer is into the static table, so it stays valid and callers may keep it.
  for (const WidgetIcon& i : kIcons)
    if (i.widget == name) return &i;
  return nullptr;
}

IconLayout layoutIcon(const CanvasRect& r, IconPlace place, bool round) {
  CanvasRect room = r;
  if (round) {
    // Inside the ring: the square the inner circle holds.
    const float inset = std::min(r.size.x, r.size.y) * 0.2f;
    room = box(r.min + Vec2{inset}, r.max() - Vec2{inset});
  }
  const Vec2 lo = room.min, hi = room.max(), s = room.size;
  if (place == IconPlace::InsteadOfLabel) {
    const float pad = std::min(s.x, s.y) * 0.22f;
    return {box(lo + Vec2{pad}, hi - Vec2{pad}), CanvasRect{}};
  }
  if (s.x > s.y * 2.0f) {
    // Wide: a square icon at the left, the word in the rest, the two centred together.
    const float side = s.y * 0.62f;
    const float pad = (s.y - side) * 0.5f;
    const float left = lo.x + std::max(pad, s.x * 0.08f);
    return {box(Vec2{left, lo.y + pad}, Vec2{left + side, lo.y + pad + side}),
            box(Vec2{left + side + pad * 0.5f, lo.y}, Vec2{hi.x - pad, hi.y})};
  }
  // Tall or square: the icon above, the word below it.
  const float labelHeight = std::min(s.y * 0.38f, s.x * 0.45f);
  const float iconTop = hi.y - s.y * 0.08f;
  const float iconBottom = lo.y + labelHeight + s.y * 0.03f;
  const float side = std::min(iconTop - iconBottom, s.x * 0.7f);
  const float cx = room.center().x;
  const float cy = (iconTop + iconBottom) * 0.5f;
  return {box(Vec2{cx - side * 0.5f, cy - side * 0.5f}, Vec2{cx + side * 0.5f, cy + side * 0.5f}),
          box(Vec2{lo.x, lo.y + s.y * 0.02f}, Vec2{hi.x, lo.y + labelHeight})};
}

}  // namespace fc::frontend
