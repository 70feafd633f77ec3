#include "frontend/frame_stats.h"

#include <gtest/gtest.h>

namespace fc::frontend {
namespace {

TEST(FrameStats, MeanAndNearestRankPercentile) {
  std::vector<double> t(100, 0.010);
  t[42] = 0.050;  // one slow frame in a hundred is the 99th percentile's neighbour, not it
  t[7] = 0.030;
  const FrameStats s = summariseFrames(t);
  EXPECT_EQ(s.frames, 100u);
  EXPECT_NEAR(s.meanMs, (98 * 10.0 + 50.0 + 30.0) / 100.0, 1e-9);
  EXPECT_NEAR(s.p99Ms, 30.0, 1e-9);
  EXPECT_NEAR(s.maxMs, 50.0, 1e-9);
}

TEST(FrameStats, EmptyAndSingle) {
  EXPECT_EQ(summariseFrames({}).frames, 0u);
  const FrameStats one = summariseFrames({0.02});
  EXPECT_NEAR(one.p99Ms, 20.0, 1e-9);
  EXPECT_NEAR(one.meanMs, 20.0, 1e-9);
}

}  // namespace
}  // namespace fc::frontend
