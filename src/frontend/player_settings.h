#pragma once
// The player's own desktop settings, kept apart from the game's progress: the
// master volume, mute, whether the game stops while the window is in the
// background, how strongly the keyboard/gamepad steer and the mouse looks, and
// whether the minimap keeps north up or turns with the vehicle, the picture
// (vsync, render scale, interface size), the window's place and size, and the
// player's keys and pad buttons.
// Stored as a small key=value text file that a player may also edit by hand;
// unknown keys and malformed lines are skipped, values are kept in range.
#include <filesystem>
#include <string>
#include <string_view>

#include "frontend/control_bindings.h"

namespace fc::frontend {

struct PlayerSettings {
  float masterVolume = 1.0f;         // 0..1
  bool muted = false;
  bool pauseOnFocusLoss = true;
  float steeringSensitivity = 1.0f;  // 0.25..2, scales the "Horizontal" axis
  float lookSensitivity = 1.0f;      // 0.25..2, scales mouse-drag looking
  bool mapNorthUp = false;           // the minimap turns with the vehicle unless set
  bool vsync = true;                 // frames wait for the screen's refresh
  float renderScale = 0.0f;          // 0: the quality level's own; else kMinRenderScale..kMaxRenderScale
  float uiScale = 1.0f;              // kMinUiScale..1: the widgets and texts, smaller on a large screen
  // The window as it was last closed: size and place while not fullscreen.
  int windowWidth = 0;               // 0: not known yet (the command line's size)
  int windowHeight = 0;
  bool windowPlaced = false;         // false: centred
  int windowX = 0;
  int windowY = 0;
  bool fullscreen = false;
  ControlBindings controls = defaultControls();
  friend bool operator==(const PlayerSettings&, const PlayerSettings&) = default;
};

inline constexpr float kMinSensitivity = 0.25f;
inline constexpr float kMaxSensitivity = 2.0f;
inline constexpr float kMinRenderScale = 0.5f;
inline constexpr float kMaxRenderScale = 2.0f;
// The widgets are laid out for a canvas of at least kMinimumCanvas; a larger
// interface would crowd them on a small window, so the size only goes down.
inline constexpr float kMinUiScale = 0.5f;
inline constexpr int kMaxWindowSide = 16384;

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
