// Firing a widget's bindings: every binding of the list in order, also when
// one of them destroys the widget (a press between frames that loads another
// scene) or fires another widget's list in turn.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/widgets.h"
#include "support/test_context.h"

namespace fc {
namespace {

// Keeps a tally of the operations called on it, in order.
class Tally final : public Behaviour {
  FC_BEHAVIOUR(Tally)
 public:
  std::vector<int>* calls = nullptr;
  void Add(int n) {
    if (calls) calls->push_back(n);
  }
};

const ClassInfo& Tally::staticClassInfo() {
  static const ClassInfo info = ClassBuilder<Tally>("Tally").op("Add", &Tally::Add).build();
  return info;
}

// What a menu's buttons do: load a scene, or click another button.
class MenuActions final : public Behaviour {
  FC_BEHAVIOUR(MenuActions)
 public:
  ObjectRef other;
  void LoadScene(int index) { engine().loadScene(index); }
  void ClickOther() {
    if (GameObject* o = other.get()) engine().click(*o);
  }
};

const ClassInfo& MenuActions::staticClassInfo() {
  static const ClassInfo info = ClassBuilder<MenuActions>("MenuActions")
                                    .op("LoadScene", &MenuActions::LoadScene)
                                    .op("ClickOther", &MenuActions::ClickOther)
                                    .build();
  return info;
}

TEST(Bindings, APressThatLoadsASceneBetweenFramesLeavesTheRestOfTheListHarmless) {
  testing::TestContext ctx;
  Engine& engine = ctx.engine();
  std::vector<int> calls;
  engine.registerScene(0, [&calls](Engine& e) {
    GameObject& menu = e.createObject("Menu");
    auto& actions = menu.addComponent<MenuActions>();
    auto& tally = menu.addComponent<Tally>();
    tally.calls = &calls;
    auto& button = e.createObject("Play").addComponent<Button>();
    button.onClick.push_back(Binding{refOf<Behaviour>(tally), "Add", Value{1}});
    button.onClick.push_back(Binding{refOf<Behaviour>(actions), "LoadScene", Value{1}});
    // Its target went with the scene: skipped, not called on a dead object.
    button.onClick.push_back(Binding{refOf<Behaviour>(tally), "Add", Value{2}});
  });
  engine.registerScene(1, [](Engine& e) { e.createObject("Street"); });
  engine.loadSceneNow(0);
  ctx.frames(1);

  // Between frames a scene loads at once, destroying the button whose list
  // is being fired.
  GameObject* play = engine.findObject("Play");
  ASSERT_NE(play, nullptr);
  engine.click(*play);
  EXPECT_EQ(calls, (std::vector<int>{1}));
  EXPECT_EQ(engine.findObject("Play"), nullptr);
  EXPECT_NE(engine.findObject("Street"), nullptr);
}

TEST(Bindings, AButtonClickingAnotherFiresBothListsWhole) {
  testing::TestContext ctx;
  std::vector<int> calls;
  auto& tally = ctx.object("Tally").addComponent<Tally>();
  tally.calls = &calls;
  auto& actions = ctx.object("Actions").addComponent<MenuActions>();
  // A chain three deep, each list longer than the one that fired it, so
  // that each level's copy of its list is made while the one above it is
  // being fired.
  GameObject& last = ctx.object("Last");
  auto& lastButton = last.addComponent<Button>();
  for (int n : {100, 200, 300, 400}) lastButton.onClick.push_back(Binding{refOf<Behaviour>(tally), "Add", Value{n}});
  GameObject& middle = ctx.object("Middle");
  auto& middleButton = middle.addComponent<Button>();
  auto& middleActions = middle.addComponent<MenuActions>();
  middleActions.other = last.ref();
  middleButton.onClick.push_back(Binding{refOf<Behaviour>(tally), "Add", Value{10}});
  middleButton.onClick.push_back(Binding{refOf<Behaviour>(middleActions), "ClickOther", {}});
  middleButton.onClick.push_back(Binding{refOf<Behaviour>(tally), "Add", Value{20}});
  actions.other = middle.ref();
  GameObject& first = ctx.object("First");
  auto& firstButton = first.addComponent<Button>();
  firstButton.onClick.push_back(Binding{refOf<Behaviour>(actions), "ClickOther", {}});
  firstButton.onClick.push_back(Binding{refOf<Behaviour>(tally), "Add", Value{1}});
  ctx.frames(1);

  for (int round = 0; round < 2; ++round) {
    calls.clear();
    ctx.engine().click(first);
    EXPECT_EQ(calls, (std::vector<int>{10, 100, 200, 300, 400, 20, 1})) << "round " << round;
  }
}

}  // namespace
}  // namespace fc
