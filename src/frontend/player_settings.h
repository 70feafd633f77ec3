#pragma once
// The player's own desktop settings, kept apart from the game's progress: the
// master volume, mute, whether the game stops while the window is in the
// background, how strongly the keyboard/gamepad steer and the mouse looks, and
// whether the minimap keeps north up or turns with the vehicle.
// Stored as a small key=value text file that a player may also edit by hand;
// unknown keys and malformed lines are skipped, values are kept in range.
#include <filesystem>
#include <string>
#include <string_view>

namespace fc::frontend {

struct PlayerSettings {
  float masterVolume = 1.0f;         // 0..1
  bool muted = false;
  bool pauseOnFocusLoss = true;
  float steeringSensitivity = 1.0f;  // 0.25..2, scales the "Horizontal" axis
  float lookSensitivity = 1.0f;      // 0.25..2, scales mouse-drag looking
  bool mapNorthUp = false;           // the minimap turns with the vehicle unless set
  friend bool operator==(const PlayerSettings&, const PlayerSettings&) = default;
};

inline constexpr float kMinSensitivity = 0.25f;
inline constexpr float kMaxSensitivity = 2.0f;

// Reads the text over `defaults`: every recognised, well-formed line replaces one value.
PlayerSettings parsePlayerSettings(std::string_view text, PlayerSettings defaults = {});
std::string formatPlayerSettings(const PlayerSettings& s);

// $XDG_CONFIG_HOME/firecrew/settings, or ~/.config/firecrew/settings.
std::filesystem::path playerSettingsPath(const char* xdgConfigHome, const char* home);
// Missing or unreadable file: the defaults.
PlayerSettings loadPlayerSettings(const std::filesystem::path& file, PlayerSettings defaults = {});
// Creates the folder; false when the file cannot be written.
bool savePlayerSettings(const std::filesystem::path& file, const PlayerSettings& s);

}  // namespace fc::frontend
