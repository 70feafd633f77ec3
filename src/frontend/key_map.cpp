/*
 * Holds the fixed tables that tie keys and pad buttons to named buttons, and builds from them the
 * control names shown to the player. Each table is a function-local static made of string
 * literals, so the references and views handed out stay valid for the run of the program.
 * installControlNames() starts from the default tables to know which buttons exist, then lays the
 * bindings in force over them.
 */
#include "frontend/key_map.h"

#include <algorithm>

namespace fc::frontend {

const std::vector<KeyBinding>& defaultKeyMap() {
  static const std::vector<KeyBinding> map = {
      {"W", "Throttle"},    {"Up", "Throttle"},     {"S", "Brake"},      {"Down", "Brake"},
      {"A", "SteerLeft"},   {"Left", "SteerLeft"},  {"D", "SteerRight"}, {"Right", "SteerRight"},
      {"Space", "Water"},   {"I", "NozzleUp"},      {"K", "NozzleDown"}, {"J", "NozzleLeft"},
      {"L", "NozzleRight"}, {"H", "Horn"},          {"E", "Siren"},      {"R", "Rescue"},
      {"Escape", "Pause"},  {"Left Shift", "Run"},  {"Right Shift", "Run"},
  };
  return map;
}

const std::vector<PadBinding>& defaultPadMap() {
  static const std::vector<PadBinding> map = {
      {"a", "Water", "A"},         {"b", "Horn", "B"},
      {"x", "Siren", "X"},         {"y", "Rescue", "Y"},
      {"start", "Pause", "Start"}, {"dpup", "NozzleUp", "D-pad up"},
      {"dpdown", "NozzleDown", "D-pad down"}, {"dpleft", "NozzleLeft", "D-pad left"},
      {"dpright", "NozzleRight", "D-pad right"},
      {"leftstick", "Run", "the left stick's press"},
  };
  return map;
}

const std::vector<std::pair<std::string_view, std::string_view>>& padControlNames() {
  static const std::vector<std::pair<std::string_view, std::string_view>> names = {
      {"Throttle", "RT"},
      {"Brake", "LT"},
      {"SteerLeft", "the left stick"},
      {"SteerRight", "the left stick"},
      {"Look", "the right stick"},
      {"Nozzle", "the D-pad"},
  };
  return names;
}

std::string_view shownKeyName(std::string_view sdlKeyName) { return sdlKeyName == "Escape" ? "Esc" : sdlKeyName; }

// The default pad table is searched first, so its wording wins over the extra list below; a name
// in neither is returned unchanged.
std::string shownPadName(std::string_view padButton) {
  for (const PadBinding& p : defaultPadMap())
    if (p.padButton == padButton) return std::string(p.shown);
  static constexpr std::pair<std::string_view, std::string_view> more[] = {
      {"back", "Back"},         {"guide", "Guide"},       {"leftstick", "Left stick press"},
      {"rightstick", "Right stick press"}, {"leftshoulder", "LB"}, {"rightshoulder", "RB"},
      {"misc1", "Share"},       {"paddle1", "Paddle 1"},  {"paddle2", "Paddle 2"},
      {"paddle3", "Paddle 3"},  {"paddle4", "Paddle 4"},  {"touchpad", "Touchpad"},
  };
  for (const auto& [name, shown] : more)
    if (name == padButton) return std::string(shown);
  return std::string(padButton);
}

void installControlNames(Input& input, const std::vector<KeyBinding>& keyMap, const std::vector<PadBinding>& pads) {
  std::vector<std::pair<std::string_view, std::string>> keys;  // button, keys joined
  // Seeds one empty entry per default button, in table order. A button whose keys were all taken
  // away thus still has an entry to read "no key", and the nozzle names keep the order up, down,
  // left, right.
  for (const KeyBinding& k : defaultKeyMap()) {
    auto it = std::find_if(keys.begin(), keys.end(), [&](const auto& e) { return e.first == k.button; });
    if (it == keys.end()) keys.emplace_back(k.button, std::string());
  }
  for (const KeyBinding& k : keyMap) {
    auto it = std::find_if(keys.begin(), keys.end(), [&](const auto& e) { return e.first == k.button; });
    // A button absent from the defaults gets its entry here. Adding it may move the vector's
    // storage, so the iterator is taken anew from the result.
    if (it == keys.end()) it = keys.emplace(keys.end(), k.button, std::string());
    if (!it->second.empty()) it->second.append("/");
    it->second.append(shownKeyName(k.key));
  }
  std::string nozzle;
  for (auto& [button, shown] : keys) {
    if (shown.empty()) shown = "no key";
    input.setControlName(InputDevice::Keyboard, std::string(button), shown);
    if (button.starts_with("Nozzle")) nozzle.append(nozzle.empty() ? "" : ", ").append(shown);
  }
  input.setControlName(InputDevice::Keyboard, "Nozzle", nozzle);
  // Looking around on the desktop is a mouse drag.
  input.setControlName(InputDevice::Keyboard, "Look", "the mouse");
  // Pad names go in from general to specific: "no button" for each default button, then the
  // bindings in force, then the stick, trigger and group names. The order matters where the same
  // button is named more than once.
  for (const PadBinding& p : defaultPadMap()) input.setControlName(InputDevice::Gamepad, std::string(p.button), "no button");
  for (const PadBinding& p : pads)
    input.setControlName(InputDevice::Gamepad, std::string(p.button), shownPadName(p.padButton));
  for (const auto& [button, shown] : padControlNames())
    input.setControlName(InputDevice::Gamepad, std::string(button), std::string(shown));
}

const std::vector<std::string_view>& knownButtons() {
  static const std::vector<std::string_view> names = {
      "Throttle", "Brake",       "SteerLeft", "SteerRight", "Water", "NozzleUp", "NozzleDown", "NozzleLeft",
      "NozzleRight", "Horn",     "Siren",     "Rescue",     "Pause", "Fire1",    "Fire2",
      "Run",
  };
  return names;
}

// Opposite keys held together cancel, leaving the analogue part alone. The left key with the stick
// at 0.4 gives -0.6, and the right key with the same stick gives 1.4, cut to 1.
float combineAxis(bool negativeKey, bool positiveKey, float analogue) {
  const float keys = (positiveKey ? 1.0f : 0.0f) - (negativeKey ? 1.0f : 0.0f);
  return std::clamp(keys + analogue, -1.0f, 1.0f);
}

}  // namespace fc::frontend
