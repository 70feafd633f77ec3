// The delay line the pilot acts through: what it gives back is the newest
// entry at least the delay old, never a newer one, and its ring wraps
// without losing that.
#include "app/autoplay/delay_line.h"

#include <gtest/gtest.h>

#include <vector>

namespace fc::autoplay {
namespace {

constexpr double kFrame = 1.0 / 30.0;

// Frame k pushed at k / 30 s with the value k.
DelayLine<int> framesPushed(int frames, double delay, size_t capacity) {
  DelayLine<int> line(delay, capacity);
  for (int k = 0; k < frames; ++k) line.push(k * kFrame, k);
  return line;
}

struct AtCase {
  const char* what;
  int pushed;     // frames pushed, 0 .. pushed - 1
  double now;     // seconds
  int expected;   // the frame given back, -1 for none
};

class DelayLineAt : public ::testing::TestWithParam<AtCase> {};

TEST_P(DelayLineAt, GivesTheNewestEntryAtLeastTheDelayOld) {
  const AtCase& c = GetParam();
  // A quarter second at 30 frames a second, in a ring of 10.
  const DelayLine<int> line = framesPushed(c.pushed, 0.25, 10);
  const int* got = line.at(c.now);
  if (c.expected < 0) {
    EXPECT_EQ(got, nullptr) << c.what;
  } else {
    ASSERT_NE(got, nullptr) << c.what;
    EXPECT_EQ(*got, c.expected) << c.what;
    EXPECT_DOUBLE_EQ(line.timeAt(c.now), c.expected * kFrame) << c.what;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DelayLineAt,
    ::testing::Values(AtCase{"nothing yet old enough", 5, 4 * kFrame, -1},
                      AtCase{"the first frame, exactly the delay old", 9, 0.25, 0},
                      // 8 / 30 s = 0.267: frames 0 (0.267 old) and 1 (0.233 old); only 0 is old enough.
                      AtCase{"a frame younger than the delay is not given", 9, 8 * kFrame, 0},
                      AtCase{"the newest old enough, not an older one", 9, 8 * kFrame + 0.02, 1},
                      // After 40 frames in a ring of 10 only frames 30..39 remain.
                      AtCase{"after the ring has wrapped", 40, 39 * kFrame, 31},
                      AtCase{"long after the last push, the newest", 40, 100.0, 39}));

TEST(DelayLine, ARingTooShortForTheDelayGivesItsOldest) {
  // Three slots cannot hold a quarter second at 30 frames a second.
  const DelayLine<int> line = framesPushed(20, 0.25, 3);
  const int* got = line.at(19 * kFrame);
  ASSERT_NE(got, nullptr);
  EXPECT_EQ(*got, 17);
}

TEST(DelayLine, SinceWalksTheEntriesFromATimeOnOldestFirst) {
  const DelayLine<int> line = framesPushed(40, 0.25, 10);
  std::vector<int> seen;
  line.since(35 * kFrame, [&](int v) { seen.push_back(v); });
  EXPECT_EQ(seen, (std::vector<int>{35, 36, 37, 38, 39}));
  seen.clear();
  line.since(0.0, [&](int v) { seen.push_back(v); });  // only what the ring still holds
  EXPECT_EQ(seen.front(), 30);
  EXPECT_EQ(seen.size(), 10u);
}

TEST(DelayLine, EntriesAreFilledInPlaceAndKeepTheirStorage) {
  DelayLine<std::vector<int>> line(0.0, 2);
  for (int k = 0; k < 6; ++k) {
    std::vector<int>& slot = line.next();
    slot.assign(static_cast<size_t>(100), k);
    line.commit(k);
  }
  // The two slots were assigned three times each; each grew once.
  const std::vector<int>* newest = line.at(5.0);
  ASSERT_NE(newest, nullptr);
  EXPECT_EQ(newest->front(), 5);
  EXPECT_GE(newest->capacity(), 100u);
  EXPECT_EQ(line.size(), 2u);
}

}  // namespace
}  // namespace fc::autoplay
