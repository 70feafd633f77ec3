#pragma once
// The game's named pictures drawn as simple vector shapes, so the repository
// ships no image files: the five part-category icons of the garage
// ("icon-exhaust", "icon-bumper", "icon-sunshade", "icon-accessory",
// "icon-beacon"), the padlock on locked mission cards ("icon-padlock") and the
// objective marks of the mission interface ("icon-flame", "icon-cat"), and
// the icons of the controls (widget_icons.h says which widget shows which):
// "icon-left", "icon-right", "icon-up", "icon-down", "icon-gas",
// "icon-brake", "icon-horn", "icon-siren", "icon-water", "icon-fuel",
// "icon-pause", "icon-play", "icon-basket", "icon-walk". Drawn in the
// image's colour into its rectangle, kept square and centred.
#include <string_view>

#include "platform/math.h"

struct ImDrawList;

namespace fc::frontend {

bool isKnownSprite(std::string_view sprite);
// `min`/`max` in ImGui's window pixels (y down). False for an unknown name.
bool paintSpriteIcon(ImDrawList& list, std::string_view sprite, Vec2 min, Vec2 max, Color color);

}  // namespace fc::frontend
