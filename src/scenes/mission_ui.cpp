// The mission scene's touch interface: the driving controls (hidden for the
// water phase), the dashboard, map and gauges, the water panel with the
// nozzle controls and the look joystick, and the panels of the finish, an
// empty tank, a fuel station and the pause menu. Every widget calls the
// controller's or the ad controller's named operations.
//
// The canvas follows the window (at least 960 x 720), so each widget hangs
// from the screen edge or centre it belongs to: thumbs' controls from the
// bottom corners, gauges from the top corners, panels from the centre. The
// top centre stays free for the ad banner.
#include <string>
#include <string_view>

#include "ads/reklamkontrol.h"
#include "input/joystick.h"
#include "platform/driving_input.h"
#include "platform/steering_wheel.h"
#include "platform/vehicle.h"
#include "scenes/mission_scene.h"
#include "scenes/control_names.h"
#include "scenes/hud_views.h"
#include "scenes/mission_briefing.h"
#include "scenes/mission_scene_build.h"
#include "scenes/scene_kit.h"
#include "scenes/steering_layout_view.h"

namespace fc::mission_scene {

namespace {

using controls::caption;
using scene::Anchor;
using scene::call;
using scene::fill;
using scene::kSafeMargin;
using scene::place;
using scene::rect;
using scene::rgb;

constexpr float kM = kSafeMargin;

constexpr Color kButton = rgb(0.18f, 0.28f, 0.48f, 0.9f);
constexpr Color kGo = rgb(0.15f, 0.6f, 0.25f, 0.95f);
constexpr Color kStop = rgb(0.7f, 0.15f, 0.12f, 0.95f);
constexpr Color kWater = rgb(0.2f, 0.5f, 0.9f, 0.95f);
constexpr Color kPanel = rgb(0.05f, 0.06f, 0.1f, 0.85f);
constexpr Color kAd = rgb(0.85f, 0.6f, 0.1f, 0.95f);

// A driving control held down: 1 to the driving input's `operation` on
// press, 0 on release.
PointerBindings& control(Engine& e, GameObject& parent, DrivingInput& input, std::string name, scene::Rect r,
                         std::string caption, const std::string& operation) {
  return scene::holdButton(e, parent, std::move(name), r, std::move(caption), kButton, call(input, operation, 1),
                           call(input, operation, 0));
}

// A nozzle button reporting 1 on press and 0 on release to `operation`. The
// four share one caption size, so none looks smaller than the others.
void nozzleButton(Engine& e, GameObject& parent, GameManager& gm, std::string name, scene::Rect r,
                  std::string_view button, const std::string& operation) {
  PointerBindings& b = scene::holdButton(e, parent, std::move(name), r, std::string(caption(button)), kButton,
                                         call(gm, operation, 1), call(gm, operation, 0));
  b.gameObject().child(0)->getComponent<Text>()->fontSize = 19.0f;
}

// ---- driving ----------------------------------------------------------------

// SurusKapat 0: throttle, brake, horn and siren.
GameObject& drivingButtons(Engine& e, GameObject& canvas, GameManager& gm, DrivingInput& input) {
  GameObject& group = scene::area(e, canvas, "SurusKapat 0", place(Anchor::BottomRight, kM, kM, 360, 300));
  // The throttle drives the vehicle and drains the tank while held.
  PointerBindings& gas = scene::holdButton(e, group, "Throttle", rect(240, 0, 120, 190), std::string(caption("Throttle")), kGo,
                                           call(input, "Gas", 1), call(input, "Gas", 0));
  gas.onPointerDown.push_back(call(gm, "BenzinAzalt", true));
  gas.onPointerUp.push_back(call(gm, "BenzinAzalt", false));
  // Pressed while rolling forwards it brakes; standing, it reverses.
  control(e, group, input, "Brake", rect(110, 0, 120, 110), std::string(caption("Brake")), "Brake");
  scene::holdButton(e, group, "Horn", rect(110, 120, 120, 70), std::string(caption("Horn")), kButton,
                    call(gm, "KornaButtonDown"),
                    call(gm, "KornaButtonUp"));
  Toggle& siren = scene::toggle(e, group, "sirenToggle", rect(110, 230, 250, 60), "Siren", false,
                                {call(gm, "SirenAcKapaButton")});
  gm.sirenToggle = refOf(siren);
  return group;
}

// SurusKapat 1: the steering controls of the three layouts (left and right
// buttons, the wheel and the tilt hint); the layout view shows the one in use.
GameObject& steeringPanel(Engine& e, GameObject& canvas, DrivingInput& input) {
  GameObject& group = scene::area(e, canvas, "SurusKapat 1", place(Anchor::BottomLeft, kM, kM, 310, 220));
  GameObject& buttons = scene::area(e, group, "Steering Buttons", rect(0, 0, 310, 140));
  control(e, buttons, input, "Steer Left", rect(0, 0, 140, 140), std::string(caption("SteerLeft")), "SteerLeft");
  control(e, buttons, input, "Steer Right", rect(170, 0, 140, 140), std::string(caption("SteerRight")), "SteerRight");
  GameObject& wheel = scene::panel(e, group, "Steering Wheel", rect(0, 0, 220, 220), rgb(0.2f, 0.2f, 0.22f, 0.9f));
  wheel.getComponent<Image>()->sprite = "icon-disc";
  // A plain disc on screen: its label says how it is used.
  scene::text(e, wheel, "Label", rect(10, 10, 200, 200), "Steering wheel: drag around to steer", 22.0f).wrap = true;
  wheel.setActive(false);
  input.wheel = refOf(wheel.addComponent<SteeringWheel>());
  GameObject& tilt = scene::area(e, group, "Tilt Steering", rect(0, 0, 300, 60));
  scene::text(e, tilt, "Label", fill(), "Tilt the phone to steer", 22.0f);
  tilt.setActive(false);
  auto& view = group.addComponent<SteeringLayoutView>();
  view.buttons = buttons.ref();
  view.wheel = wheel.ref();
  view.tilt = tilt.ref();
  return group;
}

// SurusKapat 2: the menu button, which pauses and opens the pause menu.
GameObject& menuButton(Engine& e, GameObject& canvas, GameManager& gm, GameObject& pauseMenu) {
  GameObject& group = scene::area(e, canvas, "SurusKapat 2", place(Anchor::TopRight, kM, kM, 72, 72));
  scene::button(e, group, "Menu", fill(), "II", kButton,
                {call(gm, "ZamanDur", 0), scene::setActive(pauseMenu, true)});
  return group;
}

// The driving dashboard, which also carries the driving input: it stays in the
// scene through the water phase, so the vehicle's inputs are always fed.
DrivingInput& dashboard(Engine& e, GameObject& canvas, GameManager& gm) {
  GameObject& dash = scene::area(e, canvas, "SurusControlPanel", place(Anchor::Bottom, 0, kM, 180, 76));
  auto& display = dash.addComponent<DashboardDisplay>();
  DrivingInput& input = dash.addComponent<DrivingInput>();
  // The face is shown while the display is on: not in the water phase.
  GameObject& face = scene::panel(e, dash, "Dashboard Face", fill(), kPanel);
  display.readout = refOf(scene::text(e, face, "Speed", fill(), "0 km/h", 30.0f));
  auto& view = dash.addComponent<DashboardView>();
  view.display = refOf(display);
  view.face = face.ref();
  gm.SurusControlPanel = dash.ref();

  // The map below the menu button; the window draws the route and the way
  // to go inside it.
  GameObject& map = scene::panel(e, canvas, "MapCanvasAk", place(Anchor::TopRight, kM, kM + 72 + 12, 220, 170),
                                 rgb(0.1f, 0.15f, 0.1f, 0.8f));
  Image& target = scene::image(e, map, "targeticon", place(Anchor::Center, 0, 0, 30, 30), colors::kRed);
  target.setEnabled(false);
  gm.MapCanvasAk = map.ref();
  gm.targeticon = refOf(target);

  // The fuel gauge starts full in its normal colour on every load.
  Image& fuel = scene::image(e, canvas, "BenzinCircle", place(Anchor::TopLeft, kM, kM, 100, 100), gm.BenzinRenk);
  fuel.fillMethod = FillMethod::Radial360;
  fuel.setFillAmount(1.0f);
  scene::text(e, fuel.gameObject(), "Label", fill(), "FUEL", 20.0f);
  gm.BenzinCircle = refOf(fuel);

  GameObject& countdown = scene::panel(e, canvas, "ParkSayacpanel", place(Anchor::Center, 0, 110, 400, 70), kPanel);
  scene::text(e, countdown, "Label", fill(), "Parking... hold still", 28.0f);
  countdown.setActive(false);
  gm.ParkSayacpanel = countdown.ref();
  return input;
}

// ---- water phase --------------------------------------------------------------

// The look pad turns the nozzle camera. Its rectangle is centred on its pivot,
// as the joystick measures the finger from the pad's centre.
void lookJoystick(Engine& e, GameObject& waterPanel, GameManager& gm) {
  constexpr float kPad = 220.0f;
  GameObject& pad = e.createObject("Joystick", &waterPanel);
  pad.addComponent<RectTransform>().hangFrom(Vec2{0.0f}, Vec2{kM + kPad / 2}, Vec2{kPad});
  // Round, as the knob moves within a circle.
  auto& padFace = pad.addComponent<Image>();
  padFace.color = rgb(1, 1, 1, 0.25f);
  padFace.sprite = "icon-disc";
  // The knob's offset is measured from the pad's centre.
  GameObject& knob = e.createObject("Knob", &pad);
  knob.addComponent<RectTransform>().hangFrom(Vec2{0.5f}, Vec2{0.0f}, Vec2{80.0f});
  auto& knobFace = knob.addComponent<Image>();
  knobFace.color = rgb(1, 1, 1, 0.7f);
  knobFace.sprite = "icon-disc";
  auto& stick = pad.addComponent<Joystick>();
  if (GameObject* rig = gm.FpsKameraKonum.get())
    if (GameObject* camera = rig->child(0)) stick.Kamera = refOf(camera->transform());
}

void waterPanel(Engine& e, GameObject& canvas, GameManager& gm) {
  GameObject& panel = scene::area(e, canvas, "SuPanel", fill());
  gm.SuPanel = panel.ref();
  PointerBindings& water =
      scene::holdButton(e, panel, "Water", place(Anchor::BottomRight, kM, kM, 170, 170), std::string(caption("Water")),
                        kWater, call(gm, "WaterButtonDown"), call(gm, "WaterButtonUp"));
  GameObject& nozzle = scene::area(e, panel, "Nozzle Buttons", place(Anchor::BottomRight, kM + 170 + 24, kM, 230, 230));
  nozzleButton(e, nozzle, gm, "Nozzle Up", rect(80, 160, 70, 70), "NozzleUp", "VerticalUpButton");
  nozzleButton(e, nozzle, gm, "Nozzle Down", rect(80, 0, 70, 70), "NozzleDown", "VerticalDownButton");
  nozzleButton(e, nozzle, gm, "Nozzle Right", rect(160, 80, 70, 70), "NozzleRight", "HroizantalRighButton");
  nozzleButton(e, nozzle, gm, "Nozzle Left", rect(0, 80, 70, 70), "NozzleLeft", "HroizantalLeftButton");
  lookJoystick(e, panel, gm);

  // Where the rescue button appears once the basket reaches a cat: until
  // then a greyed stand-in, so the player knows there is one.
  const scene::Rect rescueRect = place(Anchor::BottomRight, kM, kM + 170 + 16, 170, 70);
  GameObject& waiting = scene::panel(e, panel, "Rescue Waiting", rescueRect, rgb(0.3f, 0.32f, 0.36f, 0.75f));
  scene::text(e, waiting, "Label", fill(), std::string(caption("Rescue")), 28.0f, rgb(0.75f, 0.75f, 0.78f));
  waiting.setActive(false);
  Button& rescue =
      scene::button(e, panel, "KurtarmaBtn", rescueRect, std::string(caption("Rescue")), kGo, {call(gm, "Kurtar")});
  rescue.gameObject().setActive(false);
  gm.KurtarmaBtn = rescue.gameObject().ref();

  // The objective counter and the fire gauge, below the banner's strip at the
  // top centre: a flame (or a cat), "Fire 1/2", and the bar that fills with
  // each hit on a fire.
  GameObject& gauge = scene::panel(e, panel, "Fire Gauge", place(Anchor::Top, 0, 62, 380, 44), kPanel);
  auto& counter = gauge.addComponent<ObjectiveCounter>();
  counter.widthWithBar = 380.0f;
  counter.flameIcon = scene::image(e, gauge, "Flame", rect(8, 6, 32, 32), rgb(1.0f, 0.55f, 0.1f), "icon-flame")
                          .gameObject()
                          .ref();
  counter.catIcon =
      scene::image(e, gauge, "Cat", rect(40, 6, 32, 32), rgb(1.0f, 0.7f, 0.3f), "icon-cat").gameObject().ref();
  Text& count = scene::text(e, gauge, "Objectives", rect(74, 0, 122, 44), "", 24.0f);
  count.align = TextAlign::Left;
  counter.label = refOf(count);
  GameObject& bar = scene::panel(e, gauge, "Hit Bar", rect(196, 10, 176, 24), rgb(0.2f, 0.2f, 0.24f, 1.0f));
  Image& fire = scene::image(e, bar, "Atesinfo", fill(2, 2, 2, 2), rgb(1.0f, 0.45f, 0.05f));
  fire.fillMethod = FillMethod::Horizontal;
  fire.setFillAmount(0.0f);
  gm.Atesinfo = refOf(fire);
  counter.hitBar = bar.ref();

  // Platform controls: the basket on the rig (made with the rig) and this
  // hint, which says which way the basket has to go and with what. It sits
  // low on the left, above the look pad: the cats wait high up in the middle
  // of the view, where a hint at the top would cover them.
  GameObject& hintPanel =
      scene::panel(e, panel, "PlatformKontrol 1", place(Anchor::BottomLeft, 16, 256, 420, 64), rgb(0.05f, 0.06f, 0.1f, 0.6f));
  Text& hint = scene::text(e, hintPanel, "Hint", fill(), "Move the basket to the cat, then press RESCUE", 22.0f);
  hintPanel.setActive(false);
  gm.PlatformKontrol.push_back(hintPanel.ref());

  auto& guide = panel.addComponent<RescueGuide>();
  guide.gameManager = refOf(gm);
  guide.waterButton = water.gameObject().ref();
  guide.rescueHint = waiting.ref();
  guide.basketHint = refOf(hint);
  if (GameObject* platform = gm.PlatformKontrol.front().get())
    for (GameObject* c : platform->children())
      if (c->name() == "Rescue Point") guide.basket = c->ref();
}

// ---- panels -----------------------------------------------------------------------

// "Mission complete", the payout counting up and the wallet, the rewarded
// ad that doubles the payout, and Restart, Garage and Next in a row.
void finishPanel(Engine& e, GameObject& canvas, GameManager& gm, reklamkontrol& ads) {
  GameObject& panel = scene::dialog(e, canvas, "FinishPanel", place(Anchor::Center, 0, -10, 600, 420), kPanel);
  scene::text(e, panel, "Title", rect(0, 350, 600, 56), "Mission complete", 38.0f);
  constexpr Color kCaption = rgb(0.7f, 0.72f, 0.78f);
  scene::text(e, panel, "Payout Caption", rect(110, 284, 180, 52), "Payout", 24.0f, kCaption).align = TextAlign::Left;
  Text& payout = scene::text(e, panel, "FParaText", rect(290, 280, 200, 60), "", 40.0f, rgb(0.3f, 1.0f, 0.4f));
  payout.align = TextAlign::Right;
  gm.FParaText = refOf(payout);
  scene::text(e, panel, "Wallet Caption", rect(110, 228, 180, 44), "Wallet", 24.0f, kCaption).align = TextAlign::Left;
  Text& wallet = scene::text(e, panel, "TParatext", rect(290, 228, 200, 44), "", 28.0f);
  wallet.align = TextAlign::Right;
  gm.TParatext = refOf(wallet);
  scene::button(e, panel, "Double Reward", rect(110, 130, 380, 64), "Watch ad: double reward", kAd,
                {call(ads, "ShowRewardedAd")});

  GameObject& row = scene::area(e, panel, "Finish Buttons", rect(0, 24, 600, 80));
  // The restart reloads the scene a second later; the panel goes at once.
  Button& restart = scene::button(e, row, "Restart Mission", rect(24, 0, 176, 80), "Restart", kButton,
                                  {call(gm, "ResetGonder"), scene::setActive(panel, false)});
  Button& garage = scene::button(e, row, "Garage", rect(212, 0, 176, 80), "Garage", kButton, {call(gm, "SahneGonder", 0)});
  Button& next = scene::button(e, row, "NextBtn", rect(400, 0, 176, 80), "Next mission", kGo,
                               {call(gm, "NextLevel"), scene::setActive(panel, false)});
  gm.NextBtn = next.gameObject().ref();
  auto& buttons = row.addComponent<FinishButtons>();
  buttons.restart = restart.gameObject().ref();
  buttons.garage = garage.gameObject().ref();
  buttons.next = next.gameObject().ref();
  panel.setActive(false);
  gm.FinishPanel = panel.ref();
}

void outOfFuelPanel(Engine& e, GameObject& canvas, GameManager& gm, reklamkontrol& ads) {
  GameObject& panel = scene::dialog(e, canvas, "BenzinOverPanel", place(Anchor::Center, 0, 0, 500, 300), kPanel);
  scene::text(e, panel, "Title", rect(0, 220, 500, 60), "OUT OF FUEL", 36.0f);
  scene::button(e, panel, "Watch Ad", rect(50, 120, 400, 70), "Watch ad to refuel", kAd, {call(ads, "ShowRewardedAd")});
  scene::button(e, panel, "Resume", rect(150, 30, 200, 70), "Resume", kButton,
                {call(gm, "ZamanDur", 1), scene::setActive(panel, false)});
  panel.setActive(false);
  gm.BenzinOverPanel = panel.ref();
}

void stationPanels(Engine& e, GameObject& canvas, GameManager& gm, reklamkontrol& ads) {
  // Under the fuel gauge it fills.
  GameObject& money = scene::panel(e, canvas, "ParaPanel", place(Anchor::TopLeft, kM, kM + 100 + 12, 220, 90), kPanel);
  gm.ParaText = refOf(scene::text(e, money, "ParaText", rect(0, 45, 220, 45), "", 30.0f));
  gm.GiderText = refOf(scene::text(e, money, "GiderText", rect(0, 0, 220, 45), "", 28.0f, rgb(1.0f, 0.4f, 0.3f)));
  money.setActive(false);
  gm.ParaPanel = money.ref();

  GameObject& offer = scene::dialog(e, canvas, "ReklamPanel", place(Anchor::Center, 0, 0, 500, 300), kPanel);
  scene::text(e, offer, "Title", rect(0, 220, 500, 60), "NO MONEY FOR FUEL", 32.0f);
  scene::button(e, offer, "Watch Ad", rect(50, 120, 400, 70), "Watch ad for a full tank", kAd,
                {call(ads, "ShowRewardedAd")});
  scene::button(e, offer, "Close", rect(150, 30, 200, 70), "Close", kButton,
                {call(gm, "ZamanDur", 1), scene::setActive(offer, false)});
  offer.setActive(false);
  gm.ReklamPanel = offer.ref();
}

// The pause menu: resume, restart (which needs time running to reload), the
// garage, and the choice of steering layout. It stands right of the middle:
// on the desktop the window's own settings panel opens at the left edge
// beside it, and the two fit side by side on the narrowest canvas.
GameObject& pauseMenu(Engine& e, GameObject& canvas, GameManager& gm) {
  GameObject& menu = scene::dialog(e, canvas, "Pause Menu", place(Anchor::Center, 170, 0, 500, 500), kPanel);
  scene::text(e, menu, "Title", rect(0, 430, 500, 60), "PAUSED", 36.0f);
  scene::button(e, menu, "Resume", rect(100, 340, 300, 70), "Resume", kGo,
                {call(gm, "ZamanDur", 1), scene::setActive(menu, false)});
  scene::button(e, menu, "Restart", rect(100, 255, 300, 70), "Restart", kButton,
                {call(gm, "ResetGonder"), call(gm, "ZamanDur", 1), scene::setActive(menu, false)});
  scene::button(e, menu, "Garage", rect(100, 170, 300, 70), "Garage", kButton, {call(gm, "SahneGonder", 0)});
  scene::text(e, menu, "Controls", rect(0, 110, 500, 40), "Steering", 24.0f);
  scene::button(e, menu, "Buttons Layout", rect(20, 30, 145, 70), "Buttons", kButton, {call(gm, "KontrolcuSec", 0)});
  scene::button(e, menu, "Wheel Layout", rect(178, 30, 145, 70), "Wheel", kButton, {call(gm, "KontrolcuSec", 1)});
  scene::button(e, menu, "Tilt Layout", rect(335, 30, 145, 70), "Tilt", kButton, {call(gm, "KontrolcuSec", 2)});
  menu.setActive(false);
  return menu;
}

// Below the top centre, where the banner and the way to go are shown, and
// above the driving controls.
void tutorialPanel(Engine& e, GameObject& canvas, GameManager& gm) {
  GameObject& panel = scene::dialog(e, canvas, "TutoPanel", place(Anchor::Top, 0, 196, 480, 200), kPanel);
  Text& body = scene::text(e, panel, "Text", rect(16, 68, 448, 124),
                           "Follow the arrow to the fire. Park inside the marked bay until it turns green, "
                           "then aim with the left pad and hold WATER. Four hits put a fire out.",
                           22.0f);
  body.wrap = true;
  body.gameObject().addComponent<ControlHintText>().hint = ControlHintText::Hint::Tutorial;
  scene::button(e, panel, "OK", rect(150, 12, 180, 50), "OK", kGo, {scene::setActive(panel, false)});
  panel.setActive(false);
  gm.TutoPanel = panel.ref();
}

// The briefing at the start of each mission, where the tutorial's panel
// stands (the two are never shown together).
void briefingPanel(Engine& e, GameObject& canvas, GameManager& gm) {
  GameObject& panel = scene::dialog(e, canvas, "Briefing", place(Anchor::Top, 0, 196, 480, 200), kPanel);
  auto& briefing = e.createObject("Mission Briefing").addComponent<MissionBriefing>();
  briefing.gameManager = refOf(gm);
  briefing.panel = panel.ref();
  briefing.title = refOf(scene::text(e, panel, "Briefing Title", rect(16, 150, 448, 42), "", 32.0f));
  briefing.task =
      refOf(scene::text(e, panel, "Briefing Task", rect(16, 112, 448, 36), "", 26.0f, rgb(1.0f, 0.82f, 0.2f)));
  briefing.details = refOf(scene::text(e, panel, "Briefing Details", rect(16, 78, 448, 32), "", 21.0f));
  scene::button(e, panel, "Briefing Go", rect(16, 12, 150, 56), "Go", kGo, {scene::setActive(panel, false)});
  Text& hint = scene::text(e, panel, "Briefing Hint", rect(176, 12, 288, 56), "", 20.0f, rgb(0.75f, 0.77f, 0.82f));
  hint.align = TextAlign::Left;
  briefing.goHint = refOf(hint);
  panel.setActive(false);
}

}  // namespace

void buildInterface(Build& b) {
  Engine& e = b.engine;
  GameManager& gm = b.gm;
  GameObject& canvas = scene::canvas(e);

  DrivingInput& input = dashboard(e, canvas, gm);
  waterPanel(e, canvas, gm);
  GameObject& driving = drivingButtons(e, canvas, gm, input);
  GameObject& steering = steeringPanel(e, canvas, input);
  // Later is on top: the panels of a mission's moments, then the pause menu
  // over all of them.
  tutorialPanel(e, canvas, gm);
  briefingPanel(e, canvas, gm);
  finishPanel(e, canvas, gm, b.ads);
  outOfFuelPanel(e, canvas, gm, b.ads);
  stationPanels(e, canvas, gm, b.ads);
  GameObject& pause = pauseMenu(e, canvas, gm);
  GameObject& menu = menuButton(e, canvas, gm, pause);
  gm.SurusKapat = {driving.ref(), steering.ref(), menu.ref()};
}

}  // namespace fc::mission_scene
