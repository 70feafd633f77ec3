// Reading the interface's texts as the pilot does: every text the game can
// show at that place, and texts it must not take for one.
#include "app/autoplay/screen_reading.h"

#include <gtest/gtest.h>

namespace fc::autoplay {
namespace {

// One dashboard readout and the speed it stands for in km/h, negative when the text starts with R
// for reverse.
struct SpeedCase {
  const char* readout;
  std::optional<float> kmh;  // nothing: not a speed
};

TEST(ScreenReading, TheDashboardsReadouts) {
  const SpeedCase cases[] = {
      {"38 km/h", 38.0f},       {"0 km/h", 0.0f},        {"40 km/h limit", 40.0f}, {"R 4 km/h", -4.0f},
      {"R 0 km/h", 0.0f},       {"112 km/h", 112.0f},    {"km/h", std::nullopt},   {"Parking... hold still", std::nullopt},
      {"", std::nullopt},       {"R km/h", std::nullopt},
  };
  for (const SpeedCase& c : cases) {
    const std::optional<float> got = readSpeed(c.readout);
    // Stops the test on a mismatch, so the dereference of c.kmh below never meets an empty
    // optional.
    ASSERT_EQ(got.has_value(), c.kmh.has_value()) << c.readout;
    if (got) {
      // readSpeed answers in metres per second: "R 4 km/h" comes back as about -1.11, and times
      // 3.6 that is -4 again, give or take float rounding.
      EXPECT_NEAR(*got * 3.6f, *c.kmh, 1e-4f) << c.readout;
    }
  }
}

TEST(ScreenReading, TheMetresToAnAnnouncedTurn) {
  EXPECT_EQ(metresIn("Turn left in 40 m"), 40.0f);
  EXPECT_EQ(metresIn("Sharp right in 5 m"), 5.0f);
  EXPECT_EQ(metresIn("Bear left in 115 m"), 115.0f);
  EXPECT_EQ(metresIn("Turn left now"), std::nullopt);
  EXPECT_EQ(metresIn("Bay on the right"), std::nullopt);
  EXPECT_EQ(metresIn("350 m"), std::nullopt);  // the distance text is not an instruction
}

// The noun is passed in the singular and must match the plural too; a noun the task lacks counts
// as 0.
TEST(ScreenReading, WhatTheBriefingAsksFor) {
  struct Case {
    const char* task;
    int fires, cats;
  };
  const Case cases[] = {
      {"Put out 1 fire", 1, 0},
      {"Put out 2 fires", 2, 0},
      {"Rescue 1 cat", 0, 1},
      {"Put out 5 fires and rescue 2 cats", 5, 2},
      {"Put out 12 fires", 12, 0},
      {"", 0, 0},
  };
  for (const Case& c : cases) {
    // Each noun has to find its own number: "Put out 5 fires and rescue 2 cats" gives 5 here and 2
    // below.
    EXPECT_EQ(countOf(c.task, "fire"), c.fires) << c.task;
    EXPECT_EQ(countOf(c.task, "cat"), c.cats) << c.task;
  }
}

TEST(ScreenReading, TheObjectiveCounter) {
  EXPECT_EQ(objectivesDone("Fire 0/1"), 0);
  EXPECT_EQ(objectivesDone("Done 2/3"), 2);
  EXPECT_EQ(objectivesDone("Cat 10/12"), 10);
  // With no digits before the slash the result is empty, not 0, and the total 1 is not taken for
  // the count done.
  EXPECT_EQ(objectivesDone("Fire /1"), std::nullopt);
  EXPECT_EQ(objectivesDone(""), std::nullopt);
}

TEST(ScreenReading, TheBasketHintsWayToTheCat) {
  struct Case {
    const char* hint;
    // Signed metres: left and down are negative, and a direction the hint leaves out is 0.
    int right, up;
  };
  const Case cases[] = {
      {"Basket to the cat: up 3 m, right 2 m\nMove the basket with I, K, J, L", 2, 3},
      {"Basket to the cat: down 1 m", 0, -1},
      {"Basket to the cat: left 4 m", -4, 0},
      {"Basket to the cat: up 12 m, left 10 m", -10, 12},
      {"Basket to the cat: almost there", 0, 0},
      {"Every cat is safe", 0, 0},
  };
  for (const Case& c : cases) {
    const BasketWay way = basketWay(c.hint);
    EXPECT_EQ(way.right, c.right) << c.hint;
    EXPECT_EQ(way.up, c.up) << c.hint;
  }
}

}  // namespace
}  // namespace fc::autoplay
