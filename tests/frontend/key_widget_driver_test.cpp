/*
 * Presses named buttons on Input by hand and checks which pointer events and clicks reach the
 * widgets those buttons stand for. A button change goes into Input, KeyWidgetDriver::update turns
 * it into presses and releases through the PointerRouter, and a KeyJournal on each widget writes
 * what arrives into one shared log. Tests that depend on frame edges call ctx.frames(1) after an
 * update, because presses and releases count for one frame. The later fixture adds a menu button
 * and a hidden panel to check how the game's pause menu is opened.
 */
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
  // Shared with the fixture, so events of several widgets would land in one list in order of
  // arrival. It must be set before the first event, since the handlers use it unchecked.
  std::shared_ptr<std::vector<std::string>> log;
  void onPointerDown(const PointerEvent&) override { log->push_back("down:" + gameObject().name()); }
  void onPointerUp(const PointerEvent&) override { log->push_back("up:" + gameObject().name()); }
  void Clicked() { log->push_back("click:" + gameObject().name()); }
};

const ClassInfo& KeyJournal::staticClassInfo() {
  // Registers Clicked under its name, which is how the "Clicked" binding on a button finds it.
  static const ClassInfo info = ClassBuilder<KeyJournal>("KeyJournal").op("Clicked", &KeyJournal::Clicked).build();
  return info;
}

class KeyWidgetDriverTest : public ::testing::Test {
 protected:
  // With the pivot at 0, min is the widget's lowest corner, and the widget extends 100 units from
  // there in x and y.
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
  // Sets the button and runs the driver at once, without advancing the engine's frame.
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
    // The lookup has to lead back to the same row's widget, so a button listed twice with
    // different widgets would fail here.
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
  // The log shows what the widget heard; this checks that the router has also let go of it.
  EXPECT_FALSE(router.isPressed(*KeyWidgetDriver::findWidget(ctx.engine(), "Water")));
}

// The window's order: the key events, the driver, then the engine's frame.
TEST_F(KeyWidgetDriverTest, AKeyTappedBetweenTwoFramesStillPressesAndClicksItsWidget) {
  widget("sirenToggle", Vec2{500, 40});
  Input& in = ctx.engine().input();
  // The button is already up again when the driver looks, so the press has to be found from the
  // frame's edge rather than from the held state.
  in.pressButton("Siren");
  in.releaseButton("Siren");
  driver.update(ctx.engine(), router, in, true);
  EXPECT_EQ(*log, (std::vector<std::string>{"down:sirenToggle"}));
  // The release is held over: the first update gives only the down, and the one after this frame
  // gives the up and the click.
  ctx.frames(1);
  driver.update(ctx.engine(), router, in, true);
  EXPECT_EQ(*log, (std::vector<std::string>{"down:sirenToggle", "up:sirenToggle", "click:sirenToggle"}));
}

TEST_F(KeyWidgetDriverTest, LetGoAndPressedAgainBetweenTwoFramesIsTwoPresses) {
  widget("KurtarmaBtn", Vec2{300, 300});
  Input& in = ctx.engine().input();
  in.pressButton("Rescue");
  driver.update(ctx.engine(), router, in, true);
  ctx.frames(1);
  in.releaseButton("Rescue");
  in.pressButton("Rescue");
  driver.update(ctx.engine(), router, in, true);
  ctx.frames(1);
  in.releaseButton("Rescue");
  driver.update(ctx.engine(), router, in, true);
  ctx.frames(1);
  // One more update gives a release that was put off by a frame the chance to arrive. The log is
  // compared only at the end, so the order is fixed but not which update sends what.
  driver.update(ctx.engine(), router, in, true);
  EXPECT_EQ(*log, (std::vector<std::string>{"down:KurtarmaBtn", "up:KurtarmaBtn", "click:KurtarmaBtn",
                                            "down:KurtarmaBtn", "up:KurtarmaBtn", "click:KurtarmaBtn"}));
}

TEST_F(KeyWidgetDriverTest, WorksAtAnyCanvasScale) {
  // A scale other than 1 shows up any mixing of pixels and canvas units. The widget's centre is
  // 130,210; doubled it is 260,420 and halved 65,105, and both miss the widget.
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
  // The router must forget the widget even though no up event was delivered to it.
  EXPECT_FALSE(router.isPressed(water));
}

TEST_F(KeyWidgetDriverTest, DisabledReleasesWhatIsHeldAndPressesNothing) {
  widget("Water", Vec2{1000, 40});
  hold("Water", true);
  // The last argument switches the driver off: the held widget gets its up, but no click, so
  // nothing is triggered by the switch.
  driver.update(ctx.engine(), router, ctx.engine().input(), false);
  EXPECT_EQ(*log, (std::vector<std::string>{"down:Water", "up:Water"}));
  const size_t before = log->size();
  // The button is still held in Input here, yet the release must not be sent a second time.
  driver.update(ctx.engine(), router, ctx.engine().input(), false);
  EXPECT_EQ(log->size(), before);
}

TEST_F(KeyWidgetDriverTest, PauseIsLeftToTheWindow) {
  widget("Menu", Vec2{1180, 620});
  hold("Pause", true);
  EXPECT_TRUE(log->empty());
  // A tap is complete within one call: down, up and click, with no frame between.
  EXPECT_TRUE(KeyWidgetDriver::tap(ctx.engine(), router, "Menu"));
  EXPECT_EQ(*log, (std::vector<std::string>{"down:Menu", "up:Menu", "click:Menu"}));
}

// The game's menu button: shows the pause menu panel.
class MenuOpener final : public Behaviour {
  FC_BEHAVIOUR(MenuOpener)
 public:
  ObjectRef menu;
  int opened = 0;
  void Open() {
    ++opened;
    // menu must be set before Open runs; the fixture's constructor does this.
    menu->setActive(true);
  }
};

const ClassInfo& MenuOpener::staticClassInfo() {
  static const ClassInfo info = ClassBuilder<MenuOpener>("MenuOpener").op("Open", &MenuOpener::Open).build();
  return info;
}

// Builds a hidden pause panel and a menu button inside a group, with the button's click bound to
// MenuOpener::Open. The raw pointers refer to objects that belong to ctx.
class GamePauseMenuTest : public KeyWidgetDriverTest {
 protected:
  GamePauseMenuTest() {
    GameObject& panel = ctx.object(std::string(kGamePauseMenu));
    panel.addComponent<RectTransform>();
    panel.setActive(false);
    opener = &ctx.object("Controller").addComponent<MenuOpener>();
    opener->menu = panel.ref();
    group = &ctx.object("Driving Controls");
    GameObject& button = ctx.object("Menu", group);
    auto& r = button.addComponent<RectTransform>();
    r.size = Vec2{80.0f};
    menuButton = &button.addComponent<Button>();
    menuButton->onClick.push_back(Binding{refOf(static_cast<Behaviour&>(*opener)), "Open", {}, false});
  }
  MenuOpener* opener = nullptr;
  GameObject* group = nullptr;
  Button* menuButton = nullptr;
};

TEST_F(GamePauseMenuTest, OpensAsTheMenuButtonDoes) {
  EXPECT_TRUE(KeyWidgetDriver::openGamePauseMenu(ctx.engine(), router));
  EXPECT_EQ(opener->opened, 1);
}

TEST_F(GamePauseMenuTest, AButtonHiddenWithTheDrivingControlsStillOpensIt) {
  // The button itself stays active but is hidden through its parent. A press on a hidden widget is
  // ignored, so the menu has to open without relying on one.
  group->setActive(false);
  EXPECT_TRUE(KeyWidgetDriver::openGamePauseMenu(ctx.engine(), router));
  EXPECT_EQ(opener->opened, 1);
}

TEST_F(GamePauseMenuTest, NothingOpensWhereTheButtonDoesNothing) {
  // The call must report false and leave the handler alone, so the caller can tell that no menu
  // came up.
  menuButton->interactable = false;
  EXPECT_FALSE(KeyWidgetDriver::openGamePauseMenu(ctx.engine(), router));
  EXPECT_EQ(opener->opened, 0);
}

// Uses the base fixture, which creates neither the panel nor the button.
TEST_F(KeyWidgetDriverTest, WithoutTheGamesMenuButtonThereIsNoGameMenuToOpen) {
  EXPECT_FALSE(KeyWidgetDriver::openGamePauseMenu(ctx.engine(), router));
}

}  // namespace
}  // namespace fc::frontend
