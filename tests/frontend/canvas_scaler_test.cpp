#include "frontend/canvas_scaler.h"

#include <gtest/gtest.h>

namespace fc::frontend {
namespace {

struct ScaleCase {
  Vec2 screen;
  float match;
  float scale;
};

class CanvasScalerTable : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(CanvasScalerTable, ScaleBlendsWidthAndHeightRatios) {
  const auto& c = GetParam();
  CanvasScaler s;
  s.matchWidthOrHeight = c.match;
  EXPECT_NEAR(s.scaleFor(c.screen), c.scale, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Cases, CanvasScalerTable,
                         ::testing::Values(ScaleCase{{1280, 720}, 0.5f, 1.0f}, ScaleCase{{1920, 1080}, 0.5f, 1.5f},
                                           ScaleCase{{640, 360}, 0.5f, 0.5f},
                                           // 2560 x 720: width ratio 2, height ratio 1, geometric mean sqrt 2.
                                           ScaleCase{{2560, 720}, 0.5f, 1.41421f},
                                           ScaleCase{{2560, 720}, 0.0f, 2.0f}, ScaleCase{{2560, 720}, 1.0f, 1.0f},
                                           ScaleCase{{0, 720}, 0.5f, 1.0f}));

TEST(CanvasScaler, ScreenAndCanvasPointsRoundTrip) {
  CanvasScaler s;
  const Vec2 screen{1920, 1080};
  const Vec2 p = s.screenToCanvas(Vec2{960, 540}, screen);
  EXPECT_FLOAT_EQ(p.x, 640.0f);
  EXPECT_FLOAT_EQ(p.y, 360.0f);
  const Vec2 back = s.canvasToScreen(p, screen);
  EXPECT_FLOAT_EQ(back.x, 960.0f);
  EXPECT_FLOAT_EQ(s.canvasSize(screen).y, 720.0f);
}

}  // namespace
}  // namespace fc::frontend
