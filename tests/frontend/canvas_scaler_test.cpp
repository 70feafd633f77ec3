#include "frontend/canvas_scaler.h"

#include <gtest/gtest.h>

namespace fc::frontend {
namespace {

struct ScaleCase {
  Vec2 screen;
  float scale;
  Vec2 canvas;
};

class CanvasScalerTable : public ::testing::TestWithParam<ScaleCase> {};

// Landscape windows of 4:3 and wider get a canvas 720 units tall; narrower
// ones keep the minimum width, so no layout is ever squeezed below 960 x 720.
TEST_P(CanvasScalerTable, ScaleFollowsTheShorterSideDownToTheMinimumCanvas) {
  const auto& c = GetParam();
  CanvasScaler s;
  EXPECT_NEAR(s.scaleFor(c.screen), c.scale, 1e-4f);
  const Vec2 canvas = s.canvasSize(c.screen);
  EXPECT_NEAR(canvas.x, c.canvas.x, 0.05f);
  EXPECT_NEAR(canvas.y, c.canvas.y, 0.05f);
  EXPECT_GE(canvas.x, kMinimumCanvas.x - 0.01f);
  EXPECT_GE(canvas.y, kMinimumCanvas.y - 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Cases, CanvasScalerTable,
                         ::testing::Values(ScaleCase{{1280, 720}, 1.0f, {1280, 720}},
                                           ScaleCase{{1920, 1080}, 1.5f, {1280, 720}},
                                           ScaleCase{{800, 600}, 0.83333f, {960, 720}},
                                           ScaleCase{{1024, 768}, 1.06667f, {960, 720}},
                                           ScaleCase{{2400, 1080}, 1.5f, {1600, 720}},
                                           ScaleCase{{1200, 500}, 0.69444f, {1728, 720}},
                                           // Square and portrait windows scale with their width.
                                           ScaleCase{{960, 960}, 1.0f, {960, 960}},
                                           ScaleCase{{600, 800}, 0.625f, {960, 1280}}));

// A smaller interface makes the canvas larger in proportion: every layout
// that fits the minimum canvas still fits.
TEST(CanvasScaler, ASmallerInterfaceGrowsTheCanvas) {
  for (const Vec2 screen : {Vec2{1280, 720}, Vec2{800, 600}, Vec2{3840, 2160}}) {
    CanvasScaler full, small;
    small.uiScale = 0.5f;
    EXPECT_NEAR(small.scaleFor(screen), full.scaleFor(screen) * 0.5f, 1e-4f);
    const Vec2 canvas = small.canvasSize(screen);
    EXPECT_NEAR(canvas.x, full.canvasSize(screen).x * 2.0f, 0.1f);
    EXPECT_GE(canvas.y, kMinimumCanvas.y * 2.0f - 0.1f);
    // Nothing larger than the fitting scale: the canvas never drops below the minimum.
    CanvasScaler large;
    large.uiScale = 1.5f;
    EXPECT_NEAR(large.scaleFor(screen), full.scaleFor(screen), 1e-4f);
  }
}

TEST(CanvasScaler, DegenerateWindowsKeepScaleOne) {
  CanvasScaler s;
  EXPECT_FLOAT_EQ(s.scaleFor(Vec2{0, 720}), 1.0f);
  EXPECT_FLOAT_EQ(s.scaleFor(Vec2{1280, -1}), 1.0f);
}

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
