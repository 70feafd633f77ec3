#include "frontend/key_map.h"

#include <algorithm>

namespace fc::frontend {

const std::vector<KeyBinding>& defaultKeyMap() {
  static const std::vector<KeyBinding> map = {
      {"W", "Throttle"},    {"Up", "Throttle"},     {"S", "Brake"},      {"Down", "Brake"},
      {"A", "SteerLeft"},   {"Left", "SteerLeft"},  {"D", "SteerRight"}, {"Right", "SteerRight"},
      {"Space", "Water"},   {"I", "NozzleUp"},      {"K", "NozzleDown"}, {"J", "NozzleLeft"},
      {"L", "NozzleRight"}, {"H", "Horn"},          {"E", "Siren"},      {"R", "Rescue"},
      {"Escape", "Pause"},
  };
  return map;
}

const std::vector<std::string_view>& knownButtons() {
  static const std::vector<std::string_view> names = {
      "Throttle", "Brake",       "SteerLeft", "SteerRight", "Water", "NozzleUp", "NozzleDown", "NozzleLeft",
      "NozzleRight", "Horn",     "Siren",     "Rescue",     "Pause", "Fire1",    "Fire2",
  };
  return names;
}

float combineAxis(bool negativeKey, bool positiveKey, float analogue) {
  const float keys = (positiveKey ? 1.0f : 0.0f) - (negativeKey ? 1.0f : 0.0f);
  return std::clamp(keys + analogue, -1.0f, 1.0f);
}

}  // namespace fc::frontend
