// Every control of the built scenes is big enough for a fingertip: at least
// 48 canvas units (48 pixels on a 1280 x 720 screen, about 9 mm at a phone's
// density) in both directions, with a few deliberate exceptions named below.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "mission/mission_scene.h"
#include "platform/engine.h"
#include "platform/vehicle.h"
#include "platform/widgets.h"
#include "scenes/game_scenes.h"
#include "scenes/garage_scene.h"
#include "scenes/mission_scene.h"
#include "support/test_context.h"

namespace fc {
namespace {

constexpr float kMinTarget = 48.0f;

// Controls that may be smaller, each with its reason. None is needed today:
// every control of both scenes meets the size.
struct Exception {
  std::string_view widget;
  std::string_view reason;
};
constexpr std::array<Exception, 0> kExceptions{};

bool excepted(std::string_view name) {
  for (const Exception& e : kExceptions)
    if (e.widget == name) return true;
  return false;
}

// What a finger presses: buttons, toggles, fields, scrollbars and hold
// buttons (a dialog's own bindings only keep presses from what lies beneath).
bool isControl(const GameObject& o) {
  if (o.getComponent<Button>() || o.getComponent<Toggle>() || o.getComponent<InputField>() ||
      o.getComponent<Scrollbar>())
    return true;
  const auto* pb = o.getComponent<PointerBindings>();
  return pb && (!pb->onPointerDown.empty() || !pb->onPointerUp.empty());
}

// The controls under `minimum` in either direction, with their sizes.
std::string smallControls(const Engine& e) {
  std::string found;
  int controls = 0;
  for (const GameObject* o : e.objects(true)) {
    const auto* rt = o->getComponent<RectTransform>();
    if (!rt || !isControl(*o)) continue;
    ++controls;
    const Vec2 size = rt->rectSize();
    if ((size.x < kMinTarget || size.y < kMinTarget) && !excepted(o->name()))
      found += o->name() + " (" + std::to_string(static_cast<int>(size.x)) + " x " +
               std::to_string(static_cast<int>(size.y)) + ")\n";
  }
  if (controls < 10) found += "only " + std::to_string(controls) + " controls found\n";
  return found;
}

TEST(TouchTargets, EveryGarageControlTakesAFingertip) {
  testing::TestContext ctx;
  registerGameScenes(ctx.engine());
  ctx.engine().loadSceneNow(kGarageSceneIndex);
  ctx.frames(1);
  ASSERT_EQ(ctx.engine().canvasSize(), kReferenceCanvas);
  EXPECT_EQ(smallControls(ctx.engine()), "");
}

TEST(TouchTargets, EveryMissionControlTakesAFingertip) {
  testing::TestContext ctx;
  ctx.engine().setService<AdsSdk>(std::make_shared<testing::CountingAdsSdk>());
  ctx.engine().setService<DrivingControls>(std::make_shared<DrivingControls>());
  ctx.engine().registerScene(0, [](Engine&) {});
  ctx.engine().registerScene(mission_scene::kBuildIndex, buildMissionScene);
  ctx.engine().loadSceneNow(mission_scene::kBuildIndex);
  ctx.frames(1);
  EXPECT_EQ(smallControls(ctx.engine()), "");
}

}  // namespace
}  // namespace fc
