/*
 * Fixes one camera with fog ending at 500 and checks which boxes it keeps and how far off it
 * measures them. A table row pairs a box with the expected answer, and its text names the row when
 * the check fails. Boxes are given by centre and half side or directly by two corners.
 */
#include "frontend/view_culling.h"

#include <gtest/gtest.h>

namespace fc::frontend {
namespace {

constexpr float kAspect = 16.0f / 9.0f;
constexpr float kFogEnd = 500.0f;

// At the origin, 2 m up, looking along +z.
ViewCulling ahead() {
  Camera cam;
  cam.position = Vec3{0, 2, 0};
  return ViewCulling(viewProjection(cam, kAspect), cam.position, kFogEnd);
}

Bounds around(Vec3 centre, float half) { return {centre - Vec3{half}, centre + Vec3{half}}; }

struct CullCase {
  const char* what;
  Bounds box;
  bool visible;
};

class CullCases : public ::testing::TestWithParam<CullCase> {};

TEST_P(CullCases, SkipsOnlyWhatCannotBeSeen) {
  const CullCase& c = GetParam();
  EXPECT_EQ(ahead().visible(c.box), c.visible) << c.what;
}

// The fog rows differ in where the box starts: 550 - 5 = 545 lies wholly past 500 and is dropped,
// while 500 - 20 = 480 is still short of it and is kept.
INSTANTIATE_TEST_SUITE_P(
    Boxes, CullCases,
    ::testing::Values(CullCase{"ahead", around({0, 2, 50}, 5), true},
                      CullCase{"behind", around({0, 2, -50}, 5), false},
                      CullCase{"far to the left", around({-200, 2, 20}, 5), false},
                      CullCase{"far to the right", around({200, 2, 20}, 5), false},
                      CullCase{"high above", around({0, 300, 20}, 5), false},
                      CullCase{"at the edge of view, partly in", around({60, 2, 60}, 10), true},
                      CullCase{"past the end of the fog", around({0, 2, kFogEnd + 50}, 5), false},
                      CullCase{"straddling the end of the fog", around({0, 2, kFogEnd}, 20), true},
                      CullCase{"around the camera", {{-400, -1, -400}, {400, 0, 400}}, true},
                      CullCase{"a long road reaching into view from behind", {{-3, 0, -300}, {3, 0.02f, 10}}, true}));

TEST(ViewCulling, DistanceIsToTheNearestPointOfTheBox) {
  const ViewCulling v = ahead();
  // The camera is level with the middle of the box, so only z counts: 50 - 5 = 45.
  EXPECT_NEAR(v.distanceTo(around({0, 2, 50}, 5)), 45.0f, 1e-3f);
  EXPECT_NEAR(v.distanceTo(around({0, 2, 0}, 5)), 0.0f, 1e-3f);
}

}  // namespace
}  // namespace fc::frontend
