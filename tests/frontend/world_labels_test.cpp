#include "frontend/world_labels.h"

#include <gtest/gtest.h>

#include <cmath>

#include "frontend/scene_snapshot.h"
#include "platform/widgets.h"
#include "support/test_context.h"

namespace fc::frontend {
namespace {

constexpr Vec2 kWindow{1280.0f, 720.0f};

// A camera at the origin looking along +z.
Camera defaultCamera() { return Camera{}; }

// The labels of the texts the frame's snapshot of the scene finds.
std::vector<WorldLabel> labelsOf(const Engine& engine, const Camera& camera) {
  const SceneSnapshot snapshot = takeSnapshot(engine);
  std::vector<WorldLabel> labels;
  worldLabels(snapshot.texts, camera, kWindow, labels);
  return labels;
}

struct LabelCase {
  const char* what;
  Vec3 position;
  bool onScreenRect;  // the object also has a RectTransform (a canvas text)
  bool active;
  bool expectLabel;
  // The default lets rows leave this out, so only the last row turns its object away.
  bool facesCamera = true;  // its front (+z) turned towards the camera
};

class WorldLabelCases : public ::testing::TestWithParam<LabelCase> {};

TEST_P(WorldLabelCases, OnlyVisibleTextsOnThreeDObjects) {
  const auto& c = GetParam();
  testing::TestContext ctx;
  Camera cam = defaultCamera();
  cam.position = Vec3{0.0f};
  GameObject& o = ctx.object("Plate");
  o.transform().setPosition(c.position);
  // Turned to face the camera at the origin (or away from it).
  const Vec3 back = -c.position;
  const float yaw = glm::degrees(std::atan2(back.x, back.z)) + (c.facesCamera ? 0.0f : 180.0f);
  o.transform().setLocalEulerDegrees({0.0f, yaw, 0.0f});
  auto& t = o.addComponent<Text>();
  t.text = "34 FC 112";
  t.fontSize = 12.0f;
  if (c.onScreenRect) o.addComponent<RectTransform>();
  o.setActive(c.active);
  const auto labels = labelsOf(ctx.engine(), cam);
  ASSERT_EQ(labels.size(), c.expectLabel ? 1u : 0u) << c.what;
  if (c.expectLabel) {
    EXPECT_EQ(labels[0].text, "34 FC 112");
  }
}

// The side row lies at atan(50 / 5), about 84 degrees off the view direction. The row at 800 is
// straight ahead, so only its distance can exclude it.
INSTANTIATE_TEST_SUITE_P(Cases, WorldLabelCases,
                         ::testing::Values(LabelCase{"ahead of the camera", {0, 0, 5}, false, true, true},
                                           LabelCase{"behind the camera", {0, 0, -5}, false, true, false},
                                           LabelCase{"far off to the side", {50, 0, 5}, false, true, false},
                                           LabelCase{"a canvas text is not a label", {0, 0, 5}, true, true, false},
                                           LabelCase{"inactive", {0, 0, 5}, false, false, false},
                                           LabelCase{"too far to read", {0, 0, 800}, false, true, false},
                                           LabelCase{"seen from behind its object", {0, 0, 5}, false, true, false,
                                                     false}));

TEST(WorldLabels, CentredAheadAndSmallerFartherAway) {
  testing::TestContext ctx;
  Camera cam;
  cam.position = Vec3{0.0f};
  for (float z : {4.0f, 8.0f}) {
    GameObject& o = ctx.object("Plate");
    o.transform().setPosition(Vec3{0, 0, z});
    o.transform().setLocalEulerDegrees({0.0f, 180.0f, 0.0f});  // facing the camera
    o.addComponent<Text>().text = "P";
  }
  const auto labels = labelsOf(ctx.engine(), cam);
  ASSERT_EQ(labels.size(), 2u);
  // Far first, so the near one is drawn over it.
  EXPECT_GT(labels[0].depth, labels[1].depth);
  EXPECT_NEAR(labels[1].pixelSize, labels[0].pixelSize * 2.0f, 0.01f);
  EXPECT_NEAR(labels[1].position.x, 640.0f, 0.5f);
  EXPECT_NEAR(labels[1].position.y, 360.0f, 0.5f);
}

}  // namespace
}  // namespace fc::frontend
