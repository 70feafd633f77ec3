/*
 * Ties named input buttons to scene object names through one constant table, searched linearly
 * because it is tiny.
 */
#include "frontend/widget_roles.h"

#include <array>

namespace fc::frontend {

namespace {
constexpr std::array<WidgetRole, 9> kRoles{{
    {"Water", "Water"},
    {"NozzleUp", "Nozzle Up"},
    {"NozzleDown", "Nozzle Down"},
    {"NozzleLeft", "Nozzle Left"},
    {"NozzleRight", "Nozzle Right"},
    {"Horn", "Horn"},
    {"Siren", "sirenToggle"},
    {"Rescue", "KurtarmaBtn"},
    {"Pause", "Menu"},
}};
}  // namespace

std::span<const WidgetRole> widgetRoles() { return kRoles; }

std::string_view widgetForButton(std::string_view button) {
  // The match is exact and case-sensitive: "Siren" gives "sirenToggle", while "siren" falls
  // through to the empty view.
  for (const WidgetRole& r : kRoles)
    if (r.button == button) return r.widget;
  return {};
}

}  // namespace fc::frontend
