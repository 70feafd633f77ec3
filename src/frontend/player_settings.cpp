/*
 * Reads and writes the settings as key=value text. Loading starts from the caller's defaults and
 * replaces a value when a line holds its key and a readable value, so a missing file or a bad line
 * leaves the defaults standing. Numbers are brought into range while parsing, not while writing.
 * Saving formats the whole set and swaps it in by renaming a temporary file.
 */
#include "frontend/player_settings.h"

#include "platform/file_sync.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <sstream>

#include <fmt/format.h>

#include "platform/base_directories.h"

namespace fc::frontend {

namespace {

// Dropping '\r' lets files with Windows line endings parse, as the text is read in binary and
// split at '\n' alone.
std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

bool parseFloat(std::string_view v, float& out) {
  float f = 0.0f;
  auto [ptr, ec] = std::from_chars(v.data(), v.data() + v.size(), f);
  // The whole value must be used up, so "0.5x" fails. NaN is the one value unequal to itself; it
  // is refused here because std::clamp would let it through.
  if (ec != std::errc{} || ptr != v.data() + v.size() || !(f == f)) return false;
  out = f;
  return true;
}

bool parseInt(std::string_view v, int& out) {
  int i = 0;
  auto [ptr, ec] = std::from_chars(v.data(), v.data() + v.size(), i);
  if (ec != std::errc{} || ptr != v.data() + v.size()) return false;
  out = i;
  return true;
}

bool parseBool(std::string_view v, bool& out) {
  if (v == "true" || v == "1" || v == "yes" || v == "on") return out = true, true;
  if (v == "false" || v == "0" || v == "no" || v == "off") return out = false, true;
  return false;
}

}  // namespace

// Lines are applied in order, so the last of several duplicate keys wins.
PlayerSettings parsePlayerSettings(std::string_view text, PlayerSettings s) {
  while (!text.empty()) {
    const size_t end = std::min(text.find('\n'), text.size());
    const std::string_view line = trim(text.substr(0, end));
    // The inner min covers a last line without a newline, where end + 1 would pass the end of the
    // text.
    text.remove_prefix(std::min(end + 1, text.size()));
    if (line.empty() || line.front() == '#') continue;
    const size_t eq = line.find('=');
    if (eq == std::string_view::npos) continue;
    const std::string_view key = trim(line.substr(0, eq));
    const std::string_view value = trim(line.substr(eq + 1));
    float f = 0.0f;
    bool b = false;
    int i = 0;
    // Each branch tests the key and the parse together, so a known key with an unreadable value
    // falls through to parseControlSetting and leaves its own field alone. Readable values are
    // clamped: a volume of 1.5 becomes 1, and a window width of 50 becomes 0.
    if (key == "master_volume" && parseFloat(value, f)) s.masterVolume = std::clamp(f, 0.0f, 1.0f);
    else if (key == "muted" && parseBool(value, b)) s.muted = b;
    else if (key == "pause_on_focus_loss" && parseBool(value, b)) s.pauseOnFocusLoss = b;
    else if (key == "steering_sensitivity" && parseFloat(value, f))
      s.steeringSensitivity = std::clamp(f, kMinSensitivity, kMaxSensitivity);
    else if (key == "look_sensitivity" && parseFloat(value, f))
      s.lookSensitivity = std::clamp(f, kMinSensitivity, kMaxSensitivity);
    else if (key == "map_north_up" && parseBool(value, b)) s.mapNorthUp = b;
    else if (key == "vsync" && parseBool(value, b)) s.vsync = b;
    else if (key == "render_scale" && parseFloat(value, f))
      s.renderScale = f <= 0.0f ? 0.0f : std::clamp(f, kMinRenderScale, kMaxRenderScale);
    else if (key == "ui_scale" && parseFloat(value, f)) s.uiScale = std::clamp(f, kMinUiScale, 1.0f);
    else if (key == "window_width" && parseInt(value, i)) s.windowWidth = i < 64 ? 0 : std::min(i, kMaxWindowSide);
    else if (key == "window_height" && parseInt(value, i)) s.windowHeight = i < 64 ? 0 : std::min(i, kMaxWindowSide);
    else if (key == "window_x" && parseInt(value, i)) s.windowX = i, s.windowPlaced = true;
    else if (key == "window_y" && parseInt(value, i)) s.windowY = i, s.windowPlaced = true;
    else if (key == "fullscreen" && parseBool(value, b)) s.fullscreen = b;
    else parseControlSetting(s.controls, key, value);
  }
  // Runs once after the last line, so it sees the control settings complete whatever order the
  // file had them in.
  settleControls(s.controls);
  return s;
}

std::string formatPlayerSettings(const PlayerSettings& s) {
  // Floats keep two decimals, so 0.333 comes back as 0.33. Bools print as true or false, which
  // parseBool accepts.
  std::string text = fmt::format(
      "# firecrew desktop settings (the game's progress is kept elsewhere)\n"
      "master_volume={:.2f}\nmuted={}\npause_on_focus_loss={}\nsteering_sensitivity={:.2f}\nlook_sensitivity={:.2f}\n"
      "map_north_up={}\nvsync={}\nrender_scale={:.2f}\nui_scale={:.2f}\nfullscreen={}\n",
      s.masterVolume, s.muted, s.pauseOnFocusLoss, s.steeringSensitivity, s.lookSensitivity, s.mapNorthUp, s.vsync,
      s.renderScale, s.uiScale, s.fullscreen);
  if (s.windowWidth > 0 && s.windowHeight > 0)
    text += fmt::format("window_width={}\nwindow_height={}\n", s.windowWidth, s.windowHeight);
  // Reading either position key sets windowPlaced, so writing them for an unplaced window would
  // make it count as placed on the next load.
  if (s.windowPlaced) text += fmt::format("window_x={}\nwindow_y={}\n", s.windowX, s.windowY);
  text += formatControlSettings(s.controls);
  return text;
}

std::filesystem::path playerSettingsPath(const char* xdgConfigHome, const char* home) {
  return userDirectory(BaseDirectory::Config, xdgConfigHome, home) / "settings";
}

PlayerSettings loadPlayerSettings(const std::filesystem::path& file, PlayerSettings defaults) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return defaults;
  std::stringstream text;
  text << in.rdbuf();
  // The temporary string lives until this statement ends, so the parser's views into it stay valid
  // throughout.
  return parsePlayerSettings(text.str(), defaults);
}

bool savePlayerSettings(const std::filesystem::path& file, const PlayerSettings& s) {
  std::error_code ec;
  // The error code is not checked here: if the directory could not be made, opening the temporary
  // file fails and returns false.
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  // Written beside and renamed, so a crash never leaves half a file.
  const std::filesystem::path tmp = file.string() + ".tmp";
  {
    // The inner block closes the stream before the rename, so the file moved into place is
    // complete.
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out << formatPlayerSettings(s);
    if (!out.flush()) return false;
  }
  std::filesystem::rename(tmp, file, ec);
  // Reached with no error only once the new file has its final name; a failed rename leaves the
  // earlier settings in place.
  if (!ec) filesWritten();
  return !ec;
}

}  // namespace fc::frontend
