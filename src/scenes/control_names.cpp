/*
 * Hints are put together from control names that nameFor looks up: the window's name for a key or
 * pad button, or else the caption from the table here. The device used last is read on every call,
 * so a hint built earlier keeps the old names after the player changes device.
 */
#include "scenes/control_names.h"

#include <array>

namespace fc::controls {

namespace {

// Fewer rows than 14 would still compile and leave blank entries at the end.
constexpr std::array<ScreenControl, 14> kScreen{{
    {"Throttle", "GAS"},
    {"Brake", "BRAKE"},
    {"SteerLeft", "<"},
    {"SteerRight", ">"},
    {"Horn", "HORN"},
    {"Water", "WATER"},
    {"NozzleUp", "UP"},
    {"NozzleDown", "DOWN"},
    {"NozzleLeft", "<"},
    {"NozzleRight", ">"},
    {"Rescue", "RESCUE"},
    {"Siren", "the Siren switch"},
    {"Look", "the left pad"},
    {"Nozzle", "UP, DOWN, < and >"},
}};

// "a and b", or just "a" when both name the same control (a stick).
std::string pair(const std::string& a, const std::string& b) { return a == b ? a : a + " and " + b; }

}  // namespace

std::span<const ScreenControl> screenControls() { return kScreen; }

// The view points into a string literal, so it stays valid for the whole run.
std::string_view caption(std::string_view button) {
  for (const ScreenControl& c : kScreen)
    if (c.button == button) return c.caption;
  return {};
}

bool usesScreen(InputDevice device) { return device == InputDevice::Touch || device == InputDevice::Mouse; }

std::string nameFor(const Input& input, std::string_view button) {
  // An empty name falls through to the caption, so a key without a name still gets a hint.
  if (!usesScreen(input.lastDevice()))
    if (const std::string_view named = input.controlName(input.lastDevice(), button); !named.empty())
      return std::string(named);
  return std::string(caption(button));
}

std::string drivingHint(const Input& input) {
  return "Drive with " + pair(nameFor(input, "Throttle"), nameFor(input, "Brake")) + ", steer with " +
         pair(nameFor(input, "SteerLeft"), nameFor(input, "SteerRight"));
}

std::string nozzleHint(const Input& input) { return "Move it with " + nameFor(input, "Nozzle"); }

std::string tutorialHint(const Input& input) {
  return "Follow the arrow to the fire. " + drivingHint(input) +
         "; switch the siren on with " + nameFor(input, "Siren") +
         " to pass the town's 40 km/h limit. Park inside the marked bay until it turns green, then aim with " + nameFor(input, "Look") + " and hold " + nameFor(input, "Water") +
         ". Four hits put a fire out.";
}

}  // namespace fc::controls
