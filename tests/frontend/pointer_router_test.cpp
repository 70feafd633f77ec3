/*
 * Drives the pointer router with made-up presses, moves and releases and checks which widgets
 * react. A Scene builds widgets that each write to one shared journal, so a test can compare the
 * exact order of events across widgets. A press picks the topmost widget that takes the pointer,
 * and the router remembers it per pointer id, so later events go to that widget wherever the
 * pointer is. Other tests call the hit test directly, or check scaled and anchored layouts.
 */
#include "frontend/pointer_router.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/class_info.h"
#include "platform/engine.h"
#include "platform/widgets.h"
#include "support/test_context.h"

namespace fc::frontend {
namespace {

// Writes what a widget receives into a shared journal: "down:NAME:ID", "up:…", "click:NAME".
class Journal final : public Behaviour {
  FC_BEHAVIOUR(Journal)
 public:
  // Shared by the widgets of a scene, so that their entries land in one order. It has to be set
  // before the first event, as the methods below use it unchecked.
  std::shared_ptr<std::vector<std::string>> log;
  void onPointerDown(const PointerEvent& e) override { add("down", e.pointerId); }
  void onPointerUp(const PointerEvent& e) override { add("up", e.pointerId); }
  // Called through a Binding that names it as text, not by the router as a pointer callback, so
  // its entry carries no pointer id.
  void Clicked() { log->push_back("click:" + gameObject().name()); }

 private:
  void add(const char* what, int id) { log->push_back(std::string(what) + ":" + gameObject().name() + ":" + std::to_string(id)); }
};

// A helper that only shows and hides widgets: presses are not meant for it.
class Grouping final : public Behaviour {
  FC_BEHAVIOUR(Grouping)
 public:
  // Keeps a widget whose only behaviour is this one from being a hit target.
  bool takesPointer() const override { return false; }
};

const ClassInfo& Grouping::staticClassInfo() {
  static const ClassInfo info = ClassBuilder<Grouping>("Grouping").build();
  return info;
}

const ClassInfo& Journal::staticClassInfo() {
  // The name given to op is the one the bindings in these tests look up, so the two must stay the
  // same.
  static const ClassInfo info = ClassBuilder<Journal>("Journal").op("Clicked", &Journal::Clicked).build();
  return info;
}

struct Scene {
  testing::TestContext ctx;
  std::shared_ptr<std::vector<std::string>> log = std::make_shared<std::vector<std::string>>();

  GameObject& button(const char* name, Vec2 min, Vec2 size, GameObject* parent = nullptr) {
    GameObject& o = ctx.object(name, parent);
    auto& r = o.addComponent<RectTransform>();
    // With a zero pivot the anchored position is the lower corner, so a button covers min to min +
    // size.
    r.pivot = Vec2{0.0f};
    r.anchoredPosition = min;
    r.size = size;
    auto& j = o.addComponent<Journal>();
    j.log = log;
    o.addComponent<Button>().onClick.push_back(Binding{refOf(j), "Clicked", {}, false});
    return o;
  }
};

struct RouteCase {
  const char* what;
  std::vector<PointerInput> events;
  std::vector<std::string> expected;
};

// Widgets: A at 0..100, B at 200..300 (both y 0..100), C over the right half of A (drawn later, on top).
class PointerRouterTable : public ::testing::TestWithParam<RouteCase> {};

// C is created last and so lies over A for x 50 to 100: a press at x 60 goes to C, one at x 10 to
// A.
TEST_P(PointerRouterTable, PressHoldAndClick) {
  Scene s;
  s.button("A", {0, 0}, {100, 100});
  s.button("B", {200, 0}, {100, 100});
  s.button("C", {50, 0}, {50, 100});
  PointerRouter router;
  router.handleAll(s.ctx.engine(), GetParam().events);
  EXPECT_EQ(*s.log, GetParam().expected) << GetParam().what;
}

using PA = PointerAction;
// A click needs the release to be over the widget that was pressed; where the pointer went in
// between does not matter. In the slide-off row A is held while the pointer moves to x 250, so B
// hears nothing. In the miss row the press at x 150 falls between A and B, and the release over A
// finds nothing held.
INSTANTIATE_TEST_SUITE_P(
    Cases, PointerRouterTable,
    ::testing::Values(
        RouteCase{"tap", {{PA::Down, -1, {10, 10}}, {PA::Up, -1, {12, 11}}}, {"down:A:-1", "up:A:-1", "click:A"}},
        RouteCase{"topmost wins", {{PA::Down, 0, {60, 10}}, {PA::Up, 0, {60, 10}}}, {"down:C:0", "up:C:0", "click:C"}},
        RouteCase{"slide off: up to the pressed widget, no click",
                  {{PA::Down, -1, {10, 10}}, {PA::Move, -1, {250, 10}}, {PA::Up, -1, {250, 10}}},
                  {"down:A:-1", "up:A:-1"}},
        RouteCase{"slide off and back: click", {{PA::Down, -1, {10, 10}}, {PA::Move, -1, {500, 10}}, {PA::Up, -1, {20, 20}}},
                  {"down:A:-1", "up:A:-1", "click:A"}},
        RouteCase{"two fingers hold two widgets",
                  {{PA::Down, 0, {10, 10}}, {PA::Down, 1, {210, 10}}, {PA::Up, 0, {10, 10}}, {PA::Up, 1, {210, 10}}},
                  {"down:A:0", "down:B:1", "up:A:0", "click:A", "up:B:1", "click:B"}},
        RouteCase{"cancel: up without click", {{PA::Down, 2, {210, 10}}, {PA::Cancel, 2, {210, 10}}}, {"down:B:2", "up:B:2"}},
        RouteCase{"miss", {{PA::Down, -1, {150, 10}}, {PA::Up, -1, {10, 10}}}, {}},
        RouteCase{"release without press", {{PA::Up, 3, {10, 10}}}, {}}));

TEST(PointerRouter, InactiveAndDecorationWidgetsLetThePointerThrough) {
  Scene s;
  s.button("A", {0, 0}, {100, 100});
  // Created after A over the same area, so it would win the hit test if it were active. The
  // picture below comes later still, but an Image alone takes no pointer.
  GameObject& hidden = s.button("Hidden", {0, 0}, {100, 100});
  hidden.setActive(false);
  GameObject& deco = s.ctx.object("Picture");
  auto& r = deco.addComponent<RectTransform>();
  r.pivot = Vec2{0.0f};
  r.size = {100, 100};
  deco.addComponent<Image>();
  EXPECT_EQ(PointerRouter::hitTest(s.ctx.engine(), {10, 10})->name(), "A");
}

// A drag area under a screen's panel still gets the pointer where the panel
// holds no widget, unless the panel is a dialog that keeps presses to itself.
TEST(PointerRouter, GroupingPanelsLetThePointerThroughDialogsDoNot) {
  Scene s;
  s.button("Orbit Area", {0, 0}, {1280, 720});
  GameObject& screen = s.ctx.object("Showroom Panel");
  auto& r = screen.addComponent<RectTransform>();
  r.pivot = Vec2{0.0f};
  r.size = {1280, 660};
  screen.addComponent<Grouping>();
  EXPECT_EQ(PointerRouter::hitTest(s.ctx.engine(), {640, 300})->name(), "Orbit Area");
  // Even with no bindings in it, this component makes the panel a target, and being later than the
  // drag area it now wins.
  screen.addComponent<PointerBindings>();
  EXPECT_EQ(PointerRouter::hitTest(s.ctx.engine(), {640, 300})->name(), "Showroom Panel");
}

TEST(PointerRouter, ChildRectsArePlacedFromTheirParent) {
  Scene s;
  GameObject& panel = s.ctx.object("Panel");
  auto& pr = panel.addComponent<RectTransform>();
  pr.pivot = Vec2{0.0f};
  pr.anchoredPosition = {500, 300};
  pr.size = {200, 200};
  s.button("Child", {10, 10}, {50, 50}, &panel);
  // The child covers x 510 to 560 and y 310 to 360. The next point, (20, 20), would hit it if its
  // own offset of 10 were taken from the canvas corner instead of the panel.
  EXPECT_EQ(PointerRouter::hitTest(s.ctx.engine(), {520, 320})->name(), "Child");
  EXPECT_EQ(PointerRouter::hitTest(s.ctx.engine(), {20, 20}), nullptr);
}

TEST(PointerRouter, CanvasScaleMapsWindowPixelsToWidgets) {
  Scene s;
  s.button("A", {0, 0}, {100, 100});
  PointerRouter router;
  router.setCanvasScale(2.0f);  // a 2560 x 1440 window
  // Pixel 190 becomes canvas 95, inside A; pixel 210 further down becomes 105, just past its edge.
  router.handleAll(s.ctx.engine(), {{PA::Down, -1, {190, 190}}, {PA::Up, -1, {190, 190}}});
  // One down, one up and one click.
  EXPECT_EQ(s.log->size(), 3u);
  s.log->clear();
  router.handleAll(s.ctx.engine(), {{PA::Down, -1, {210, 10}}});
  EXPECT_TRUE(s.log->empty());
}

// On an 800 x 600 window the canvas is 960 x 720: a button hung from the top
// right corner sits where the window draws it, and a press there reaches it.
TEST(PointerRouter, WidgetsHungFromAnEdgeAreHitWhereTheWindowPutsThem) {
  Scene s;
  GameObject& canvas = s.ctx.object("Canvas");
  canvas.addComponent<RectTransform>().stretch(0, 0, 0, 0);
  GameObject& menu = s.button("Menu", {0, 0}, {72, 72}, &canvas);
  menu.getComponent<RectTransform>()->hangFrom(Vec2{1.0f}, Vec2{-16.0f}, Vec2{72.0f});
  s.ctx.engine().setCanvasSize(Vec2{960, 720});
  PointerRouter router;
  // Pixels are divided by this scale: (760, 560) becomes (912, 672), inside the button.
  router.setCanvasScale(600.0f / 720.0f);
  // The button spans canvas x 872..944, y 632..704: window pixels 727..787, 527..587.
  router.handleAll(s.ctx.engine(), {{PA::Down, -1, {760, 560}}, {PA::Up, -1, {760, 560}}});
  EXPECT_EQ(*s.log, (std::vector<std::string>{"down:Menu:-1", "up:Menu:-1", "click:Menu"}));
  s.log->clear();
  // Where it stood on the reference canvas is empty now.
  router.handleAll(s.ctx.engine(), {{PA::Down, -1, {1040, 560}}, {PA::Up, -1, {1040, 560}}});
  // Pixel x 1040 is canvas x 1248, past the 960 wide canvas. On a canvas 1280 wide the button
  // would span 1192 to 1264 and take this press.
  EXPECT_TRUE(s.log->empty());
}

TEST(PointerRouter, PressedStateAndNonInteractableButtons) {
  Scene s;
  GameObject& a = s.button("A", {0, 0}, {100, 100});
  a.getComponent<Button>()->interactable = false;
  PointerRouter router;
  router.handle(s.ctx.engine(), {PA::Down, 0, {10, 10}});
  EXPECT_TRUE(router.isPressed(a));
  // Capture is asked by pointer id, the pressed state by widget; a button that is not interactable
  // still gets both.
  EXPECT_TRUE(router.isCaptured(0));
  router.handle(s.ctx.engine(), {PA::Up, 0, {10, 10}});
  EXPECT_FALSE(router.isPressed(a));
  // Down and up still reach the widget; the click does nothing while not interactable.
  EXPECT_EQ(*s.log, (std::vector<std::string>{"down:A:0", "up:A:0"}));
}

TEST(PointerRouter, DestroyedWhileHeldGetsNoUp) {
  Scene s;
  GameObject& a = s.button("A", {0, 0}, {100, 100});
  PointerRouter router;
  router.handle(s.ctx.engine(), {PA::Down, 0, {10, 10}});
  s.ctx.engine().destroy(a);
  // The release comes a frame after the destroy call, while the router last saw pointer 0 press
  // this widget. It must find that the widget is gone rather than call it.
  s.ctx.frames(1);
  router.handle(s.ctx.engine(), {PA::Up, 0, {10, 10}});
  EXPECT_EQ(*s.log, (std::vector<std::string>{"down:A:0"}));
}

TEST(PointerRouter, HoldBindingsFireAndToggleFlipsOnClick) {
  Scene s;
  GameObject& hold = s.ctx.object("Hold");
  auto& r = hold.addComponent<RectTransform>();
  r.pivot = Vec2{0.0f};
  r.size = {100, 100};
  auto& j = hold.addComponent<Journal>();
  j.log = s.log;
  auto& pb = hold.addComponent<PointerBindings>();
  // Bound to the press, so the journal gets its click entry although pointer 0 is never released.
  // Pointer 1 presses and releases the toggle meanwhile, and neither disturbs the other.
  pb.onPointerDown.push_back(Binding{refOf(j), "Clicked", {}, false});
  GameObject& t = s.ctx.object("Toggle");
  auto& tr = t.addComponent<RectTransform>();
  tr.pivot = Vec2{0.0f};
  tr.anchoredPosition = {200, 0};
  tr.size = {100, 100};
  auto& toggle = t.addComponent<Toggle>();
  PointerRouter router;
  router.handleAll(s.ctx.engine(), {{PA::Down, 0, {10, 10}}, {PA::Down, 1, {210, 10}}, {PA::Up, 1, {210, 10}}});
  EXPECT_TRUE(toggle.isOn());
  EXPECT_EQ(*s.log, (std::vector<std::string>{"down:Hold:0", "click:Hold"}));  // the down binding, while held
}

TEST(PointerRouter, ScrollbarFollowsTheDrag) {
  Scene s;
  GameObject& o = s.ctx.object("Bar");
  auto& r = o.addComponent<RectTransform>();
  r.pivot = Vec2{0.0f};
  r.size = {200, 20};
  auto& bar = o.addComponent<Scrollbar>();
  PointerRouter router;
  router.handleAll(s.ctx.engine(), {{PA::Down, -1, {50, 10}}});
  // 50 of the bar's 200 units gives 0.25. No release follows, so the bar is still held in the next
  // call.
  EXPECT_FLOAT_EQ(bar.value(), 0.25f);
  router.handleAll(s.ctx.engine(), {{PA::Move, -1, {400, 10}}});
  // x 400 lies past the bar's end at 200: the drag still reaches it, and the value stops at 1.
  EXPECT_FLOAT_EQ(bar.value(), 1.0f);
}

}  // namespace
}  // namespace fc::frontend
