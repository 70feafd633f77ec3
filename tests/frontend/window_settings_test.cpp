/*
 * Checks the small pure functions behind the window: parsing a screenshot request, choosing the
 * screenshot path, combining keys with an axis, and deciding whether a remembered window position
 * can still be used. They take all their input as arguments, so no window or display is needed.
 * The parser and the placement check run over tables, the others on single values.
 */
#include "frontend/window_settings.h"

#include <gtest/gtest.h>

#include "frontend/key_map.h"
#include "frontend/screenshot.h"

namespace fc::frontend {
namespace {

struct ShotCase {
  const char* text;
  bool ok;
  uint64_t frame;
  const char* file;
};

class ScreenshotAtTable : public ::testing::TestWithParam<ShotCase> {};

TEST_P(ScreenshotAtTable, Parses) {
  const auto& c = GetParam();
  const auto r = parseScreenshotAt(c.text);
  // A mismatch stops the case here, so the result is read below only when it holds a value.
  ASSERT_EQ(r.has_value(), c.ok) << c.text;
  if (!c.ok) return;
  EXPECT_EQ(r->frame, c.frame);
  EXPECT_EQ(r->file, c.file);
}

// Only the first colon separates frame from file, so "1:dir/a:b.png" keeps its second colon in the
// name. Frame 0, an empty part on either side and trailing characters as in "3x" are refused.
INSTANTIATE_TEST_SUITE_P(Cases, ScreenshotAtTable,
                         ::testing::Values(ShotCase{"30:out.png", true, 30, "out.png"},
                                           ShotCase{"1:dir/a:b.png", true, 1, "dir/a:b.png"},
                                           ShotCase{"0:out.png", false, 0, ""}, ShotCase{"x:out.png", false, 0, ""},
                                           ShotCase{"30:", false, 0, ""}, ShotCase{":out.png", false, 0, ""},
                                           ShotCase{"30", false, 0, ""}, ShotCase{"3x:out.png", false, 0, ""}));

TEST(ScreenshotDirectory, FollowsXdgDataHomeThenHome) {
  EXPECT_EQ(screenshotDirectory("/data", "/home/u").string(), "/data/firecrew/screenshots");
  EXPECT_EQ(screenshotDirectory("", "/home/u").string(), "/home/u/.local/share/firecrew/screenshots");
  EXPECT_EQ(screenshotDirectory(nullptr, "/home/u").string(), "/home/u/.local/share/firecrew/screenshots");
  // A relative data directory is passed over just like an empty or null one, and the home
  // directory is used.
  EXPECT_EQ(screenshotDirectory("shots", "/home/u").string(), "/home/u/.local/share/firecrew/screenshots");
  // Time 0 must give midnight on 1 January 1970, so the name is in UTC whatever the machine's
  // zone, and 7 is padded to three digits.
  EXPECT_EQ(screenshotFileName(0, 7), "firecrew-19700101-000000-007.png");
}

TEST(KeyMap, EveryBoundButtonIsKnownAndAxesClamp) {
  for (const KeyBinding& k : defaultKeyMap()) {
    bool known = false;
    for (auto n : knownButtons()) known |= n == k.button;
    EXPECT_TRUE(known) << k.button;
  }
  EXPECT_FLOAT_EQ(combineAxis(false, true, 0.0f), 1.0f);
  EXPECT_FLOAT_EQ(combineAxis(true, true, 0.0f), 0.0f);
  // A held key counts as a full 1 on top of the axis: 1 + 0.7 is held to 1, and below -1 - 0.5 is
  // held to -1.
  EXPECT_FLOAT_EQ(combineAxis(false, true, 0.7f), 1.0f);
  EXPECT_FLOAT_EQ(combineAxis(true, false, -0.5f), -1.0f);
  EXPECT_FLOAT_EQ(combineAxis(false, false, 0.25f), 0.25f);
}

struct PlaceCase {
  const char* what;
  ScreenRect window;
  bool reachable;
};

class WindowPlacement : public ::testing::TestWithParam<PlaceCase> {};

// Two displays side by side, the second one higher: a window remembered on a
// display that is gone now opens centred instead of out of reach.
TEST_P(WindowPlacement, OpensWhereItWasOnlyWhenItCanBeReached) {
  // Rectangles are x, y, width, height. The second display ends at x = 1920 + 1280 = 3200, so a
  // window starting at 3400 misses both.
  const std::vector<ScreenRect> displays = {{0, 0, 1920, 1080}, {1920, -200, 1280, 1024}};
  EXPECT_EQ(windowReachable(GetParam().window, displays), GetParam().reachable) << GetParam().what;
}

// Touching a display is not enough: the sliver at 1900, 1070 overlaps the first one by 20 x 10
// pixels and still counts as out of reach.
INSTANTIATE_TEST_SUITE_P(
    Cases, WindowPlacement,
    ::testing::Values(PlaceCase{"inside the first", {100, 100, 1280, 720}, true},
                      PlaceCase{"on the second", {2000, -150, 800, 600}, true},
                      PlaceCase{"across both", {1500, 50, 1280, 720}, true},
                      PlaceCase{"partly off the left edge", {-1000, 200, 1280, 720}, true},
                      PlaceCase{"on a third display now unplugged", {3400, 100, 1280, 720}, false},
                      PlaceCase{"top above every display", {100, -900, 1280, 720}, false},
                      PlaceCase{"only a sliver on screen", {1900, 1070, 800, 600}, false}));

TEST(WindowPlacement, NoDisplaysMeansCentred) {
  EXPECT_FALSE(windowReachable({0, 0, 800, 600}, {}));
}

}  // namespace
}  // namespace fc::frontend
