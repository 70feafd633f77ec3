#include "frontend/key_widget_driver.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "frontend/pointer_router.h"
#include "frontend/widget_roles.h"
#include "platform/class_info.h"
#include "platform/engine.h"
#include "platform/widgets.h"
#include "support/test_context.h"

namespace fc::frontend {
namespace {

// Records the pointer events and clicks its widget receives.
class KeyJournal final : public Behaviour {
  FC_BEHAVIOUR(KeyJournal)
 public:
  std::shared_ptr<std::vector<std::string>> log;
  void onPointerDown(const PointerEvent&) override { log->push_back("down:" + gameObject().name()); }
  void onPointerUp(const PointerEvent&) override { log->push_back("up:" + gameObject().name()); }
  void Clicked() { log->push_back("click:" + gameObject().name()); }
};

const ClassInfo& KeyJournal::staticClassInfo() {
  static const ClassInfo info = ClassBuilder<KeyJournal>("KeyJournal").op("Clicked", &KeyJournal::Clicked).build();
  return info;
}

class KeyWidgetDriverTest : public ::testing::Test {
 protected:
  GameObject& widget(const std::string& name, Vec2 min, bool button = true) {
    GameObject& o = ctx.object(name);
    auto& r = o.addComponent<RectTransform>();
    r.pivot = Vec2{0.0f};
    r.anchoredPosition = min;
    r.size = Vec2{100.0f};
    auto& j = o.addComponent<KeyJournal>();
    j.log = log;
    if (button) o.addComponent<Button>().onClick.push_back(Binding{refOf(static_cast<Behaviour&>(j)), "Clicked", {}, false});
    return o;
  }
  void hold(std::string_view button, bool down) {
    ctx.engine().input().setButton(std::string(button), down);
    driver.update(ctx.engine(), router, ctx.engine().input(), true);
  }

  testing::TestContext ctx;
  PointerRouter router;
  KeyWidgetDriver driver;
  std::shared_ptr<std::vector<std::string>> log = std::make_shared<std::vector<std::string>>();
};

TEST_F(KeyWidgetDriverTest, EveryRoleNamesAWidgetAndAKnownButton) {
  for (const WidgetRole& r : widgetRoles()) {
    EXPECT_FALSE(r.widget.empty()) << r.button;
    EXPECT_EQ(widgetForButton(r.button), r.widget);
  }
  EXPECT_TRUE(widgetForButton("Throttle").empty());  // driving goes through the axes
}

TEST_F(KeyWidgetDriverTest, PressAndReleaseAreDownUpAndClickOnTheWidget) {
  widget("Water", Vec2{1000, 40});
  hold("Water", true);
  hold("Water", true);  // held: nothing new
  EXPECT_EQ(*log, (std::vector<std::string>{"down:Water"}));
  hold("Water", false);
  EXPECT_EQ(*log, (std::vector<std::string>{"down:Water", "up:Water", "click:Water"}));
  EXPECT_FALSE(router.isPressed(*KeyWidgetDriver::findWidget(ctx.engine(), "Water")));
}

TEST_F(KeyWidgetDriverTest, WorksAtAnyCanvasScale) {
  router.setCanvasScale(2.0f);
  widget("Nozzle Up", Vec2{80, 160});
  hold("NozzleUp", true);
  EXPECT_EQ(*log, (std::vector<std::string>{"down:Nozzle Up"}));
}

TEST_F(KeyWidgetDriverTest, HiddenWidgetsAreNotPressed) {
  widget("Horn", Vec2{0, 0}).setActive(false);
  hold("Horn", true);
  hold("Horn", false);
  EXPECT_TRUE(log->empty());
}

TEST_F(KeyWidgetDriverTest, AWidgetThatGoesAwayWhileHeldIsReleasedWithoutAClick) {
  GameObject& water = widget("Water", Vec2{1000, 40});
  hold("Water", true);
  water.setActive(false);
  hold("Water", false);
  // A hidden widget hears nothing more, and above all is not clicked.
  EXPECT_EQ(*log, (std::vector<std::string>{"down:Water"}));
  EXPECT_FALSE(router.isPressed(water));
}

TEST_F(KeyWidgetDriverTest, DisabledReleasesWhatIsHeldAndPressesNothing) {
  widget("Water", Vec2{1000, 40});
  hold("Water", true);
  driver.update(ctx.engine(), router, ctx.engine().input(), false);
  EXPECT_EQ(*log, (std::vector<std::string>{"down:Water", "up:Water"}));
  const size_t before = log->size();
  driver.update(ctx.engine(), router, ctx.engine().input(), false);
  EXPECT_EQ(log->size(), before);
}

TEST_F(KeyWidgetDriverTest, PauseIsLeftToTheWindow) {
  widget("Menu", Vec2{1180, 620});
  hold("Pause", true);
  EXPECT_TRUE(log->empty());
  EXPECT_TRUE(KeyWidgetDriver::tap(ctx.engine(), router, "Menu"));
  EXPECT_EQ(*log, (std::vector<std::string>{"down:Menu", "up:Menu", "click:Menu"}));
}

}  // namespace
}  // namespace fc::frontend
