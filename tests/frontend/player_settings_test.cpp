/*
 * Checks how settings text becomes a PlayerSettings value, how that value survives saving and
 * loading, and where its file lives. One parameterised test runs two tables: the first spells out
 * the expected values by position, the second starts from the defaults and changes a few fields.
 * The file tests work in a temporary directory and compare what they load with what they saved or
 * passed in.
 */
#include "frontend/player_settings.h"

#include <gtest/gtest.h>

#include "frontend/control_bindings.h"
#include "support/temp_dir.h"

namespace fc::frontend {
namespace {

struct ParseCase {
  const char* text;
  // Members left out at the end of the braces keep their defaults, so {} means the text changed
  // nothing.
  PlayerSettings want;
};

class PlayerSettingsParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(PlayerSettingsParse, ReadsOverTheDefaults) {
  EXPECT_EQ(parsePlayerSettings(GetParam().text), GetParam().want) << GetParam().text;
}

// The values go by position: volume, muted, pause on focus loss, steering, look, map north up.
// Reordering those members would change what the rows mean. A volume of 7 comes back as 1.0 and a
// look of 9 as 2.0, while 0.3x is refused whole, not read as 0.3.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlayerSettingsParse,
    ::testing::Values(ParseCase{"", {}}, ParseCase{"master_volume=0.5\n", {0.5f, false, true, 1.0f, 1.0f}},
                      ParseCase{"  muted = true \r\n", {1.0f, true, true, 1.0f, 1.0f}},
                      ParseCase{"muted=on\npause_on_focus_loss=0\n", {1.0f, true, false, 1.0f, 1.0f}},
                      // Out of range values are kept in range, not dropped.
                      ParseCase{"master_volume=7\nsteering_sensitivity=0\n", {1.0f, false, true, 0.25f, 1.0f}},
                      ParseCase{"look_sensitivity=9", {1.0f, false, true, 1.0f, 2.0f}},
                      ParseCase{"map_north_up=yes", {1.0f, false, true, 1.0f, 1.0f, true}},
                      ParseCase{"map_north_up=sideways", {}},
                      // Malformed lines and unknown keys change nothing.
                      ParseCase{"master_volume=loud\nmuted=maybe\nvolume\n# muted=true\nfov=90\n", {}},
                      ParseCase{"master_volume=0.3x\n", {}}));

TEST(PlayerSettingsFile, RoundTripsThroughTheFile) {
  testing::TempDir dir;
  // The test does not create the nested directory, so saving has to.
  const auto file = dir.path() / "nested" / "settings";
  // The first five values differ from the defaults, so a line lost on the way shows up as a
  // mismatch.
  const PlayerSettings s{0.3f, true, false, 1.5f, 0.75f, true};
  ASSERT_TRUE(savePlayerSettings(file, s));
  EXPECT_EQ(loadPlayerSettings(file), s);
}

// Lets a row name just the fields its text should change. The lambdas must capture nothing, or
// they would not convert to this function pointer.
PlayerSettings with(void (*change)(PlayerSettings&)) {
  PlayerSettings s;
  change(s);
  return s;
}

// The picture, the window and the controls are read and kept in range as the rest.
INSTANTIATE_TEST_SUITE_P(
    Display, PlayerSettingsParse,
    ::testing::Values(ParseCase{"vsync=off\n", with([](PlayerSettings& s) { s.vsync = false; })},
                      ParseCase{"render_scale=0.75\n", with([](PlayerSettings& s) { s.renderScale = 0.75f; })},
                      ParseCase{"render_scale=9\n", with([](PlayerSettings& s) { s.renderScale = 2.0f; })},
                      ParseCase{"render_scale=0.1\n", with([](PlayerSettings& s) { s.renderScale = 0.5f; })},
                      ParseCase{"render_scale=0\n", {}},
                      ParseCase{"ui_scale=0.8\n", with([](PlayerSettings& s) { s.uiScale = 0.8f; })},
                      ParseCase{"ui_scale=3\n", {}},
                      ParseCase{"ui_scale=0.01\n", with([](PlayerSettings& s) { s.uiScale = 0.5f; })},
                      ParseCase{"window_width=1600\nwindow_height=900\nwindow_x=-1200\nwindow_y=40\nfullscreen=1\n",
                                with([](PlayerSettings& s) {
                                  // No line of the text names windowPlaced: reading the position
                                  // turns it on. The negative x is kept.
                                  s.windowWidth = 1600, s.windowHeight = 900, s.windowPlaced = true;
                                  s.windowX = -1200, s.windowY = 40, s.fullscreen = true;
                                })},
                      // A window too small to use, or absurdly large, is not brought back as it was.
                      ParseCase{"window_width=3\nwindow_height=99999\n",
                                with([](PlayerSettings& s) { s.windowHeight = kMaxWindowSide; })},
                      ParseCase{"window_x=12.5\n", {}},
                      ParseCase{"key.Horn.1=G\n", with([](PlayerSettings& s) { bindKey(s.controls, "Horn", 0, "G"); })}));

TEST(PlayerSettingsFile, RemembersTheWindowAndTheControls) {
  testing::TempDir dir;
  const auto file = dir.path() / "settings";
  PlayerSettings s;
  s.vsync = false;
  s.renderScale = 1.25f;
  s.uiScale = 0.7f;
  s.windowWidth = 1024;
  s.windowHeight = 600;
  s.windowPlaced = true;
  s.windowX = 10;
  s.windowY = -5;
  s.fullscreen = true;
  // A refused binding ends the test here, since the comparison below could otherwise pass without
  // the changed controls.
  ASSERT_EQ(bindKey(s.controls, "Water", 0, "Return").result, BindResult::Bound);
  ASSERT_EQ(bindKey(s.controls, "Pause", 0, "P").result, BindResult::Bound);
  ASSERT_EQ(bindPad(s.controls, "Rescue", "").result, BindResult::Bound);
  ASSERT_TRUE(savePlayerSettings(file, s));
  EXPECT_EQ(loadPlayerSettings(file), s);
}

TEST(PlayerSettingsFile, MissingFileGivesTheDefaults) {
  testing::TempDir dir;
  PlayerSettings defaults;
  // Differs from the built-in value, so returning plain defaults instead of the ones passed in
  // would fail.
  defaults.muted = true;
  EXPECT_EQ(loadPlayerSettings(dir.path() / "none", defaults), defaults);
}

// An empty, relative or null first path falls back to .config under the second.
TEST(PlayerSettingsFile, FollowsXdgConfigHomeThenHome) {
  EXPECT_EQ(playerSettingsPath("/cfg", "/home/u").string(), "/cfg/firecrew/settings");
  EXPECT_EQ(playerSettingsPath("", "/home/u").string(), "/home/u/.config/firecrew/settings");
  EXPECT_EQ(playerSettingsPath("relative", "/home/u").string(), "/home/u/.config/firecrew/settings");
  EXPECT_EQ(playerSettingsPath(nullptr, "/home/u").string(), "/home/u/.config/firecrew/settings");
}

}  // namespace
}  // namespace fc::frontend
