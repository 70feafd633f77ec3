// The pilot's sight of a small scene: the widgets on screen with their
// texts (and not those hidden or off the window), the things of the scene in
// the picture (and not those behind the camera or gone out), and the map's
// route only as far as the map panel draws it.
#include "app/autoplay/sight.h"

#include <gtest/gtest.h>

#include "frontend/scene_snapshot.h"
#include "platform/bay_guide.h"
#include "platform/effects.h"
#include "platform/widgets.h"
#include "scenes/scene_kit.h"
#include "support/test_context.h"

namespace fc::autoplay {
namespace {

using scene::Anchor;

frontend::Camera looking(float yawDegrees) {
  frontend::Camera c;
  c.position = Vec3{0.0f, 2.0f, 0.0f};
  c.rotation = eulerDegrees(0.0f, yawDegrees, 0.0f);
  return c;
}

class SightOfAScene : public ::testing::Test {
 protected:
  SightOfAScene() {
    Engine& e = ctx.engine();
    GameObject& canvas = scene::canvas(e);
    scene::text(e, canvas, "Speed", scene::place(Anchor::Bottom, 0, 10, 180, 76), "38 km/h");
    scene::button(e, canvas, "Briefing Go", scene::rect(100, 100, 150, 56), "Go", colors::kWhite, {});
    GameObject& hidden = scene::panel(e, canvas, "Hidden Panel", scene::fill(), colors::kWhite);
    scene::text(e, hidden, "Secret", scene::fill(), "not shown");
    hidden.setActive(false);
    scene::text(e, canvas, "Far Away", scene::rect(3000, 100, 100, 40), "off the window");

    scene::mesh(e, nullptr, "Cat Ahead", {MeshShape::Box, {0, 1, 15}, {0.4f, 0.4f, 0.75f}}).setTag("cat");
    scene::mesh(e, nullptr, "Cat Behind", {MeshShape::Box, {0, 1, -15}, {0.4f, 0.4f, 0.75f}}).setTag("cat");
    GameObject& gone = scene::mesh(e, nullptr, "Cat Taken", {MeshShape::Box, {1, 1, 15}, {0.4f, 0.4f, 0.75f}});
    gone.setTag("cat");
    gone.setActive(false);

    burning = &fire("Fire Burning", {3, 2, 20}, true);
    fire("Fire Out", {-3, 2, 20}, false);

    GameObject& marking = scene::marker(e, nullptr, "ParkAlani", {-4, 0.1f, 25});
    auto& sprite = marking.addComponent<SpriteRenderer>();
    sprite.size = {4, 9};
    sprite.color = Color{0, 0, 1, 1};
    marking.addComponent<BayGuide>();
    scene::marker(e, nullptr, "Basket", {0, 3, 8});
    ctx.frames(1);
  }

  GameObject& fire(const char* name, Vec3 at, bool lit) {
    GameObject& f = scene::marker(ctx.engine(), nullptr, name, at);
    GameObject& flames = scene::marker(ctx.engine(), &f, "Flames", {0, -0.8f, 0});
    auto& p = flames.addComponent<ParticleSystem>();
    p.startSpeed = 5.0f;
    p.lifetime = 0.6f;
    p.playOnAwake = lit;
    if (lit) p.play();
    return f;
  }

  const Sight& look(float yawDegrees) {
    frontend::takeSnapshot(ctx.engine(), snapshot);
    eyes.look(ctx.engine(), snapshot, looking(yawDegrees), app::CameraMode::Chase, sight);
    return sight;
  }

  int count(SeenKind kind) const {
    int n = 0;
    for (size_t i = 0; i < sight.thingCount; ++i) n += sight.things[i].kind == kind;
    return n;
  }

  testing::TestContext ctx;
  frontend::SceneSnapshot snapshot;
  Eyes eyes;
  Sight sight;
  GameObject* burning = nullptr;
};

TEST_F(SightOfAScene, TheWidgetsOnScreenWithTheirTexts) {
  const Sight& s = look(0.0f);
  const SeenWidget* speed = s.widget("Speed");
  ASSERT_NE(speed, nullptr);
  EXPECT_EQ(speed->text, "38 km/h");
  EXPECT_FALSE(speed->control);
  // A button reads as its caption, where it is on the window.
  const SeenWidget* go = s.control("Go");
  ASSERT_NE(go, nullptr);
  EXPECT_EQ(go->name, "Briefing Go");
  EXPECT_EQ(go->rect.min, (Vec2{100, 100}));
  EXPECT_EQ(go->rect.max, (Vec2{250, 156}));
  EXPECT_NE(s.showing("km/h"), nullptr);
  // Hidden with its panel, or off the window: not seen.
  EXPECT_EQ(s.widget("Secret"), nullptr);
  EXPECT_EQ(s.widget("Far Away"), nullptr);
  EXPECT_EQ(s.showing("not shown"), nullptr);
}

TEST_F(SightOfAScene, TheThingsInThePictureAndNothingBehind) {
  const Sight& ahead = look(0.0f);
  EXPECT_EQ(count(SeenKind::Cat), 1);
  EXPECT_EQ(ahead.nearest(SeenKind::Cat)->position, (Vec3{0, 1, 15}));
  // The fire that burns, where its flames burn; the one gone out is not one.
  ASSERT_EQ(count(SeenKind::Flames), 1);
  const SeenThing* flames = ahead.nearest(SeenKind::Flames);
  EXPECT_EQ(flames->position, (Vec3{3, 2, 20}));
  EXPECT_EQ(flames->id, burning->ref().index());
  EXPECT_GT(flames->spot.pixel.x, 640.0f);  // right of the middle
  // The bay's marking with its colour and size, and the basket.
  ASSERT_EQ(count(SeenKind::Bay), 1);
  const SeenThing* bay = ahead.nearest(SeenKind::Bay);
  EXPECT_EQ(bay->color, (Color{0, 0, 1, 1}));
  EXPECT_EQ(bay->size, (Vec2{4, 9}));
  EXPECT_EQ(count(SeenKind::Basket), 1);

  // Turned round: only the cat that was behind.
  look(180.0f);
  EXPECT_EQ(count(SeenKind::Cat), 1);
  EXPECT_EQ(sight.nearest(SeenKind::Cat)->position, (Vec3{0, 1, -15}));
  EXPECT_EQ(count(SeenKind::Flames), 0);
  EXPECT_EQ(count(SeenKind::Bay), 0);
}

TEST_F(SightOfAScene, AFireThatGoesOutIsNoLongerSeenBurning) {
  look(0.0f);
  ASSERT_EQ(count(SeenKind::Flames), 1);
  burning->child(0)->getComponent<ParticleSystem>()->stop();
  look(0.0f);
  EXPECT_EQ(count(SeenKind::Flames), 0);
}

TEST(RouteInPanel, OnlyAsFarAsThePanelDrawsIt) {
  struct Case {
    const char* what;
    std::vector<Vec2> route;
    std::vector<Vec2> drawn;
  };
  const Vec2 half{100, 50};
  const Case cases[] = {
      {"all inside", {{0, 0}, {0, 40}, {30, 40}}, {{0, 0}, {0, 40}, {30, 40}}},
      {"leaving through the top", {{0, 0}, {0, 40}, {0, 90}, {50, 90}}, {{0, 0}, {0, 40}, {0, 50}}},
      {"leaving through the side", {{0, 0}, {200, 0}}, {{0, 0}, {100, 0}}},
      {"leaving through a corner", {{0, 0}, {200, 100}}, {{0, 0}, {100, 50}}},
      {"nothing", {}, {}},
  };
  std::vector<Vec2> out;
  for (const Case& c : cases) {
    routeInPanel(c.route, half, out);
    EXPECT_EQ(out, c.drawn) << c.what;
  }
}

}  // namespace
}  // namespace fc::autoplay
