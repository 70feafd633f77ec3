// The garage scene: showroom, fire engines with their part models, camera,
// controllers and the interface, with every widget bound to the operation it
// runs.
//
// Draw and pointer order follow scene order (later on top), so the canvas is
// built back to front: the orbit area, the header, the showroom and modify
// screens, the price and buy button, then the modal panels (level selection,
// the ad offer and the loading screen), which cover everything below them.
#include "scenes/garage_scene.h"

#include <array>
#include <cmath>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ads/gdpr_script.h"
#include "ads/reklamkontrol.h"
#include "garage/garage_manager.h"
#include "garage/menu_camera.h"
#include "garage/parts_catalogue.h"
#include "garage/plaka_manager.h"
#include "garage/swipe_menu.h"
#include "garage/walk_mode.h"
#include "input/character_control.h"
#include "input/mobile_control.h"
#include "input/touch_pad.h"
#include "platform/ads_sdk.h"
#include "platform/engine.h"
#include "platform/physics.h"
#include "scenes/scene_kit.h"
#include "scenes/scroll_view.h"
#include "scenes/vehicle_model.h"

namespace fc {
namespace {

using scene::rect;
using scene::rgb;

// ---- names and colours --------------------------------------------------------

// Category buttons of the parts shop, and their object names.
constexpr std::array<std::string_view, parts::kCategoryCount> kCategoryLabels = {"Exhaust", "Bumper", "Sunshade",
                                                                                 "Accessories", "Beacons"};
// The pictures the parts list shows for each category; the front end draws
// them by name.
constexpr std::array<std::string_view, parts::kCategoryCount> kCategoryIcons = {
    "icon-exhaust", "icon-bumper", "icon-sunshade", "icon-accessory", "icon-beacon"};

constexpr int kMissionCount = 25;  // missions 0..24; the tutorial has its own card
constexpr int kItemBoxCount = 9;   // item 0 and up to eight items (sun visors)
constexpr int kMusicTrackCount = 3;

constexpr Color kPanelColour = rgb(0.07f, 0.08f, 0.11f, 0.88f);
constexpr Color kModalColour = rgb(0.05f, 0.06f, 0.09f, 0.97f);
constexpr Color kRed = rgb(0.78f, 0.12f, 0.10f);
constexpr Color kBlue = rgb(0.16f, 0.36f, 0.76f);
constexpr Color kGreen = rgb(0.12f, 0.58f, 0.24f);
constexpr Color kGrey = rgb(0.30f, 0.32f, 0.36f);
constexpr Color kGold = rgb(1.0f, 0.82f, 0.2f);

std::string indexed(std::string_view base, int index) { return std::string(base) + " " + std::to_string(index); }

// ---- the fire engines -----------------------------------------------------------

std::vector<ObjectRef>& slotArrayOf(GarageManager& gm, int category) {
  switch (category) {
    case 0: return gm.Egzozlar;
    case 1: return gm.Korumalar;
    case 2: return gm.Guneslikler;
    case 3: return gm.Aksesuar;
    default: return gm.Sirenler;
  }
}

// One vehicle on the display, built from the model the mission drives, so a
// vehicle and its fitted parts look the same in both scenes. Vehicles are
// built in vehicle order, so appending each block keeps every slot array in
// slot order. The beacon lamps stay off in the showroom.
GameObject& buildVehicle(Engine& e, GameObject& display, int v, GarageManager& gm, PlakaManager& plates) {
  // The model's origin stands above the display's floor by the height it
  // rides above the road.
  GameObject& vehicle = scene::marker(e, &display, indexed("Araclar", v), {0, 0.1f + vehicle_model::kGroundDepth, 0});
  const vehicle_model::BuiltVehicle built = vehicle_model::build(e, vehicle, v);
  for (int c = 0; c < parts::kCategoryCount; ++c)
    for (const ObjectRef& slot : built.slots[static_cast<size_t>(c)]) slotArrayOf(gm, c).push_back(slot);
  for (const Ref<Text>& plate : built.plates) plates.Plaka.push_back(plate);
  // What the walker bumps into: the body from the roof down to the floor, so
  // nobody slips under it between the wheels.
  const vehicle_model::ChassisBox body = vehicle_model::chassisBox(v);
  auto& solidBody = vehicle.addComponent<BoxCollider>();
  solidBody.center = body.centre - Vec3{0, vehicle_model::kChassisClearance / 2, 0};
  solidBody.size = body.size + Vec3{0, vehicle_model::kChassisClearance, 0};
  vehicle.setActive(v == 0);
  return vehicle;
}

// ---- the showroom ----------------------------------------------------------------

// A drawn box the walker cannot pass through.
GameObject& solid(GameObject& o, Vec3 size) {
  o.addComponent<BoxCollider>().size = size;
  return o;
}

void buildShowroom(Engine& e) {
  constexpr float kHalf = 20.0f;
  constexpr float kWallHeight = 9.0f;
  const Color wall = rgb(0.78f, 0.76f, 0.72f);
  scene::mesh(e, nullptr, "Floor",
              {MeshShape::Plane, {0, 0, 0}, {2 * kHalf, 1, 2 * kHalf}, rgb(0.42f, 0.43f, 0.45f), {}, true});
  // A slab under the floor for the feet, a little wider than the hall.
  solid(scene::marker(e, nullptr, "Floor Slab", {0, -0.5f, 0}), {2 * kHalf + 2, 1, 2 * kHalf + 2});
  // Painted bay lines on the floor around the display.
  for (float x : {-7.0f, 7.0f})
    scene::mesh(e, nullptr, "Floor Line",
                {MeshShape::Box, {x, 0.01f, 0}, {0.2f, 0.02f, 24.0f}, rgb(0.95f, 0.8f, 0.1f), {}, true});
  solid(scene::mesh(e, nullptr, "Back Wall",
                    {MeshShape::Box, {0, kWallHeight / 2, kHalf}, {2 * kHalf, kWallHeight, 0.4f}, wall, {}, true}),
        {2 * kHalf, kWallHeight, 0.4f});
  solid(scene::mesh(e, nullptr, "Front Wall",
                    {MeshShape::Box, {0, kWallHeight / 2, -kHalf}, {2 * kHalf, kWallHeight, 0.4f}, wall, {}, true}),
        {2 * kHalf, kWallHeight, 0.4f});
  solid(scene::mesh(e, nullptr, "Left Wall",
                    {MeshShape::Box, {-kHalf, kWallHeight / 2, 0}, {0.4f, kWallHeight, 2 * kHalf}, wall, {}, true}),
        {0.4f, kWallHeight, 2 * kHalf});
  solid(scene::mesh(e, nullptr, "Right Wall",
                    {MeshShape::Box, {kHalf, kWallHeight / 2, 0}, {0.4f, kWallHeight, 2 * kHalf}, wall, {}, true}),
        {0.4f, kWallHeight, 2 * kHalf});
  // The station's red band and two bay doors on the back wall.
  scene::mesh(e, nullptr, "Wall Band",
              {MeshShape::Box, {0, 7.0f, kHalf - 0.25f}, {2 * kHalf, 0.8f, 0.1f}, kRed, {}, true});
  for (float x : {-6.0f, 6.0f}) {
    scene::mesh(e, nullptr, "Bay Door",
                {MeshShape::Box, {x, 2.75f, kHalf - 0.25f}, {5.5f, 5.5f, 0.1f}, rgb(0.6f, 0.62f, 0.65f), {}, true});
    for (int s = 1; s < 6; ++s)
      scene::mesh(e, nullptr, "Door Slat",
                  {MeshShape::Box,
                   {x, static_cast<float>(s) * 0.92f, kHalf - 0.31f},
                   {5.5f, 0.05f, 0.02f},
                   rgb(0.45f, 0.46f, 0.5f),
                   {},
                   true});
  }
  // Shelves of equipment along the side walls.
  for (float side : {-1.0f, 1.0f})
    for (int i = 0; i < 3; ++i) {
      const float z = -8.0f + 8.0f * static_cast<float>(i);
      solid(scene::mesh(e, nullptr, "Shelf",
                        {MeshShape::Box, {side * (kHalf - 0.8f), 1.2f, z}, {1.2f, 2.4f, 4.0f}, rgb(0.35f, 0.3f, 0.25f),
                         {}, true}),
            {1.2f, 2.4f, 4.0f});
      scene::mesh(e, nullptr, "Hose Reel",
                  {MeshShape::Cylinder, {side * (kHalf - 0.8f), 2.9f, z}, {1.0f, 0.8f, 1.0f}, kRed, {0, 0, 90}, true});
    }
  // Lights: ceiling panels hanging over the display and lamps in the corners.
  for (float x : {-5.0f, 5.0f})
    for (float z : {-5.0f, 5.0f}) {
      scene::mesh(e, nullptr, "Ceiling Light",
                  {MeshShape::Box, {x, 8.5f, z}, {3.0f, 0.15f, 1.2f}, rgb(1.0f, 0.98f, 0.88f), {}, true});
      scene::mesh(e, nullptr, "Light Cable",
                  {MeshShape::Cylinder, {x, 8.8f, z}, {0.03f, 0.5f, 0.03f}, colors::kBlack, {}, true});
    }
  for (float x : {-kHalf + 1.5f, kHalf - 1.5f})
    for (float z : {-kHalf + 1.5f, kHalf - 1.5f}) {
      solid(scene::mesh(e, nullptr, "Lamp Post",
                        {MeshShape::Cylinder, {x, 1.5f, z}, {0.12f, 3.0f, 0.12f}, rgb(0.2f, 0.2f, 0.2f), {}, true}),
            {0.12f, 3.0f, 0.12f});
      scene::mesh(e, nullptr, "Lamp", {MeshShape::Sphere, {x, 3.1f, z}, Vec3{0.5f}, rgb(1.0f, 0.95f, 0.75f), {}, true});
    }
}

// ---- the interface ----------------------------------------------------------------

// The controllers and the canvas, while the scene is being built.
struct Build {
  Engine& e;
  GarageManager& gm;
  PlakaManager& plates;
  MenuCamera& camera;
  reklamkontrol& ads;
  GameObject& canvas;
  WalkMode* walk;
};

// ---- the interface -----------------------------------------------------------
// The canvas follows the window (at least 960 x 720): the header runs along
// the top edge, the settings hang from the top corners, the arrows from the
// side edges, Modify and Play from the bottom corners and the price and buy
// button from the bottom centre. The top centre is left to the ad banner.

using scene::Anchor;
using scene::fill;
using scene::kSafeMargin;
using scene::place;

constexpr float kHeaderHeight = 60.0f;
// The banner's half width and a gap beside it: the header stops short of it.
constexpr float kBannerClearance = static_cast<float>(kStandardBanner.width) / 2.0f + 12.0f;
// Widgets inside a screen keep this far from the screen's edges.
constexpr float kInset = kSafeMargin + 14.0f;

// The header: the screen's title at the left, the wallet at the right, and
// between them the strip where an ad banner shows.
void buildHeader(const Build& b) {
  GameObject& header =
      scene::panel(b.e, b.canvas, "Header", scene::topSpan(0.0f, 0.5f, 0.0f, kBannerClearance, 0.0f, kHeaderHeight),
                   kPanelColour);
  Text& title = scene::text(b.e, header, "MekanText", place(Anchor::Left, kInset - 6, 0, 240, 44), "Garage", 32.0f);
  title.align = TextAlign::Left;
  b.gm.MekanText = refOf(title);

  GameObject& wallet =
      scene::panel(b.e, b.canvas, "Wallet Bar", scene::topSpan(0.5f, 1.0f, kBannerClearance, 0.0f, 0.0f, kHeaderHeight),
                   kPanelColour);
  // The amount against the right edge, followed by a coin.
  scene::image(b.e, wallet, "Coin", place(Anchor::Right, kInset - 6, 0, 30, 30), kGold, "icon-coin");
  Text& money =
      scene::text(b.e, wallet, "ParaText", place(Anchor::Right, kInset - 6 + 30 + 4, 0, 210, 44), "", 30.0f, kGold);
  money.align = TextAlign::Right;
  b.gm.ParaText = refOf(money);
}

// The vehicle view: browsing, play, modify, settings and the plate.
GameObject& buildShowroomPanel(const Build& b) {
  GameObject& panel = scene::area(b.e, b.canvas, "Showroom Panel", fill(0, 0, 0, kHeaderHeight));
  GarageManager& gm = b.gm;

  gm.Oncekibtn = scene::button(b.e, panel, "Oncekibtn", place(Anchor::Left, kInset, 0, 90, 90), "<", kGrey,
                               {scene::call(gm, "OncekiBtn")})
                     .gameObject()
                     .ref();
  gm.Sonrakibtn = scene::button(b.e, panel, "Sonrakibtn", place(Anchor::Right, kInset, 0, 90, 90), ">", kGrey,
                                {scene::call(gm, "SonrakiBtn")})
                      .gameObject()
                      .ref();
  // Play and Modify open screens built later; buildInterface binds them.
  gm.PlayBtn = refOf(scene::button(b.e, panel, "PlayBtn", place(Anchor::BottomRight, kInset, kInset, 220, 80), "Play",
                                   kGreen, {}));
  gm.ModifyBTN = refOf(scene::button(b.e, panel, "ModifyBTN", place(Anchor::BottomLeft, kInset, kInset, 220, 80),
                                     "Modify", kBlue, {}));
  // Walk leaves the showroom on foot; buildInterface binds it.
  scene::button(b.e, panel, "Walk Button", place(Anchor::BottomLeft, kInset, kInset + 80 + 12, 220, 60), "Walk", kGrey,
                {});

  // Graphics quality: one button per engine quality level.
  scene::text(b.e, panel, "Quality Title", place(Anchor::TopLeft, kInset, 20, 320, 30), "Graphics", 22.0f).align =
      TextAlign::Left;
  const auto& levels = b.e.quality().levels();
  for (size_t i = 0; i < levels.size(); ++i) {
    const int level = static_cast<int>(i);
    Button& q = scene::button(b.e, panel, "Quality " + levels[i].name + " Button",
                              place(Anchor::TopLeft, kInset + 110 * static_cast<float>(i), 55, 100, 48), levels[i].name,
                              kGrey, {scene::call(gm, "HangiSetButton", level), scene::call(gm, "SetQuality", level)});
    gm.KaliteText.push_back(refOf(q.gameObject().child(0)->getComponent<Text>()));
  }

  // Menu music: one button per track.
  scene::text(b.e, panel, "Music Title", place(Anchor::TopLeft, kInset, 110, 320, 30), "Music", 22.0f).align =
      TextAlign::Left;
  for (int i = 0; i < kMusicTrackCount; ++i)
    scene::button(b.e, panel, "Music " + std::to_string(i + 1) + " Button",
                  place(Anchor::TopLeft, kInset + 110 * static_cast<float>(i), 145, 100, 48),
                  "Track " + std::to_string(i + 1), kBlue, {scene::call(gm, "HangiSes", i)});

  // The licence plate.
  scene::text(b.e, panel, "Plate Title", place(Anchor::TopRight, kInset, 20, 220, 30), "Licence plate", 22.0f).align =
      TextAlign::Left;
  InputField& plate =
      scene::inputField(b.e, panel, "Plate Input", place(Anchor::TopRight, kInset, 55, 220, 50), "PlaceHolderText",
                        "Type a plate", {scene::callWithValue(b.plates, "PlakaDegistir")});
  b.plates.PlaceHolderText = plate.placeholder;
  return panel;
}

// Modify mode: a hint, the category buttons, the camera views, the parts list
// and the way back. The back button is bound by buildInterface, which knows
// the screen it returns to.
struct ModifyScreen {
  GameObject* help;
  GameObject* panel;
  GameObject* partsPanel;
  GameObject* back;
};

ModifyScreen buildModifyScreen(const Build& b) {
  GarageManager& gm = b.gm;
  ModifyScreen s{};

  // Under the header's middle, between the categories and the parts list.
  s.help = &scene::panel(b.e, b.canvas, "Modify Help Panel", place(Anchor::Top, 0, kHeaderHeight + 12, 360, 46),
                         kPanelColour);
  scene::text(b.e, *s.help, "Hint", fill(12, 0, 12, 0), "Pick a category, then a part. Buy fits it.", 20.0f);
  s.help->setActive(false);

  // The categories and the camera views in a column at the left, the parts
  // list at the right.
  s.panel = &scene::area(b.e, b.canvas, "Modify Panel", fill(0, 0, 0, kHeaderHeight));
  scene::text(b.e, *s.panel, "Categories Title", place(Anchor::TopLeft, kInset, 20, 220, 30), "Parts", 24.0f).align =
      TextAlign::Left;
  for (int c = 0; c < parts::kCategoryCount; ++c) {
    const std::string label(kCategoryLabels[static_cast<size_t>(c)]);
    // Opening a category shows the base box and one box per item.
    scene::button(b.e, *s.panel, label + " Button",
                  place(Anchor::TopLeft, kInset, 58 + 62 * static_cast<float>(c), 220, 54), label, kBlue,
                  {scene::call(gm, "Parcalar", c), scene::call(gm, "KutuAc", *parts::itemCount(c))});
  }

  // Camera views: each turns the showroom camera and, through
  // modifyToggleKapat, switches the other views off and lifts the camera.
  static const std::array<std::pair<const char*, float>, 3> kViews = {
      {{"Side", 90.0f}, {"Front", 180.0f}, {"Rear", 0.0f}}};
  scene::text(b.e, *s.panel, "Views Title", place(Anchor::TopLeft, kInset, 372, 220, 30), "Camera", 22.0f).align =
      TextAlign::Left;
  for (size_t i = 0; i < kViews.size(); ++i) {
    const std::string name = std::string(kViews[i].first) + " View";
    Toggle& t = scene::toggle(
        b.e, *s.panel, name + " Toggle", place(Anchor::TopLeft, kInset, 404 + 52 * static_cast<float>(i), 220, 48), name,
        false,
        {scene::call(b.camera, "SetX", kViews[i].second), scene::call(gm, "modifyToggleKapat", static_cast<int>(i))});
    gm.ModifyToggle.push_back(refOf(t));
  }

  // The parts list: the open category's title and the item boxes.
  s.partsPanel = &scene::panel(b.e, *s.panel, "ParcalarPanel", place(Anchor::TopRight, kInset, 20, 260, 460),
                               kPanelColour);
  gm.PartsText = refOf(scene::text(b.e, *s.partsPanel, "PartsText", rect(10, 410, 240, 40), "", 26.0f));
  GameObject& content = scene::area(b.e, *s.partsPanel, "ParcaContent", rect(10, 10, 240, 390));
  gm.ParcaContent = refOf(content.transform());
  for (int i = 0; i < kItemBoxCount; ++i) {
    const int row = i / 3, column = i % 3;
    Button& box =
        scene::button(b.e, content, indexed("Kutular", i),
                      rect(6 + 80 * static_cast<float>(column), 390 - 130 * static_cast<float>(row + 1) + 5, 72, 120),
                      "", kGrey, {scene::call(gm, "Kutu", i)});
    GameObject& boxObject = box.gameObject();
    // The button's own caption carries the item number under the icon.
    Text& number = *boxObject.child(0)->getComponent<Text>();
    number.text = i == 0 ? "None" : std::to_string(i);
    number.fontSize = 20.0f;
    scene::setRect(*boxObject.child(0), rect(0, 0, 72, 34));
    Image& icon = scene::image(b.e, boxObject, indexed("HedefIconlar", i), rect(6, 44, 60, 60), colors::kWhite,
                               std::string(kCategoryIcons[0]));
    gm.HedefIconlar.push_back(icon.gameObject().ref());
    boxObject.setActive(false);
    gm.Kutular.push_back(boxObject.ref());
  }
  s.partsPanel->setActive(false);

  s.back = &scene::button(b.e, *s.panel, "Modify Back Button", place(Anchor::BottomLeft, kInset, kInset, 160, 70),
                          "Back", kGrey, {})
                .gameObject();
  s.panel->setActive(false);

  gm.ModfiyPaneller = {s.help->ref(), s.panel->ref()};
  gm.ParcalarPanel = s.partsPanel->ref();
  for (std::string_view icon : kCategoryIcons) gm.Iconlar.emplace_back(icon);
  return s;
}

// The level carousel: a tutorial card and one card per mission, scrolled by a
// scrollbar so that the card the carousel selects stands in the middle of the
// screen, whatever its width.
GameObject& buildLevelPanel(const Build& b) {
  GarageManager& gm = b.gm;
  GameObject& panel = scene::dialog(b.e, b.canvas, "Level Panel", fill(), kModalColour);
  // Below the banner's strip.
  scene::text(b.e, panel, "Level Title", place(Anchor::Top, 0, 62, 600, 56), "Choose a mission", 36.0f);

  constexpr float kCardWidth = 200.0f, kCardPitch = 240.0f, kCardHeight = 320.0f, kCaptionHeight = 70.0f;
  constexpr int kCards = kMissionCount + 1;
  // The content hangs from the screen's centre, so that card i is centred on
  // the screen at scroll value i / (cards - 1).
  const scene::Rect contentRect{Vec2{0.5f}, Vec2{0.5f}, Vec2{0.0f, 0.5f}, Vec2{-kCardPitch / 2, 10.0f},
                                Vec2{kCardPitch * kCards, kCardHeight}};
  GameObject& content = scene::area(b.e, panel, "Levels", contentRect);
  swipeMenu& carousel = content.addComponent<swipeMenu>();

  auto card = [&](int index, const std::string& name, const std::string& caption, Color fill,
                  Binding binding) -> GameObject& {
    Button& c = scene::button(
        b.e, content, name,
        rect((kCardPitch - kCardWidth) / 2 + kCardPitch * static_cast<float>(index), 0, kCardWidth, kCardHeight),
        caption, fill, {std::move(binding)});
    // The caption at the top of the card, clear of a lock.
    scene::setRect(*c.gameObject().child(0), place(Anchor::Top, 0, 0, kCardWidth, kCaptionHeight));
    return c.gameObject();
  };
  card(0, "Tutorial Button", "Tutorial", kGreen, scene::call(gm, "TutorialGonder"));
  for (int mission = 0; mission < kMissionCount; ++mission) {
    GameObject& c = card(mission + 1, indexed("Mission", mission) + " Button", indexed("Mission", mission),
                         mission % 2 == 0 ? kRed : rgb(0.62f, 0.1f, 0.1f), scene::call(gm, "Levelci", mission));
    if (mission == 0) continue;
    // Locks cover missions 1..24 until the mission before them is finished;
    // the card's caption stays readable above the lock.
    GameObject& lock = scene::panel(b.e, c, indexed("Levelkilitleri", mission - 1),
                                    rect(0, 0, kCardWidth, kCardHeight - kCaptionHeight), rgb(0.0f, 0.0f, 0.0f, 0.7f));
    scene::image(b.e, lock, "Padlock", rect(60, 90, 80, 80), rgb(0.85f, 0.85f, 0.88f), "icon-padlock");
    scene::text(b.e, lock, "Locked", rect(0, 20, kCardWidth, 40), "Locked", 26.0f);
    gm.Levelkilitleri.push_back(lock.ref());
  }

  Scrollbar& bar = scene::scrollbar(b.e, panel, "Scrollbar", place(Anchor::Bottom, 0, 114, 800, 48));
  carousel.scrollbar = bar.gameObject().ref();
  GameObject& sound = scene::marker(b.e, &panel, "Carousel Sound");
  carousel.AnaSes = refOf(scene::audio(sound, scene::clips::kClick, false, 0.6f));

  ScrollView& view = panel.addComponent<ScrollView>();
  view.content = refOf(content.getComponent<RectTransform>());
  view.scrollbar = refOf(bar);
  view.startPosition = content.getComponent<RectTransform>()->anchoredPosition;
  view.endPosition = view.startPosition - Vec2{kCardPitch * (kCards - 1), 0.0f};

  scene::button(b.e, panel, "Level Back Button", place(Anchor::BottomLeft, kInset, kSafeMargin, 160, 70), "Back", kGrey,
                {scene::setActive(panel, false)});
  panel.setActive(false);
  return panel;
}

// The offer shown when the wallet is short: watch a rewarded ad, or close.
void buildAdPanel(const Build& b) {
  GameObject& panel = scene::dialog(b.e, b.canvas, "ReklamPanel", fill(), rgb(0, 0, 0, 0.6f));
  GameObject& dialog = scene::panel(b.e, panel, "Ad Dialog", place(Anchor::Center, 0, 0, 500, 300), kModalColour);
  scene::text(b.e, dialog, "Ad Title", rect(20, 220, 460, 50), "Not enough money", 32.0f);
  scene::text(b.e, dialog, "Ad Offer", rect(20, 160, 460, 40), "Watch an ad and earn " + b.e.numberFormat().n0(reklamkontrol::kGarageReward) + ".", 24.0f, kGold);
  scene::button(b.e, dialog, "Watch Ad Button", rect(40, 30, 200, 70), "Watch ad", kGreen,
                {scene::call(b.ads, "ShowRewardedAd"), scene::setActive(panel, false)});
  scene::button(b.e, dialog, "Close Ad Button", rect(260, 30, 200, 70), "Close", kGrey,
                {scene::setActive(panel, false)});
  panel.setActive(false);
  b.gm.ReklamPanel = panel.ref();
}

// The loading screen shown while the mission scene loads; its bar starts empty.
void buildLoadPanel(const Build& b) {
  GameObject& panel = scene::dialog(b.e, b.canvas, "LoadPanel", fill(), rgb(0.03f, 0.03f, 0.05f, 1.0f));
  scene::text(b.e, panel, "Loading Title", place(Anchor::Center, 0, 60, 400, 60), "Loading...", 36.0f);
  scene::panel(b.e, panel, "Load Bar Frame", place(Anchor::Center, 0, -20, 608, 38), kGrey);
  Image& bar = scene::image(b.e, panel, "LoadBar", place(Anchor::Center, 0, -20, 600, 30), kGold);
  bar.fillMethod = FillMethod::Horizontal;
  bar.setFillAmount(0.0f);
  panel.setActive(false);
  b.gm.LoadPanel = panel.ref();
  b.gm.LoadBar = refOf(bar);
}

// The price label and the buy button, shared by the vehicle view and modify
// mode, over both screens.
void buildPriceAndBuy(const Build& b) {
  b.gm.AracFiyatText =
      refOf(scene::text(b.e, b.canvas, "AracFiyatText", place(Anchor::Bottom, 0, 120, 300, 40), "", 30.0f, kGold));
  GameObject& buy = scene::button(b.e, b.canvas, "BuyBtn", place(Anchor::Bottom, 0, 40, 200, 70), "Buy", kGreen,
                                  {scene::call(b.gm, "SatinAl")})
                        .gameObject();
  buy.setActive(false);
  b.gm.BuyBtn = buy.ref();
}

// ---- on foot -----------------------------------------------------------------
// The walker, its eye camera and the walk's own canvas, drawn over the
// garage's: the way back at the top left, the keys at the bottom, and for a
// finger the stick at the bottom left, the look area over the right half and
// the run button at the bottom right.

constexpr float kStickPad = 220.0f;
constexpr float kStickKnob = 90.0f;

void buildWalk(Engine& e, WalkMode& walk) {
  GameObject& walker = e.createObject("Walker");
  CharacterControl& character = walker.addComponent<CharacterControl>();
  GameObject& eye = scene::marker(e, &walker, "Walker Eye", {0, character.EyeHeight, 0});
  character.Kamera = refOf(eye.transform());
  walk.Character = refOf(character);

  GameObject& canvas = scene::canvas(e, "Walk Canvas");
  walk.WalkCanvas = canvas.ref();
  GameObject& touch = scene::area(e, canvas, "Walk Touch Controls", fill());
  walk.TouchControls = touch.ref();
  MobileControl& mobile = touch.addComponent<MobileControl>();
  character.Mobile = refOf(mobile);

  // Over the right half of the screen.
  const scene::Rect rightHalf{{0.5f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {0, 0}, {0, 0}};
  GameObject& look = scene::area(e, touch, "Walk Look Area", rightHalf);
  mobile.LookArea = refOf(look.addComponent<TouchPad>());
  scene::text(e, look, "Look Hint", place(Anchor::Top, 0, 90, 360, 34), "Drag here to look around", 22.0f,
              rgb(1, 1, 1, 0.7f));

  Image& pad = scene::image(e, touch, "Walk Stick", place(Anchor::BottomLeft, kInset, kInset, kStickPad, kStickPad),
                            rgb(1, 1, 1, 0.25f), "icon-disc");
  mobile.Stick = refOf(pad.gameObject().addComponent<TouchPad>());
  Image& knob = scene::image(e, pad.gameObject(), "Walk Stick Knob",
                             place(Anchor::Center, 0, 0, kStickKnob, kStickKnob), rgb(1, 1, 1, 0.7f), "icon-disc");
  mobile.Knob = refOf(knob.gameObject().getComponent<RectTransform>());

  GameObject& run = scene::panel(e, touch, "Walk Run Button", place(Anchor::BottomRight, kInset, kInset, 150, 150),
                                 rgb(0.78f, 0.12f, 0.10f, 0.8f));
  scene::text(e, run, "Label", fill(), "Run", 30.0f);
  mobile.RunButton = refOf(run.addComponent<TouchPad>());

  GameObject& keys = scene::panel(e, canvas, "Walk Keys Hint", place(Anchor::Bottom, 0, kInset, 720, 46), kPanelColour);
  scene::text(e, keys, "Hint", fill(12, 0, 12, 0), "W A S D walk   Shift run   Mouse look   Esc back", 22.0f);
  walk.KeysHint = keys.ref();

  scene::button(e, canvas, "Walk Back Button", place(Anchor::TopLeft, kInset, kInset, 160, 70), "Back", kGrey,
                {scene::call(walk, "EndWalk")});
  // The scene opens on the showroom.
  walker.setActive(false);
  canvas.setActive(false);
}

// The whole canvas, back to front, and the buttons that move between screens.
void buildInterface(const Build& b) {
  GarageManager& gm = b.gm;
  // Dragging orbits the camera only while the pointer is over no other widget.
  scene::hoverArea(b.e, b.canvas, "Orbit Area", fill(), scene::call(b.camera, "MouseOverRectTransform", true),
                   scene::call(b.camera, "MouseOverRectTransform", false));
  buildHeader(b);
  GameObject& showroom = buildShowroomPanel(b);
  const ModifyScreen modify = buildModifyScreen(b);
  buildPriceAndBuy(b);
  GameObject& levels = buildLevelPanel(b);
  buildAdPanel(b);
  buildLoadPanel(b);

  // The buttons that move between screens, bound once every screen exists.
  gm.PlayBtn->onClick = {scene::setActive(levels, true)};
  if (GameObject* walk = b.e.findObject("Walk Button"))
    walk->getComponent<Button>()->onClick = {scene::call(*b.walk, "StartWalk")};
  gm.ModifyBTN->onClick = {scene::call(gm, "HangiBuyMode", 1), scene::call(gm, "MekanTextDegis", 1),
                           scene::setActive(*modify.help, true), scene::setActive(*modify.panel, true),
                           scene::setActive(showroom, false)};
  // Back from modify mode: the fitted parts replace the preview, the buy
  // button buys vehicles again and the price label shows the vehicle's.
  modify.back->getComponent<Button>()->onClick = {
      scene::call(gm, "GeriButtonSepetKontrol"),   scene::call(gm, "HangiBuyMode", 0),
      scene::call(gm, "MekanTextDegis", 0),        scene::call(gm, "AracFiyatYazici"),
      scene::setActive(*modify.partsPanel, false), scene::setActive(*modify.help, false),
      scene::setActive(*modify.panel, false),      scene::setActive(showroom, true)};
}

}  // namespace

void buildGarageScene(Engine& e) {
  // The controllers, each on its own object.
  reklamkontrol& ads = e.createObject("reklamkontrol").addComponent<reklamkontrol>();
  e.createObject("GDPRScript").addComponent<GDPRScript>();
  GarageManager& gm = e.createObject("GarageManager").addComponent<GarageManager>();
  PlakaManager& plates = e.createObject("PlakaManager").addComponent<PlakaManager>();

  buildShowroom(e);
  GameObject& turntable = scene::mesh(
      e, nullptr, "Turntable", {MeshShape::Cylinder, {0, 0.05f, 0}, {12.0f, 0.1f, 12.0f}, rgb(0.25f, 0.26f, 0.28f)});
  // Underfoot the disc is an octagon: two squares, one turned by 45 degrees,
  // with their corners on its rim.
  const float side = 12.0f * std::cos(glm::radians(22.5f));
  for (float yaw : {0.0f, 45.0f}) {
    GameObject& step = scene::marker(e, &turntable, "Turntable Step");
    step.transform().setLocalEulerDegrees({0, yaw, 0});
    step.addComponent<BoxCollider>().size = {side, 0.1f, side};
  }
  GameObject& display = scene::marker(e, nullptr, "Showroom Vehicles");
  for (int v = 0; v < parts::kVehicleCount; ++v) gm.Araclar.push_back(buildVehicle(e, display, v, gm, plates).ref());

  // The camera circles a pivot at the height of the vehicles' cabs, kept
  // above the floor and inside the walls.
  GameObject& target = scene::marker(e, nullptr, "Camera Target", {0, 1.4f, 0});
  MenuCamera& camera = e.createObject("Main Camera").addComponent<MenuCamera>();
  camera.target = refOf(target.transform());
  camera.distance = 11.0f;
  camera.distanceMin = 6.0f;
  camera.distanceMax = 15.0f;
  camera.yMinLimit = 2.0f;
  camera.yMaxLimit = 60.0f;

  // Menu music, its tracks and the interface click.
  for (int i = 0; i < kMusicTrackCount; ++i) gm.Sesler.push_back(scene::namedClip(scene::clips::menuTrack(i)));
  AudioSource& music = scene::audio(e.createObject("AnaSes"), "", true, 0.5f);
  music.clip = gm.Sesler[0];
  music.play();
  gm.AnaSes = refOf(music);
  gm.Seskaynagi = refOf(scene::audio(e.createObject("Seskaynagi"), ""));
  gm.GarageSesler = {scene::namedClip(scene::clips::kClick)};

  // On foot: the other engines roll out to bays along the side walls, the
  // walker starts at the hall's front, facing the turntable.
  WalkMode& walk = e.createObject("WalkMode").addComponent<WalkMode>();
  walk.Araclar = gm.Araclar;
  walk.ShowroomCamera = refOf(camera);
  walk.Bays = {{-12.5f, vehicle_model::kGroundDepth, 5.0f},
               {12.5f, vehicle_model::kGroundDepth, 5.0f},
               {-12.5f, vehicle_model::kGroundDepth, -9.0f}};
  walk.StartPosition = {0.0f, 0.0f, -14.0f};
  walk.StartYaw = 0.0f;

  GameObject& garageCanvas = scene::canvas(e);
  walk.GarageCanvas = garageCanvas.ref();
  const Build b{e, gm, plates, camera, ads, garageCanvas, &walk};
  buildInterface(b);
  buildWalk(e, walk);
}

void registerGarageScene(Engine& engine) { engine.registerScene(kGarageSceneIndex, buildGarageScene); }

}  // namespace fc
