#include "frontend/radial_fill.h"

#include <gtest/gtest.h>

#include <cmath>

#include <glm/geometric.hpp>

namespace fc::frontend {
namespace {

class RadialFillTable : public ::testing::TestWithParam<std::tuple<float, Vec2>> {};

TEST_P(RadialFillTable, AreaIsTheFilledShareAndStaysInsideTheRect) {
  const auto [amount, size] = GetParam();
  const Vec2 lo{10, 20}, hi = lo + size;
  const auto fan = radialFillFan(lo, hi, amount);
  if (amount <= 0.0f) {
    EXPECT_TRUE(fan.empty());
    return;
  }
  // Quarter steps cover that share of the rectangle exactly.
  const float quarters = amount * 4.0f;
  if (std::abs(quarters - std::round(quarters)) < 1e-6f) {
    EXPECT_NEAR(fanArea(fan), amount * size.x * size.y, size.x * size.y * 1e-4f);
  }
  // The sweep ends in the direction amount x 360 degrees clockwise from straight down.
  const float angle = amount * 6.2831853f;
  const Vec2 dir = glm::normalize(fan.back() - fan.front());
  EXPECT_NEAR(dir.x, -std::sin(angle), 1e-3f);
  EXPECT_NEAR(dir.y, -std::cos(angle), 1e-3f);
  for (const Vec2& p : fan) {
    EXPECT_GE(p.x, lo.x - 1e-3f);
    EXPECT_LE(p.x, hi.x + 1e-3f);
    EXPECT_GE(p.y, lo.y - 1e-3f);
    EXPECT_LE(p.y, hi.y + 1e-3f);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, RadialFillTable,
                         ::testing::Combine(::testing::Values(0.0f, 0.1f, 0.25f, 0.5f, 0.75f, 0.9f, 1.0f),
                                            ::testing::Values(Vec2{100, 100}, Vec2{300, 60})));

TEST(RadialFill, SweepsClockwiseFromTheBottom) {
  // A quarter starts at the bottom centre and ends at the left centre.
  const auto fan = radialFillFan({0, 0}, {100, 100}, 0.25f);
  ASSERT_GE(fan.size(), 3u);
  EXPECT_NEAR(fan[0].x, 50.0f, 1e-3f);
  EXPECT_NEAR(fan[1].x, 50.0f, 1e-3f);
  EXPECT_NEAR(fan[1].y, 0.0f, 1e-3f);
  EXPECT_NEAR(fan.back().x, 0.0f, 1e-3f);
  EXPECT_NEAR(fan.back().y, 50.0f, 1e-3f);
  for (const Vec2& p : fan) EXPECT_LE(p.x, 50.0f + 1e-3f);  // all in the left half
}

TEST(RadialFill, OutOfRangeAmountsAreClamped) {
  EXPECT_TRUE(radialFillFan({0, 0}, {10, 10}, -1.0f).empty());
  EXPECT_NEAR(fanArea(radialFillFan({0, 0}, {10, 10}, 7.0f)), 100.0f, 0.01f);
  const FillRect h = horizontalFill({0, 0}, {200, 10}, 0.3f);
  EXPECT_FLOAT_EQ(h.max.x, 60.0f);
  EXPECT_FLOAT_EQ(horizontalFill({0, 0}, {200, 10}, 2.0f).max.x, 200.0f);
}

}  // namespace
}  // namespace fc::frontend
