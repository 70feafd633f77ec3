// The garage scene as registered for the game: its content and wiring, and a
// player's main paths through the real widgets.
#include "scenes/garage_scene.h"

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>
#include <vector>

#include "garage/garage_manager.h"
#include "garage/menu_camera.h"
#include "garage/parts_catalogue.h"
#include "garage/plaka_manager.h"
#include "garage/swipe_menu.h"
#include "platform/effects.h"
#include "platform/engine.h"
#include "platform/number_format.h"
#include "platform/widgets.h"
#include "progress/keys.h"
#include "scenes/game_scenes.h"
#include "support/test_context.h"

namespace fc::testing {
namespace {

// The game's scenes, with a stand-in for the mission scene to load into.
class GarageScene : public ::testing::Test {
 protected:
  GarageScene() {
    registerGameScenes(ctx.engine());
    ctx.engine().registerScene(1, [](Engine& e) { e.createObject("Mission Scene Stand-in"); });
  }

  // Builds the garage without running a frame: the scene as it is stored.
  void build() { ctx.engine().loadSceneNow(kGarageSceneIndex); }
  // Builds the garage and runs its start sequence.
  void open() {
    build();
    ctx.frames(1);
  }

  GameObject& object(std::string_view name) {
    GameObject* g = ctx.engine().findObject(name);
    if (!g) ADD_FAILURE() << "no object named " << name;
    return *g;
  }
  // Goes through the engine's click on the named widget, so a test exercises the scene's own
  // bindings rather than calling the manager.
  void click(std::string_view name) { ctx.engine().click(object(name)); }
  // Searches the current scene on each call, so no pointer is kept from one scene to the next.
  GarageManager& gm() { return *ctx.engine().findObjectOfType<GarageManager>(); }
  ProgressStore& store() { return ctx.store(); }
  std::string text(const Ref<Text>& t) { return t ? t->text : "<none>"; }
  // Reads the object's own flag and ignores its parents. An unset reference counts as inactive, so
  // a check for "not active" relies on EveryControllerFieldIsFilled to prove that the reference is
  // there.
  bool active(const ObjectRef& o) { return o && o->activeSelf(); }

  TestContext ctx;
};

// Walks up from the parent at any depth; an object is not under itself.
bool isUnder(const GameObject& object, const GameObject& ancestor) {
  for (const GameObject* p = object.parent(); p; p = p->parent())
    if (p == &ancestor) return true;
  return false;
}

// Depth first, with the root's own mesh before those of its children. The order is fixed by the
// hierarchy, which lets lookOf compare two parts as strings, and inactive parts are read too.
std::vector<const MeshRenderer*> meshesIn(const GameObject& root) {
  std::vector<const MeshRenderer*> out;
  if (const auto* m = root.getComponent<MeshRenderer>()) out.push_back(m);
  for (const GameObject* c : root.children())
    for (const MeshRenderer* m : meshesIn(*c)) out.push_back(m);
  return out;
}

// What a part looks like: its shapes, sizes and colours.
std::string lookOf(const GameObject& root) {
  // Position and surface are left out, so two parts that differ only in where they sit have the
  // same look.
  std::string look;
  for (const MeshRenderer* m : meshesIn(root)) {
    const Color c = m->material.color;
    look += std::to_string(static_cast<int>(m->shape)) + ":" + std::to_string(m->size.x) + "," +
            std::to_string(m->size.y) + "," + std::to_string(m->size.z) + ":" + std::to_string(c.r) + "," +
            std::to_string(c.g) + "," + std::to_string(c.b) + ";";
  }
  return look;
}

std::vector<ObjectRef>& slotArray(GarageManager& gm, int category) {
  // The order is the category numbering: category 1, for example, is Korumalar, the one the Bumper
  // button selects. The index is not checked, so callers stay below kCategoryCount.
  std::array<std::vector<ObjectRef>*, parts::kCategoryCount> arrays = {&gm.Egzozlar, &gm.Korumalar, &gm.Guneslikler,
                                                                       &gm.Aksesuar, &gm.Sirenler};
  return *arrays[static_cast<size_t>(category)];
}

// ---- content --------------------------------------------------------------------

TEST_F(GarageScene, EveryControllerFieldIsFilled) {
  open();
  const ClassInfo& info = GarageManager::staticClassInfo();
  // The exact count makes a field added to or dropped from the class show up here, where its check
  // can be considered.
  ASSERT_EQ(info.fields.size(), 33u);
  for (const FieldInfo& field : info.fields) {
    const FieldView view = field.view(gm());
    switch (view.kind) {
      case FieldView::Kind::Object: EXPECT_TRUE(view.object) << field.name; break;
      case FieldView::Kind::Array:
        EXPECT_FALSE(view.elements.empty()) << field.name;
        for (const FieldView& e : view.elements) {
          if (e.kind == FieldView::Kind::Object) {
            EXPECT_TRUE(e.object) << field.name;
          }
          if (e.kind == FieldView::Kind::Scalar) {
            // An empty string is described as two quotes, so this asks for text in every string
            // element of an array.
            EXPECT_NE(describeValue(e.value), "\"\"") << field.name;
          }
        }
        break;
      // Single values are left alone, since zero or an empty text can be a proper starting value.
      default: break;
    }
  }
  for (const AudioClipRef& clip : gm().Sesler) EXPECT_TRUE(clip && !clip->name.empty());
  ASSERT_FALSE(gm().GarageSesler.empty());
  EXPECT_TRUE(gm().GarageSesler[0]);

  EXPECT_EQ(gm().Araclar.size(), 4u);
  // The catalogue gives the length for each category, so the scene's slots and the catalogue have
  // to change together.
  for (int c = 0; c < parts::kCategoryCount; ++c)
    EXPECT_EQ(static_cast<int>(slotArray(gm(), c).size()), *parts::arrayLength(c)) << c;
  EXPECT_EQ(gm().Levelkilitleri.size(), 24u);
  EXPECT_GE(gm().Kutular.size(), 9u);
  EXPECT_EQ(gm().HedefIconlar.size(), gm().Kutular.size());
  EXPECT_EQ(gm().Iconlar.size(), 5u);
  EXPECT_EQ(gm().KaliteText.size(), ctx.engine().quality().levels().size());
  EXPECT_EQ(gm().Sesler.size(), 3u);
  EXPECT_TRUE(gm().camera());
  for (const ObjectRef& icon : gm().HedefIconlar) EXPECT_NE(icon->getComponent<Image>(), nullptr);
  EXPECT_NE(gm().LoadBar->fillMethod, FillMethod::None);
  EXPECT_FLOAT_EQ(gm().LoadBar->fillAmount(), 0.0f);
}

TEST_F(GarageScene, CompanionBehavioursAreFilled) {
  open();
  const PlakaManager* plates = ctx.engine().findObjectOfType<PlakaManager>();
  ASSERT_NE(plates, nullptr);
  EXPECT_TRUE(plates->PlaceHolderText);
  ASSERT_EQ(plates->Plaka.size(), 8u);  // front and back of each vehicle
  for (size_t i = 0; i < plates->Plaka.size(); ++i) {
    // Plates live on their vehicle, so the plate follows the vehicle shown.
    const ObjectRef vehicle = gm().Araclar[i / 2];
    // Two plates per vehicle in vehicle order: plates 4 and 5 belong to vehicle 2, as 4 / 2 and 5
    // / 2 both give 2.
    ASSERT_TRUE(plates->Plaka[i]);
    EXPECT_TRUE(isUnder(plates->Plaka[i]->gameObject(), *vehicle)) << i;
  }

  const swipeMenu* carousel = ctx.engine().findObjectOfType<swipeMenu>();
  // The search by type does not find a behaviour on a closed panel, so the carousel turns up only
  // after the play button has opened it.
  ASSERT_EQ(carousel, nullptr) << "the carousel's panel is closed at start";
  click("PlayBtn");
  ctx.frames(1);
  carousel = ctx.engine().findObjectOfType<swipeMenu>();
  ASSERT_NE(carousel, nullptr);
  // Missions 0 to 24 and the tutorial make 26 cards.
  EXPECT_EQ(carousel->gameObject().childCount(), 26u);
  ASSERT_TRUE(carousel->scrollbar);
  EXPECT_NE(carousel->scrollbar->getComponent<Scrollbar>(), nullptr);
  EXPECT_TRUE(carousel->AnaSes);
  // Lock k sits on the card of mission k + 1.
  for (int k = 0; k < 24; ++k)
    EXPECT_EQ(gm().Levelkilitleri[static_cast<size_t>(k)]->parent()->name(),
              "Mission " + std::to_string(k + 1) + " Button");

  const MenuCamera* camera = gm().camera().get();
  ASSERT_NE(camera, nullptr);
  EXPECT_TRUE(camera->target);
}

TEST_F(GarageScene, EverySlotSitsUnderItsVehicleWithADistinctLook) {
  // No frame is run, because the start sequence switches the base slots on and the check below
  // wants every slot inactive as stored.
  build();
  GarageManager& m = *ctx.engine().findObject("GarageManager")->getComponent<GarageManager>();
  for (int c = 0; c < parts::kCategoryCount; ++c) {
    const int block = *parts::blockSize(c);
    const std::vector<ObjectRef>& array = slotArray(m, c);
    std::set<std::string> looks;
    for (int slot = 0; slot < static_cast<int>(array.size()); ++slot) {
      SCOPED_TRACE("category " + std::to_string(c) + " slot " + std::to_string(slot));
      const GameObject& part = *array[static_cast<size_t>(slot)];
      // Slots are laid out vehicle by vehicle, one block each. With a block of 8, slot 11 would be
      // item 3 of vehicle 1, from 11 / 8 and 11 % 8.
      EXPECT_TRUE(isUnder(part, *m.Araclar[static_cast<size_t>(slot / block)]));
      EXPECT_FALSE(part.activeSelf());
      const bool base = slot % block == 0;
      // The first slot of a block is the bare vehicle, so it must have no mesh, while every other
      // slot must have at least one.
      EXPECT_EQ(meshesIn(part).empty(), base);
      // Looks are compared within one category on the first vehicle; insert() reports false when
      // an earlier item already had the same look.
      if (!base && slot / block == 0) {
        EXPECT_TRUE(looks.insert(lookOf(part)).second) << "looks like another item";
      }
    }
  }
}

// Every widget's bindings reach a live behaviour and an operation taking the
// argument the widget passes.
TEST_F(GarageScene, EveryBindingReachesAnOperationWithItsArgument) {
  build();
  auto kindOf = [](const Value& v) {
    // Indexed by the alternative a Value holds, so this order must match the order of the
    // alternatives in Value; a change there would make the check compare the wrong kinds.
    static const std::array<ArgKind, 6> kinds = {ArgKind::None,  ArgKind::Bool,   ArgKind::Int,
                                                 ArgKind::Float, ArgKind::String, ArgKind::Text};
    return kinds[v.index()];
  };
  size_t checked = 0;
  auto check = [&](const GameObject& widget, const Bindings& bindings, ArgKind eventKind) {
    for (const Binding& b : bindings) {
      SCOPED_TRACE(widget.name() + " -> " + b.operation);
      ++checked;
      // A failed assertion leaves this lambda and not the test, so the remaining widgets are still
      // checked.
      ASSERT_TRUE(b.target);
      const OperationInfo* op = b.target->classInfo().findOperation(b.operation);
      ASSERT_NE(op, nullptr);
      // A binding passes either the widget's own event value or the argument stored with it, and
      // the operation must accept whichever applies.
      const ArgKind passed = b.passEventValue ? eventKind : kindOf(b.argument);
      // An int is accepted where a float is expected; every other kind has to match exactly.
      EXPECT_TRUE(op->arg == passed || (op->arg == ArgKind::Float && passed == ArgKind::Int))
          << argKindName(op->arg) << " given " << argKindName(passed);
    }
  };
  for (const GameObject* o : ctx.engine().objects()) {
    if (const auto* b = o->getComponent<Button>()) check(*o, b->onClick, ArgKind::None);
    if (const auto* t = o->getComponent<Toggle>()) check(*o, t->onValueChanged, ArgKind::Bool);
    if (const auto* f = o->getComponent<InputField>()) check(*o, f->onEndEdit, ArgKind::String);
    if (const auto* p = o->getComponent<PointerBindings>())
      for (const Bindings* list : {&p->onPointerDown, &p->onPointerUp, &p->onPointerEnter, &p->onPointerExit})
        check(*o, *list, ArgKind::None);
  }
  // Guards against a pass with nothing checked, should the walk find no widgets or no bindings.
  EXPECT_GT(checked, 60u);
}

// ---- a player's paths -------------------------------------------------------------

TEST_F(GarageScene, FreshStoreOpensOnTheFreeVehicleWithTheStartingWallet) {
  open();
  EXPECT_EQ(text(gm().ParaText), "5,000");
  for (size_t v = 0; v < 4; ++v) EXPECT_EQ(active(gm().Araclar[v]), v == 0) << v;
  EXPECT_FALSE(active(gm().Oncekibtn));
  EXPECT_TRUE(active(gm().Sonrakibtn));
  EXPECT_FALSE(active(gm().BuyBtn));
  EXPECT_EQ(text(gm().AracFiyatText), "");
  EXPECT_TRUE(gm().PlayBtn->interactable);
  EXPECT_TRUE(gm().ModifyBTN->interactable);
  EXPECT_EQ(text(gm().MekanText), "Garage");
  // Every category shows vehicle 0's base slot.
  for (int c = 0; c < parts::kCategoryCount; ++c) EXPECT_TRUE(active(slotArray(gm(), c)[0])) << c;
  EXPECT_EQ(gm().KaliteText[0]->color, colors::kGreen);
  // Catches problems the start sequence logs without any visible effect on the widgets above.
  EXPECT_EQ(ctx.log().errorCount(), 0u);
}

// Every amount the garage shows follows the number locale, the ad offer's
// reward among them.
TEST(GarageSceneLocale, MoneyTextsUseTheNumberFormat) {
  EngineSettings settings;
  settings.locale = "de-DE";
  bool found = false;
  // Asks first whether the system has the locale; without it the texts could not show the German
  // grouping and the test would fail for no fault of the garage.
  NumberFormat probe(settings.locale, &found);
  if (!found) GTEST_SKIP() << "de_DE is not installed";
  TestContext ctx(settings);
  registerGameScenes(ctx.engine());
  ctx.engine().loadSceneNow(kGarageSceneIndex);
  ctx.frames(1);
  const GameObject* offer = ctx.engine().findObject("Ad Offer");
  ASSERT_NE(offer, nullptr);
  ASSERT_NE(offer->getComponent<Text>(), nullptr);
  // This text takes its amount from the number format as well, so 4000 is grouped with a point as
  // the wallet is.
  EXPECT_EQ(offer->getComponent<Text>()->text, "Watch an ad and earn 4.000.");
  const GarageManager& gm = *ctx.engine().findObjectOfType<GarageManager>();
  ASSERT_TRUE(gm.ParaText);
  EXPECT_EQ(gm.ParaText->text, "5.000");
}

TEST_F(GarageScene, BrowsingAndBuyingThroughTheButtons) {
  open();
  click("Sonrakibtn");
  EXPECT_EQ(store().getInt(keys::kSeciliArac), 1);
  EXPECT_TRUE(active(gm().Araclar[1]));
  EXPECT_FALSE(active(gm().Araclar[0]));
  EXPECT_EQ(text(gm().AracFiyatText), "10,000");
  EXPECT_TRUE(active(gm().BuyBtn));
  EXPECT_FALSE(gm().PlayBtn->interactable);

  click("BuyBtn");  // 5,000 is not enough
  EXPECT_EQ(ctx.log().count("Reklamizlekazan"), 1u);
  EXPECT_TRUE(active(gm().ReklamPanel));
  click("Close Ad Button");
  EXPECT_FALSE(active(gm().ReklamPanel));

  // Written straight to the store, where the purchase reads the wallet. The amount equals the
  // price, so this also shows that an exact sum is enough and leaves 0.
  store().setInt(keys::kPara, 10000);
  click("BuyBtn");
  EXPECT_EQ(store().getInt(keys::kAracSahip[1]), 1);
  EXPECT_EQ(text(gm().ParaText), "0");
  EXPECT_FALSE(active(gm().BuyBtn));
  EXPECT_TRUE(gm().PlayBtn->interactable);
  // The refused purchase made its sound as well as the successful one.
  EXPECT_EQ(gm().Seskaynagi->oneShots().size(), 2u);  // one click per press of the buy button

  click("Oncekibtn");
  EXPECT_EQ(store().getInt(keys::kSeciliArac), 0);
  EXPECT_TRUE(active(gm().Araclar[0]));
  EXPECT_FALSE(active(gm().Oncekibtn));
  EXPECT_TRUE(active(gm().Sonrakibtn));
}

TEST_F(GarageScene, ModifyModeBuysAndFitsAPart) {
  open();
  click("ModifyBTN");
  EXPECT_EQ(gm().BuyMode, 1);
  EXPECT_EQ(text(gm().MekanText), "Modify");
  for (const ObjectRef& panel : gm().ModfiyPaneller) EXPECT_TRUE(active(panel));
  EXPECT_FALSE(object("Showroom Panel").activeSelf());

  click("Bumper Button");
  EXPECT_EQ(store().getInt(keys::kGecerliParca), 1);
  EXPECT_EQ(text(gm().PartsText), "Bumper");
  EXPECT_TRUE(active(gm().ParcalarPanel));
  // The bumper category uses boxes 0 to 7; the boxes beyond them must be hidden.
  for (size_t i = 0; i < gm().Kutular.size(); ++i) EXPECT_EQ(active(gm().Kutular[i]), i <= 7) << i;
  EXPECT_EQ(gm().HedefIconlar[0]->getComponent<Image>()->sprite, gm().Iconlar[1]);

  click("Kutular 3");
  // Collects the shown slots over all vehicles, so a part left on from before, or one lit on
  // another vehicle, would fail the comparison.
  std::vector<int> shown;
  for (size_t s = 0; s < gm().Korumalar.size(); ++s)
    if (active(gm().Korumalar[s])) shown.push_back(static_cast<int>(s));
  EXPECT_EQ(shown, std::vector<int>{3});
  // The part's own flag is not enough: its vehicle must be showing too for the player to see it.
  EXPECT_TRUE(gm().Korumalar[3]->activeInHierarchy());
  EXPECT_EQ(text(gm().AracFiyatText), "3,000");
  EXPECT_TRUE(active(gm().BuyBtn));

  click("BuyBtn");
  EXPECT_EQ(store().getInt("Koruma03"), 1);
  EXPECT_EQ(store().getInt(keys::kGecerliKoruma), 3);
  // 5,000 less the price of 3,000.
  EXPECT_EQ(text(gm().ParaText), "2,000");
  EXPECT_FALSE(active(gm().BuyBtn));

  click("Front View Toggle");
  EXPECT_FLOAT_EQ(gm().camera()->velX, 180.0f);
  EXPECT_FALSE(active(gm().ModfiyPaneller[0]));

  click("Modify Back Button");
  EXPECT_EQ(gm().BuyMode, 0);
  EXPECT_EQ(text(gm().MekanText), "Garage");
  // The bought bumper stays on the vehicle after modify mode ends, while the price label is
  // cleared.
  EXPECT_TRUE(active(gm().Korumalar[3]));
  EXPECT_EQ(text(gm().AracFiyatText), "");
  EXPECT_TRUE(object("Showroom Panel").activeSelf());
  for (const ObjectRef& panel : gm().ModfiyPaneller) EXPECT_FALSE(active(panel));
}

TEST_F(GarageScene, MissionZeroCardLoadsTheMissionScene) {
  open();
  click("PlayBtn");
  EXPECT_TRUE(object("Level Panel").activeSelf());
  click("Mission 0 Button");
  EXPECT_EQ(store().getInt(keys::kSeciliGorev), 0);
  EXPECT_EQ(store().getInt(keys::kTutoAktif), 0);
  // The load panel opens after a delay of 0.1 s: three frames are 0.05 s, and four more make about
  // 0.117 s.
  ctx.frames(3);  // 0.05 s
  EXPECT_FALSE(active(gm().LoadPanel));
  ctx.frames(4);  // past 0.1 s
  EXPECT_TRUE(active(gm().LoadPanel));
  EXPECT_EQ(store().getInt(keys::kGidilicekSahne), 1);
  ctx.frames(2);
  EXPECT_GT(gm().LoadBar->fillAmount(), 0.0f);
  ctx.simulate(2.0);
  EXPECT_EQ(ctx.engine().activeSceneIndex(), 1);
  EXPECT_NE(ctx.engine().findObject("Mission Scene Stand-in"), nullptr);
}

TEST_F(GarageScene, LockedCardRefusesAndTutorialCardStarts) {
  open();
  click("PlayBtn");
  EXPECT_TRUE(active(gm().Levelkilitleri[0]));
  click("Mission 1 Button");
  EXPECT_EQ(ctx.log().count("Level Kilitli"), 1u);
  // Well past the 0.1 s after which an accepted card would have opened the load panel.
  ctx.simulate(0.5);
  EXPECT_FALSE(active(gm().LoadPanel));

  // Starts although no mission has been unlocked; it is stored as mission 25 with the tutorial
  // flag set, where mission 0 stores the flag as 0.
  click("Tutorial Button");
  EXPECT_EQ(store().getInt(keys::kSeciliGorev), 25);
  EXPECT_EQ(store().getInt(keys::kTutoAktif), 1);
}

TEST_F(GarageScene, UnlockedMissionsLoseTheirLocks) {
  // Stored before the scene opens, because the start sequence is what applies it. With 3, locks 0
  // to 2 go, which frees missions 1 to 3, and lock 3 on mission 4 stays.
  store().setInt(keys::kKilitliGorev, 3);
  open();
  for (int k = 0; k < 24; ++k) EXPECT_EQ(active(gm().Levelkilitleri[static_cast<size_t>(k)]), k >= 3) << k;
}

// The scroll view and the carousel agree: at the scroll value that selects a
// card, that card stands in the middle of the screen.
class CarouselCentring : public GarageScene, public ::testing::WithParamInterface<int> {};

TEST_P(CarouselCentring, SelectedCardIsCentred) {
  const int card = GetParam();
  open();
  click("PlayBtn");
  // 26 cards have 25 steps between them, so card 13 lies at 13 / 25 = 0.52 and card 25 at exactly
  // 1.
  object("Scrollbar").getComponent<Scrollbar>()->setValue(static_cast<float>(card) / 25.0f);
  ctx.frames(2);
  const swipeMenu* carousel = ctx.engine().findObjectOfType<swipeMenu>();
  ASSERT_NE(carousel, nullptr);
  EXPECT_EQ(carousel->Sayac, card);
  const RectTransform* rect = carousel->gameObject().child(static_cast<size_t>(card))->getComponent<RectTransform>();
  EXPECT_NEAR(rect->center().x, 640.0f, 0.5f);
}

// Both ends of the row, the neighbour of the first card and one from the middle, so an error in
// the spacing or in the margins shows up.
INSTANTIATE_TEST_SUITE_P(Cards, CarouselCentring, ::testing::Values(0, 1, 13, 25));

TEST_F(GarageScene, PlateInputWritesEveryPlate) {
  open();
  object("Plate Input").getComponent<InputField>()->submit("34 ITF 112");
  EXPECT_EQ(store().getString(keys::kPlaka), "34 ITF 112");
  // No frame runs after the submit: the plates of all vehicles, hidden ones included, take the
  // text at once.
  for (const Ref<Text>& plate : ctx.engine().findObjectOfType<PlakaManager>()->Plaka)
    EXPECT_EQ(plate->text, "34 ITF 112");
}

TEST_F(GarageScene, QualityButtonHighlightsItsLabelAndAppliesItsLevel) {
  open();
  click("Quality High Button");
  EXPECT_EQ(ctx.engine().quality().current(), 2);
  EXPECT_EQ(gm().KaliteText[2]->color, colors::kGreen);
  // The label that was green at the start has to go back to white, so that one level is
  // highlighted at a time.
  EXPECT_EQ(gm().KaliteText[0]->color, colors::kWhite);
  click("Music 2 Button");
  // The button's label counts from one and the clip list from zero.
  EXPECT_EQ(gm().AnaSes->clip, gm().Sesler[1]);
}

}  // namespace
}  // namespace fc::testing
