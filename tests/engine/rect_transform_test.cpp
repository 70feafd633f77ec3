// Widget rectangles laid out against their parents with anchors and pivots,
// and the screen canvas the top of the hierarchy follows.
#include <gtest/gtest.h>

#include "platform/engine.h"
#include "platform/widgets.h"
#include "support/test_context.h"

namespace fc {
namespace {

// Compares by corner and size within 0.001, which absorbs float rounding. The checks are
// non-fatal, so one bad layout reports each wrong component.
void expectRect(const CanvasRect& r, Vec2 min, Vec2 size) {
  EXPECT_NEAR(r.min.x, min.x, 1e-3f);
  EXPECT_NEAR(r.min.y, min.y, 1e-3f);
  EXPECT_NEAR(r.size.x, size.x, 1e-3f);
  EXPECT_NEAR(r.size.y, size.y, 1e-3f);
}

struct AnchorCase {
  const char* what;
  // `size` is added to the span between the anchors, so it is the plain size when they coincide
  // and usually negative when they stretch: 400 * (1 - 0) - 30 gives a width of 370.
  Vec2 anchorMin, anchorMax, pivot, offset, size;
  // In a 400 x 200 parent whose bottom-left corner is at (100, 50).
  Vec2 wantMin, wantSize;
};

class RectLayout : public ::testing::TestWithParam<AnchorCase> {};

TEST_P(RectLayout, ChildIsPlacedInItsParent) {
  const AnchorCase& c = GetParam();
  testing::TestContext ctx;
  GameObject& parent = ctx.object("parent");
  auto& p = parent.addComponent<RectTransform>();
  // With the pivot at the corner, the offset below is the parent's bottom-left. The default centre
  // pivot would put that corner at (-100, -50).
  p.pivot = Vec2{0.0f};
  p.anchoredPosition = {100, 50};
  p.size = {400, 200};
  GameObject& child = ctx.object("child", &parent);
  auto& r = child.addComponent<RectTransform>();
  r.anchorMin = c.anchorMin;
  r.anchorMax = c.anchorMax;
  r.pivot = c.pivot;
  r.anchoredPosition = c.offset;
  r.size = c.size;
  // Must come before the checks: failures inside expectRect point at the helper's lines, and this
  // adds the case that caused them.
  SCOPED_TRACE(c.what);
  expectRect(r.rect(), c.wantMin, c.wantSize);
  // The position is the pivot point, not the corner: 440 + 50 * 1 = 490 for the top-right case.
  EXPECT_NEAR(r.position().x, c.wantMin.x + c.wantSize.x * c.pivot.x, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RectLayout,
    ::testing::Values(
        AnchorCase{"hung from the bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {50, 30}, {110, 70}, {50, 30}},
        AnchorCase{"hung from the top-right corner, pivot there too", {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {50, 30},
                   {440, 200}, {50, 30}},
        AnchorCase{"centred, pivot in its middle", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 40},
                   {250, 130}, {100, 40}},
        AnchorCase{"centred, moved right and up", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {30, -10}, {100, 40},
                   {280, 120}, {100, 40}},
        AnchorCase{"stretched over the parent, inset", {0, 0}, {1, 1}, {0, 0}, {10, 5}, {-30, -15}, {110, 55},
                   {370, 185}},
        AnchorCase{"stretched across the top, 40 tall", {0, 1}, {1, 1}, {0, 1}, {0, 0}, {0, 40}, {100, 210}, {400, 40}},
        AnchorCase{"the right half, 8 in from each side", {0.5f, 0}, {1, 1}, {0, 0}, {8, 0}, {-16, 0}, {308, 50},
                   {184, 200}}));

// A parent that changes size carries its children's rectangles with it.
TEST(RectLayoutFollows, ChildrenFollowTheScreenCanvas) {
  testing::TestContext ctx;
  GameObject& canvas = ctx.object("Canvas");
  canvas.addComponent<RectTransform>().stretch(0, 0, 0, 0);
  GameObject& corner = ctx.object("corner", &canvas);
  // The anchor doubles as the pivot, so the widget's own top-right corner sits 16 in from the
  // canvas's: 1280 - 16 - 100 = 1164 and 720 - 16 - 50 = 654.
  corner.addComponent<RectTransform>().hangFrom(Vec2{1.0f}, Vec2{-16.0f}, Vec2{100.0f, 50.0f});
  GameObject& band = ctx.object("band", &canvas);
  // The insets 0 and 680 are from the bottom and the top, so the height of 40 holds only while the
  // canvas is 720 tall.
  band.addComponent<RectTransform>().stretch(20, 0, 20, 680);

  // Headless, the canvas keeps the reference size.
  expectRect(canvas.getComponent<RectTransform>()->rect(), {0, 0}, kReferenceCanvas);
  expectRect(corner.getComponent<RectTransform>()->rect(), {1164, 654}, {100, 50});

  ctx.engine().setCanvasSize(Vec2{960, 720});
  expectRect(corner.getComponent<RectTransform>()->rect(), {844, 654}, {100, 50});
  expectRect(band.getComponent<RectTransform>()->rect(), {20, 0}, {920, 40});
  EXPECT_TRUE(corner.getComponent<RectTransform>()->contains(Vec2{900, 700}));
  // This point lay inside the corner widget at the reference width, where it spanned 1164 to 1264,
  // so a stale rectangle would fail here.
  EXPECT_FALSE(corner.getComponent<RectTransform>()->contains(Vec2{1200, 700}));

  ctx.engine().setCanvasSize(Vec2{1600, 720});
  expectRect(corner.getComponent<RectTransform>()->rect(), {1484, 654}, {100, 50});
  expectRect(band.getComponent<RectTransform>()->rect(), {20, 0}, {1560, 40});
}

// Without a parent rectangle a widget's offset is measured from the screen
// origin, whatever the canvas size.
TEST(RectLayoutFollows, TopLevelWidgetsStartAtTheScreenOrigin) {
  testing::TestContext ctx;
  GameObject& pad = ctx.object("pad");
  auto& r = pad.addComponent<RectTransform>();
  r.anchoredPosition = {200, 100};
  r.size = {100, 50};
  // Differs from the reference size, so an offset measured from the canvas's centre or far edge
  // would show.
  ctx.engine().setCanvasSize(Vec2{960, 900});
  // The default pivot is the centre: 200 - 100 / 2 = 150 and 100 - 50 / 2 = 75.
  expectRect(r.rect(), {150, 75}, {100, 50});
  EXPECT_EQ(r.position(), Vec2(200, 100));
}

TEST(ToggleBox, SquareAtTheLeftOfTheToggle) {
  // The side comes from the height, 50 less 5 at both ends, and the width of 220 has no part in
  // it.
  const CanvasRect box = Toggle::boxIn(CanvasRect{{100, 40}, {220, 50}});
  expectRect(box, {105, 45}, {40, 40});
}

}  // namespace
}  // namespace fc
