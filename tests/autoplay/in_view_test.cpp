// What the pilot counts as seen: inside the camera's view pyramid, short of
// the fog and not behind the camera, with where it shows in the picture.
#include "app/autoplay/in_view.h"

#include <gtest/gtest.h>

namespace fc::autoplay {
namespace {

constexpr Vec2 kWindow{1280.0f, 720.0f};

// At the origin, looking along +z (60 degrees up and down, about 92 across at 16:9).
frontend::Camera lookingNorth() {
  frontend::Camera c;
  c.position = Vec3{0.0f};
  c.rotation = Quat{1.0f, 0.0f, 0.0f, 0.0f};
  return c;
}

struct ViewCase {
  const char* what;
  Vec3 centre;
  Vec3 size;
  bool seen;
};

class InView : public ::testing::TestWithParam<ViewCase> {};

TEST_P(InView, SeenOnlyInsideTheViewAndInFront) {
  const ViewCase& c = GetParam();
  EXPECT_EQ(spotInView(lookingNorth(), kWindow, boxAround(c.centre, c.size)).has_value(), c.seen) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, InView,
    ::testing::Values(ViewCase{"straight ahead", {0, 0, 20}, {1, 1, 1}, true},
                      ViewCase{"behind the camera", {0, 0, -20}, {1, 1, 1}, false},
                      ViewCase{"far to the side, level with the camera", {40, 0, 10}, {1, 1, 1}, false},
                      ViewCase{"just inside the right edge", {19, 0, 20}, {1, 1, 1}, true},
                      ViewCase{"high above the top edge", {0, 30, 20}, {1, 1, 1}, false},
                      ViewCase{"beyond the fog", {0, 0, 960}, {1, 1, 1}, false},
                      ViewCase{"short of the fog", {0, 0, 900}, {1, 1, 1}, true},
                      // A long thing reaching into the picture from behind: its middle is behind the camera.
                      ViewCase{"mostly behind, its centre behind", {0, 0, -5}, {1, 1, 12}, false},
                      ViewCase{"mostly ahead, a corner out of sight", {30, 0, 30}, {24, 1, 1}, true}));

TEST(InView, WhereItShowsInThePicture) {
  const frontend::Camera cam = lookingNorth();
  const auto middle = spotInView(cam, kWindow, boxAround({0, 0, 20}, Vec3{1}));
  ASSERT_TRUE(middle);
  EXPECT_NEAR(middle->pixel.x, 640.0f, 0.5f);
  EXPECT_NEAR(middle->pixel.y, 360.0f, 0.5f);
  EXPECT_NEAR(middle->distance, 20.0f, 1e-3f);
  // To the right and above: right of and above the middle (pixels grow up).
  const auto upRight = spotInView(cam, kWindow, boxAround({5, 3, 20}, Vec3{1}));
  ASSERT_TRUE(upRight);
  EXPECT_GT(upRight->pixel.x, 700.0f);
  EXPECT_GT(upRight->pixel.y, 400.0f);
  // 45 degrees up is past the 30-degree top edge: only the box's reach keeps
  // part of it in sight, and its spot is kept on the window.
  const auto edge = spotInView(cam, kWindow, boxAround({0, 14, 20}, Vec3{1, 12, 1}));
  ASSERT_TRUE(edge);
  EXPECT_FLOAT_EQ(edge->pixel.y, 720.0f);
}

}  // namespace
}  // namespace fc::autoplay
