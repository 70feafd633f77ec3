// The scene's lists of objects and behaviours: they follow every change to
// the scene (objects made, destroyed, activated, deactivated, moved under
// another parent; behaviours attached), and a loop over one sees it as it was
// when asked, whatever the loop does to the scene.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine.h"
#include "support/test_context.h"

namespace fc {
namespace {

class Marker final : public Behaviour {
  FC_BEHAVIOUR(Marker)
};

const ClassInfo& Marker::staticClassInfo() {
  static const ClassInfo info = ClassBuilder<Marker>("Marker").build();
  return info;
}

std::vector<std::string> names(const SceneList<GameObject>& list) {
  std::vector<std::string> out;
  for (const GameObject* g : list) out.push_back(g->name());
  return out;
}

std::vector<std::string> owners(const SceneList<Behaviour>& list) {
  std::vector<std::string> out;
  for (const Behaviour* b : list) out.push_back(b->gameObject().name());
  return out;
}

// a, b under a, c; a behaviour on a and on c.
struct Scene {
  testing::TestContext ctx;
  GameObject& a = ctx.object("a");
  GameObject& b = ctx.object("b", &a);
  GameObject& c = ctx.object("c");
  Scene() {
    a.addComponent<Marker>();
    c.addComponent<Marker>();
  }
};

struct Change {
  const char* name;
  void (*apply)(Scene& s);
  std::vector<std::string> all, active, behaviours;
};

void PrintTo(const Change& c, std::ostream* os) { *os << c.name; }

class SceneListChange : public ::testing::TestWithParam<Change> {};

TEST_P(SceneListChange, ListsAskedForBeforeAndAfterFollowIt) {
  const Change& change = GetParam();
  Scene s;
  Engine& e = s.ctx.engine();
  ASSERT_EQ(names(e.objects(true)), (std::vector<std::string>{"a", "b", "c"}));
  ASSERT_EQ(names(e.objects(false)), (std::vector<std::string>{"a", "b", "c"}));
  ASSERT_EQ(owners(e.behaviours()), (std::vector<std::string>{"a", "c"}));
  change.apply(s);
  EXPECT_EQ(names(e.objects(true)), change.all);
  EXPECT_EQ(names(e.objects()), change.all);
  EXPECT_EQ(names(e.objects(false)), change.active);
  EXPECT_EQ(owners(e.behaviours()), change.behaviours);
  EXPECT_EQ(e.objects(true).size(), change.all.size());
  EXPECT_EQ(e.objects(false).empty(), change.active.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Changes, SceneListChange,
    ::testing::Values(
        Change{"Nothing", [](Scene&) {}, {"a", "b", "c"}, {"a", "b", "c"}, {"a", "c"}},
        Change{"ObjectMade", [](Scene& s) { s.ctx.object("d", &s.c); }, {"a", "b", "c", "d"}, {"a", "b", "c", "d"},
               {"a", "c"}},
        Change{"ObjectDestroyed",
               [](Scene& s) {
                 s.ctx.engine().destroy(s.a);
                 s.ctx.frames(1);
               },
               {"c"}, {"c"}, {"c"}},
        Change{"DestroyAsked", [](Scene& s) { s.ctx.engine().destroy(s.c); }, {"a", "b", "c"}, {"a", "b", "c"},
               {"a", "c"}},
        Change{"ObjectDeactivated", [](Scene& s) { s.c.setActive(false); }, {"a", "b", "c"}, {"a", "b"}, {"a", "c"}},
        Change{"ParentDeactivated", [](Scene& s) { s.a.setActive(false); }, {"a", "b", "c"}, {"c"}, {"a", "c"}},
        Change{"Reactivated",
               [](Scene& s) {
                 s.a.setActive(false);
                 (void)s.ctx.engine().objects(false);
                 s.a.setActive(true);
               },
               {"a", "b", "c"}, {"a", "b", "c"}, {"a", "c"}},
        Change{"MovedUnderAnInactiveParent",
               [](Scene& s) {
                 s.c.setActive(false);
                 (void)s.ctx.engine().objects(false);
                 s.b.setParent(&s.c);
               },
               {"a", "b", "c"}, {"a"}, {"a", "c"}},
        // Behaviours come in the order they were attached.
        Change{"BehaviourAttached", [](Scene& s) { s.b.addComponent<Marker>(); }, {"a", "b", "c"}, {"a", "b", "c"},
               {"a", "c", "b"}},
        Change{"CopyMade",
               [](Scene& s) { s.ctx.engine().instantiate(s.a, Vec3{0.0f}, Quat{1.0f, 0.0f, 0.0f, 0.0f}); },
               {"a", "b", "c", "a (Clone)", "b"}, {"a", "b", "c", "a (Clone)", "b"}, {"a", "c", "a (Clone)"}}),
    [](const auto& info) { return std::string(info.param.name); });

// A loop over the active objects that makes objects, deactivates one it has
// not reached yet and asks for the list again: it still visits the list as it
// was, and the list asked for inside it shows the changes.
TEST(SceneList, ALoopSeesTheListAsItWasWhenAsked) {
  Scene s;
  Engine& e = s.ctx.engine();
  std::vector<std::string> visited, inner;
  for (GameObject* g : e.objects(false)) {
    visited.push_back(g->name());
    if (g == &s.a) {
      s.ctx.object("made in the loop");
      s.c.setActive(false);
      inner = names(e.objects(false));
    }
  }
  EXPECT_EQ(visited, (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(inner, (std::vector<std::string>{"a", "b", "made in the loop"}));
  EXPECT_EQ(names(e.objects(false)), (std::vector<std::string>{"a", "b", "made in the loop"}));
  // A copy to keep is an ordinary vector.
  std::vector<GameObject*> kept = e.objects(true);
  kept.push_back(&s.c);
  EXPECT_EQ(kept.size(), 5u);
}

// The count of attached behaviours only grows: destroying their objects does
// not take it back.
TEST(SceneList, AttachedBehavioursAreCountedForGood) {
  Scene s;
  Engine& e = s.ctx.engine();
  const uint64_t before = e.behavioursAttached();
  s.b.addComponent<Marker>();
  EXPECT_EQ(e.behavioursAttached(), before + 1);
  e.destroy(s.a);
  s.ctx.frames(1);
  EXPECT_EQ(e.behavioursAttached(), before + 1);
  EXPECT_EQ(e.behaviours().size(), 1u);
}

}  // namespace
}  // namespace fc
