#include "frontend/bay_guides.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "frontend/scene_snapshot.h"
#include "platform/bay_guide.h"
#include "platform/effects.h"
#include "support/test_context.h"

namespace fc::frontend {
namespace {

// A 4 m by 9 m bay on a 0.1 m slab at (10, 0.1, 20), turned to face +x.
BayGuideItem bay(Color colour = colors::kWhite) {
  BayGuideItem b;
  b.centre = {10.0f, 0.1f, 20.0f};
  b.along = {1.0f, 0.0f, 0.0f};
  b.across = {0.0f, 0.0f, -1.0f};
  b.size = {4.0f, 9.0f};
  b.color = colour;
  b.columnHeight = 14.0f;
  return b;
}

// Far enough that the column shows in full, down the road behind the bay.
constexpr Vec3 kFarBehind{-50.0f, 4.0f, 22.0f};

BayGuideMesh guides(const BayGuideItem& b, Vec3 camera) {
  BayGuideMesh m;
  buildBayGuides(std::span<const BayGuideItem>(&b, 1), camera, m);
  return m;
}

std::vector<Vertex> everything(const BayGuideMesh& m) {
  std::vector<Vertex> all = m.ground;
  all.insert(all.end(), m.beacon.begin(), m.beacon.end());
  all.insert(all.end(), m.glow.begin(), m.glow.end());
  return all;
}

// The bay's own coordinates of a point: across, along.
Vec2 inBay(const BayGuideItem& b, Vec3 p) { return {glm::dot(p - b.centre, b.across), glm::dot(p - b.centre, b.along)}; }

struct StateColour {
  const char* state;
  Color colour;
};
void PrintTo(const StateColour& s, std::ostream* os) { *os << s.state; }

class GuideColours : public ::testing::TestWithParam<StateColour> {};

// Every part is drawn in the marking's colour, darkened or lightened towards
// white, never in another hue: a guide that kept its own idea of the state
// would show up here. The outline and the pointer carry the colour itself.
// (The states' colours have channels of 0 and 1 only: a shade of one is
// k * colour + w * white, so the channels the colour has are equal, the ones
// it lacks are equal, and the first are not below the second.)
TEST_P(GuideColours, EveryPartTakesTheMarkingsColour) {
  const Color c = GetParam().colour;
  const BayGuideMesh m = guides(bay(c), kFarBehind);
  ASSERT_FALSE(m.ground.empty());
  ASSERT_FALSE(m.beacon.empty());
  ASSERT_FALSE(m.glow.empty());
  const float want[3] = {c.r, c.g, c.b};
  int exact = 0;
  for (const Vertex& v : everything(m)) {
    const float got[3] = {v.color.r, v.color.g, v.color.b};
    float has = -1.0f, lacks = -1.0f;
    for (int i = 0; i < 3; ++i) {
      float& same = want[i] == 1.0f ? has : lacks;
      if (same < 0.0f) same = got[i];
      EXPECT_NEAR(got[i], same, 1e-5f) << "channel " << i;
      EXPECT_LE(got[i], 1.0f + 1e-5f);
    }
    if (has >= 0.0f && lacks >= 0.0f) {
      EXPECT_GE(has, lacks - 1e-5f);
    }
    EXPECT_GE(v.color.a, 0.0f);
    EXPECT_LE(v.color.a, c.a + 1e-5f);
    if (got[0] == c.r && got[1] == c.g && got[2] == c.b && v.color.a >= 0.8f * c.a) ++exact;
  }
  EXPECT_GT(exact, 24) << "the outline and the pointer show the colour itself";
}

INSTANTIATE_TEST_SUITE_P(States, GuideColours,
                         ::testing::Values(StateColour{"empty", {1, 1, 1, 0.85f}}, StateColour{"one sensor", {0, 0, 1, 1}},
                                           StateColour{"both sensors", {0, 1, 0, 1}},
                                           StateColour{"red", {1, 0, 0, 1}}),
                         [](const auto& info) {
                           std::string n = info.param.state;
                           std::replace(n.begin(), n.end(), ' ', '_');
                           return n;
                         });

// The ground parts lie flat just above the surface the marking lies on and
// frame the whole marking: the outline runs round its edge.
TEST(BayGuides, GroundPartsLieJustAboveTheMarkingAndFrameIt) {
  const BayGuideItem b = bay();
  const BayGuideMesh m = guides(b, kFarBehind);
  Vec2 low{INFINITY}, high{-INFINITY};
  for (const Vertex& v : m.ground) {
    EXPECT_NEAR(v.position.y, b.centre.y + kGroundLift, 1e-5f);
    low = glm::min(low, inBay(b, v.position));
    high = glm::max(high, inBay(b, v.position));
  }
  EXPECT_NEAR(high.x, b.size.x / 2 + kOutlineOutside + kFillBeyondOutline, 1e-4f);
  EXPECT_NEAR(low.x, -high.x, 1e-4f);
  EXPECT_NEAR(high.y, b.size.y / 2 + kOutlineOutside + kFillBeyondOutline, 1e-4f);
  EXPECT_NEAR(low.y, -high.y, 1e-4f);
  // Full-colour outline corners on all four sides, beyond the marking's edge.
  int outsideCorners = 0;
  for (const Vertex& v : m.ground) {
    const Vec2 p = inBay(b, v.position);
    if (v.color == b.color && std::abs(std::abs(p.x) - (b.size.x / 2 + kOutlineOutside)) < 1e-4f &&
        std::abs(std::abs(p.y) - (b.size.y / 2 + kOutlineOutside)) < 1e-4f)
      ++outsideCorners;
  }
  EXPECT_GE(outsideCorners, 4);
}

// The chevrons' tips (on the bay's middle line) lie further along the way
// in than the ends of their arms; the way in is away from the camera.
TEST(BayGuides, ArrowsPointAwayFromTheCameraAlongTheBay) {
  const BayGuideItem b = bay();
  const struct {
    const char* what;
    Vec3 camera;
    float direction;
  } cases[] = {
      {"coming from behind", {-50, 4, 22}, 1.0f},
      {"coming from ahead", {70, 4, 18}, -1.0f},
      {"from the far side of the road, behind", {0, 4, 40}, 1.0f},
      {"from high above, just ahead", {11, 30, 20}, -1.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(arrowDirection(b, c.camera), c.direction);
    float tips = 0.0f, ends = 0.0f;
    int tipCount = 0, endCount = 0;
    for (const Vertex& v : guides(b, c.camera).ground) {
      if (v.color != b.color) continue;
      const Vec2 p = inBay(b, v.position);
      if (std::abs(p.x) < 1e-4f) {
        tips += p.y;
        ++tipCount;
      } else if (std::abs(p.x) < b.size.x / 2 - kOutlineInside - 1e-3f) {
        ends += p.y;
        ++endCount;
      }
    }
    ASSERT_EQ(tipCount, endCount);
    ASSERT_EQ(tipCount, kArrowCount * 2 * 3);
    EXPECT_GT((tips / tipCount - ends / endCount) * c.direction, 1.0f);
  }
}

// Seen in full from down the road, gone near the bay, and never drawn when
// the camera is above it (the nozzle camera looks out from there).
TEST(BayGuides, TheColumnFadesOutNearTheBay) {
  const BayGuideItem b = bay();
  float last = -1.0f;
  for (float d : {0.0f, 5.0f, kColumnGone, 15.0f, 20.0f, 25.0f, 30.0f, kColumnFull, 60.0f, 200.0f}) {
    const Vec3 camera = b.centre + b.along * -d + Vec3{0.0f, 4.0f, 0.0f};
    const float opacity = columnOpacity(b, camera);
    SCOPED_TRACE(d);
    EXPECT_GE(opacity, last);
    last = opacity;
    if (d <= kColumnGone) {
      EXPECT_EQ(opacity, 0.0f);
    }
    if (d >= kColumnFull) {
      EXPECT_EQ(opacity, 1.0f);
    }
    const BayGuideMesh m = guides(b, camera);
    EXPECT_EQ(m.beacon.empty(), opacity == 0.0f);
    EXPECT_FALSE(m.ground.empty());
  }
  EXPECT_TRUE(guides(b, b.centre + Vec3{0.5f, 5.0f, -1.0f}).beacon.empty());
}

// The column stands on the bay, rises to its height and is turned to the
// camera, so it is as wide seen from any side.
TEST(BayGuides, TheColumnStandsOnTheBayFacingTheCamera) {
  const BayGuideItem b = bay({0, 1, 0, 1});
  for (Vec3 camera : {kFarBehind, Vec3{10, 6, 80}, Vec3{-30, 2, -30}}) {
    const BayGuideMesh m = guides(b, camera);
    Vec3 toCamera = camera - b.centre;
    toCamera.y = 0.0f;
    toCamera = glm::normalize(toCamera);
    float top = -INFINITY, bottom = INFINITY, widest = 0.0f;
    for (const auto* part : {&m.beacon, &m.glow}) {
      for (const Vertex& v : *part) {
        const Vec3 d = v.position - b.centre;
        EXPECT_NEAR(glm::dot(d, toCamera), 0.0f, 1e-4f);
        top = std::max(top, d.y);
        bottom = std::min(bottom, d.y);
        widest = std::max(widest, std::hypot(d.x, d.z));
      }
    }
    EXPECT_NEAR(top, b.columnHeight, 1e-4f);
    EXPECT_NEAR(bottom, kGroundLift, 1e-4f);
    EXPECT_GE(widest, kColumnWidth / 2);
    EXPECT_LE(widest, b.size.x);
  }
}

// The storage is reused from frame to frame: a bay that is gone leaves
// nothing behind.
TEST(BayGuides, ABayThatIsGoneLeavesNothingBehind) {
  BayGuideMesh m = guides(bay(), kFarBehind);
  ASSERT_FALSE(m.beacon.empty());
  buildBayGuides({}, kFarBehind, m);
  EXPECT_TRUE(m.ground.empty());
  EXPECT_TRUE(m.beacon.empty());
  EXPECT_TRUE(m.glow.empty());
}

// The snapshot hands a guided marking to the guides, with its colour as it
// is this frame, and every other sprite to the plain sprite pass.
TEST(BayGuideSnapshot, AGuidedMarkingCarriesItsSpritesColour) {
  testing::TestContext ctx;
  GameObject& marking = ctx.object("ParkAlani");
  marking.transform().setPosition({5.0f, 0.1f, -3.0f});
  marking.transform().setEulerDegrees({0.0f, 90.0f, 0.0f});
  auto& sprite = marking.addComponent<SpriteRenderer>();
  sprite.size = {4.0f, 9.0f};
  sprite.color = colors::kWhite;
  marking.addComponent<BayGuide>().columnHeight = 11.0f;
  ctx.object("Puddle").addComponent<SpriteRenderer>();

  SceneSnapshot s;
  takeSnapshot(ctx.engine(), s);
  ASSERT_EQ(s.bayGuides.size(), 1u);
  EXPECT_EQ(s.sprites.size(), 1u);
  const BayGuideItem& g = s.bayGuides[0];
  EXPECT_NEAR(glm::distance(g.centre, Vec3{5.0f, 0.1f, -3.0f}), 0.0f, 1e-5f);
  EXPECT_NEAR(g.along.x, 1.0f, 1e-5f);
  EXPECT_NEAR(std::abs(g.across.z), 1.0f, 1e-5f);
  EXPECT_EQ(g.size, Vec2(4.0f, 9.0f));
  EXPECT_EQ(g.columnHeight, 11.0f);
  EXPECT_EQ(g.color, colors::kWhite);

  // The bay's state recolours the sprite; the next frame's guides follow.
  sprite.color = colors::kBlue;
  takeSnapshot(ctx.engine(), s);
  ASSERT_EQ(s.bayGuides.size(), 1u);
  EXPECT_EQ(s.bayGuides[0].color, colors::kBlue);

  // A hidden bay draws nothing.
  marking.setActive(false);
  takeSnapshot(ctx.engine(), s);
  EXPECT_TRUE(s.bayGuides.empty());
}

}  // namespace
}  // namespace fc::frontend
