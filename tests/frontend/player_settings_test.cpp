#include "frontend/player_settings.h"

#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace fc::frontend {
namespace {

struct ParseCase {
  const char* text;
  PlayerSettings want;
};

class PlayerSettingsParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(PlayerSettingsParse, ReadsOverTheDefaults) {
  EXPECT_EQ(parsePlayerSettings(GetParam().text), GetParam().want) << GetParam().text;
}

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
  const auto file = dir.path() / "nested" / "settings";
  const PlayerSettings s{0.3f, true, false, 1.5f, 0.75f, true};
  ASSERT_TRUE(savePlayerSettings(file, s));
  EXPECT_EQ(loadPlayerSettings(file), s);
}

TEST(PlayerSettingsFile, MissingFileGivesTheDefaults) {
  testing::TempDir dir;
  PlayerSettings defaults;
  defaults.muted = true;
  EXPECT_EQ(loadPlayerSettings(dir.path() / "none", defaults), defaults);
}

TEST(PlayerSettingsFile, FollowsXdgConfigHomeThenHome) {
  EXPECT_EQ(playerSettingsPath("/cfg", "/home/u").string(), "/cfg/firecrew/settings");
  EXPECT_EQ(playerSettingsPath("", "/home/u").string(), "/home/u/.config/firecrew/settings");
  EXPECT_EQ(playerSettingsPath("relative", "/home/u").string(), "/home/u/.config/firecrew/settings");
  EXPECT_EQ(playerSettingsPath(nullptr, "/home/u").string(), "/home/u/.config/firecrew/settings");
}

}  // namespace
}  // namespace fc::frontend
