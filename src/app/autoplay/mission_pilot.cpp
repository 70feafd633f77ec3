/*
 * Plays one mission from arrival to payout as a state machine stepped once a frame by
 * beforeFrame(). Fuel and a stopped clock are dealt with first; then the current phase acts
 * through the hands and decides when the next begins: drive to the bay, park, put out the fires,
 * rescue the cats, check the payout. A missed parking goes back to driving on a short new path.
 * Game objects are looked up anew when needed, because a click can load another scene. waitFor_ is
 * shared: it holds the aim's error in degrees during the water phase and seconds waited at the
 * finish.
 */
#include "app/autoplay/mission_pilot.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "app/autoplay/aim_solution.h"
#include "input/joystick.h"
#include "mission/game_manager.h"
#include "objects/platform_kurtar.h"
#include "objects/yangin_manager.h"
#include "platform/navigation.h"
#include "platform/physics.h"
#include "platform/vehicle_driver.h"
#include "platform/widgets.h"

namespace fc::autoplay {
namespace {

constexpr float kDegrees = 180.0f / 3.14159265f;
// The cannon's push on a ball, for one physics step.
constexpr float kThrowForce = 1000.0f;
// The nozzle tip's balls appear this far above it.
constexpr float kBallRise = 1.0f;

Vec2 ground(Vec3 p) { return {p.x, p.z}; }

// Brings an angle into -180..180 so that turning takes the short way: wanted 170 from -170 is 340,
// which becomes -20.
float wrapDegrees(float d) {
  while (d > 180.0f) d -= 360.0f;
  while (d < -180.0f) d += 360.0f;
  return d;
}

// A fire burns while it has had too few hits and its box is enabled; one without a box counts as
// out.
bool burning(const YanginManager& fire) {
  const auto* volume = fire.gameObject().getComponent<BoxCollider>();
  return fire.SuSayac < YanginManager::kHitsToPutOut && volume && volume->enabled();
}

}  // namespace

MissionPilot::MissionPilot(Engine& engine, PlayerHands& hands, int mission, int expectedPayout,
                           MissionPilotSettings settings)
    : engine_(engine), hands_(hands), mission_(mission), expectedPayout_(expectedPayout), settings_(settings) {}

GameManager* MissionPilot::manager() const { return engine_.findObjectOfType<GameManager>(); }

GameObject* MissionPilot::vehicle() const {
  // The first active vehicle in the manager's list is taken as the one being driven.
  if (GameManager* gm = manager())
    for (const ObjectRef& v : gm->Araclar)
      if (GameObject* o = v.get(); o && o->activeInHierarchy()) return o;
  return nullptr;
}

GameObject* MissionPilot::missionRoot() const {
  GameManager* gm = manager();
  // An index outside the mission list gives null, which findUnder() accepts as a root and answers
  // with null.
  if (!gm || mission_ < 0 || mission_ >= static_cast<int>(gm->Gorevler.size())) return nullptr;
  return gm->Gorevler[static_cast<size_t>(mission_)].get();
}

// Searches depth first and gives the first match. It does not ask whether the object is active, so
// callers check that where it matters.
GameObject* MissionPilot::findUnder(GameObject* root, const std::string& name) const {
  if (!root) return nullptr;
  for (GameObject* c : root->children()) {
    if (c->name() == name) return c;
    if (GameObject* found = findUnder(c, name)) return found;
  }
  return nullptr;
}

VehiclePose MissionPilot::pose() const {
  VehiclePose p;
  if (GameObject* v = vehicle()) {
    p.position = ground(v->transform().position());
    const Vec3 f = v->transform().forward();
    const Vec2 flat{f.x, f.z};
    // A vehicle pointing almost straight up or down has no usable heading on the ground, and
    // normalizing it would divide by nearly zero; +z stands in.
    p.forward = glm::length(flat) > 1e-4f ? glm::normalize(flat) : Vec2{0.0f, 1.0f};
    if (const auto* driver = v->getComponent<VehicleDriver>()) p.speed = driver->forwardSpeed();
  }
  return p;
}

void MissionPilot::beforeFrame() {
  GameManager* gm = manager();
  if (!gm || engine_.activeSceneIndex() != 1) return;
  ++framesInScene_;
  // While this returns true no phase runs, so their timers do not count the time spent at the fuel
  // panel or in the pause.
  if (refuel(*gm)) return;
  switch (phase_) {
    case MissionPhase::Arriving: arrive(*gm); break;
    case MissionPhase::Driving: drive(); break;
    case MissionPhase::Parking: park(); break;
    case MissionPhase::Water: water(*gm); break;
    case MissionPhase::Rescue: rescue(*gm); break;
    case MissionPhase::Finishing: finish(*gm); break;
    case MissionPhase::Finished: break;
  }
  // A click may have loaded the garage, controller and all.
  gm = manager();
  if (!gm || phase_ == MissionPhase::Finished || engine_.activeSceneIndex() != 1) return;
  // The last objective finishes the mission, whatever the pilot meant to do next.
  if (phase_ != MissionPhase::Finishing && gm->FinishPanel && gm->FinishPanel->activeInHierarchy()) {
    hands_.releaseAll();
    // The water phase leaves an angle in here, and finish() counts its seconds up from this value.
    waitFor_ = 0.0f;
    phase_ = MissionPhase::Finishing;
    return;
  }
  // The parking bay hands over to the water phase on its own clock.
  const bool waterPhase = gm->SuPanel && gm->SuPanel->activeInHierarchy();
  if (waterPhase && (phase_ == MissionPhase::Driving || phase_ == MissionPhase::Parking)) {
    // The pedals are let go because the water phase never sets them itself.
    hands_.setDriving(0.0f, 0.0f);
    phase_ = MissionPhase::Water;
  }
}

// ---- driving ---------------------------------------------------------------------

void MissionPilot::arrive(GameManager& gm) {
  // The count is raised before this call, so the first two frames pass idle.
  if (framesInScene_ < 3) return;
  // The tutorial's hint is read and put away.
  if (GameObject* tuto = gm.TutoPanel.get(); tuto && tuto->activeInHierarchy()) {
    // Nothing is remembered about the click: if it fails, the hint is still up next frame and is
    // clicked again.
    if (GameObject* ok = findUnder(tuto, "OK")) hands_.click(*ok);
    return;
  }
  GameObject* root = missionRoot();
  GameObject* rear = findUnder(root, "ArkaPark");
  GameObject* front = findUnder(root, "OnPark");
  const RouteGuidance* guidance = engine_.findObjectOfType<RouteGuidance>();
  // Markers, route and vehicle must all be there before planning; until then each frame tries
  // again.
  if (!rear || !front || !guidance || !guidance->hasRoute() || !vehicle()) return;
  const Vec2 r = ground(rear->transform().position());
  const Vec2 f = ground(front->transform().position());
  bay_.centre = (r + f) * 0.5f;
  // Points from the rear marker to the front one. The two must lie apart, since a zero vector
  // cannot be normalized.
  bay_.axis = glm::normalize(f - r);
  planRoute();
  phase_ = MissionPhase::Driving;
}

void MissionPilot::planRoute() {
  const RouteGuidance* guidance = engine_.findObjectOfType<RouteGuidance>();
  if (!guidance) return;
  // Remembers which route this plan was made from; drive() plans again when the guidance's count
  // differs.
  replans_ = guidance->route().replans;
  const PathFollowerSettings s = followerSettings();
  // A longer vehicle needs a longer straight run to line up in the bay.
  ApproachSettings approach;
  // A wheelbase of 5.1 m adds 3 m to the straight run; 3.6 m or less adds nothing.
  approach.straightIn += 2.0f * std::max(s.wheelbase - 3.6f, 0.0f);
  // Keeps the direction of parking along with the points, as park() measures its position by it.
  approach_ = approachPath(guidance->remainingRoute(), bay_, approach);
  follower_ = std::make_unique<PathFollower>(approach_.points, s);
}

PathFollowerSettings MissionPilot::followerSettings() const {
  PathFollowerSettings s;
  if (GameObject* v = vehicle())
    if (const auto* driver = v->getComponent<VehicleDriver>()) {
      // Mount 0 must lie ahead of mount 2 for the wheelbase to come out positive.
      s.wheelbase = driver->setup.wheelMounts[0].z - driver->setup.wheelMounts[2].z;
      s.maxSteerDegrees = driver->setup.maxSteerDegrees;
    }
  return s;
}

void MissionPilot::drive() {
  const RouteGuidance* guidance = engine_.findObjectOfType<RouteGuidance>();
  // A new plan replaces the follower, which would otherwise go on along the old route.
  if (guidance && guidance->hasRoute() && guidance->route().replans != replans_) planRoute();
  if (!follower_) return;
  const float dt = engine_.time().deltaTime;
  const VehiclePose p = pose();
  if (reverseFor_ > 0.0f) {
    // Backing out of whatever the vehicle ran into, wheels turned the other way.
    reverseFor_ -= dt;
    // Backing with opposite lock swings the nose the way the vehicle was trying to turn. The
    // follower and the stuck timer rest meanwhile.
    hands_.setDriving(-0.7f, -lastSteering_);
    return;
  }
  const DriveAxes axes = follower_->update(p);
  hands_.setDriving(axes.vertical, axes.horizontal);
  lastSteering_ = axes.horizontal;

  const float toStop = follower_->distanceToStop();
  // Both conditions are needed: a vehicle still moving fast near the stop stays with the follower
  // until it has slowed.
  if (toStop < 2.0f && std::abs(p.speed) < 1.0f) {
    parkingFor_ = 0.0f;
    phase_ = MissionPhase::Parking;
    return;
  }
  // Only an unbroken stand well short of the stop counts as stuck; any movement starts the timer
  // again. A stopped clock adds nothing.
  if (std::abs(p.speed) < 0.3f && toStop > 3.0f && dt > 0.0f) {
    stuckFor_ += dt;
    if (stuckFor_ > settings_.stuckSeconds) {
      stuckFor_ = 0.0f;
      reverseFor_ = 2.5f;
    }
  } else {
    stuckFor_ = 0.0f;
  }
}

void MissionPilot::park() {
  const VehiclePose p = pose();
  const Vec2 a = approach_.parkingDirection;
  // Positive past the centre in the direction of parking; the next value is positive to the right
  // of it. Facing +z, a vehicle 1 m toward +x has 0 along and 1 across.
  const float along = glm::dot(p.position - bay_.centre, a);
  const float across = glm::dot(p.position - bay_.centre, Vec2{a.y, -a.x});
  GameManager* gm = manager();
  const bool counting = gm && gm->ParkSayacpanel && gm->ParkSayacpanel->activeInHierarchy();
  parkingFor_ += engine_.time().deltaTime;
  // Once the game's parking countdown shows, the attempt is not given up, however far off or slow
  // it is.
  if (!counting && (std::abs(across) > 1.2f || parkingFor_ > 8.0f)) {
    // Not in the marking: back out along the bay and come in again straight.
    parkingFor_ = 0.0f;
    reverseFor_ = 3.0f;
    // At 1 m to the right this stores -0.5, which drive() negates while backing; wheels at +0.5 in
    // reverse swing the nose left, toward the bay's line.
    lastSteering_ = std::clamp(-across / 2.0f, -1.0f, 1.0f);
    follower_ = std::make_unique<PathFollower>(
        std::vector<Vec2>{p.position - a * 8.0f, bay_.centre - a * 4.0f, bay_.centre}, followerSettings());
    phase_ = MissionPhase::Driving;
    return;
  }
  // The wanted speed leads back to the centre and shrinks near it: 1 m past asks for -0.5 m/s, and
  // 3 m short is capped at 1 m/s.
  const float wanted = std::abs(along) < settings_.parkTolerance ? 0.0f : std::clamp(-0.5f * along, -1.0f, 1.0f);
  // Keep the wheels pointing along the bay while creeping.
  const float heading = turnDegrees(p.forward, a);
  // Full lock from 20 degrees off. In reverse the same lock turns the nose the other way, hence
  // the change of sign.
  const float steer = std::clamp(heading / 20.0f, -1.0f, 1.0f) * (p.speed >= 0.0f ? 1.0f : -1.0f);
  hands_.setDriving(pedalFor(wanted, p.speed, 0.5f), std::abs(p.speed) > 0.2f ? steer : 0.0f);
}

// ---- water phase -----------------------------------------------------------------

void MissionPilot::nozzleButtons(bool up, bool down, bool right, bool left) {
  GameManager* gm = manager();
  if (!gm) return;
  GameObject* panel = gm->SuPanel.get();
  const std::pair<const char*, bool> buttons[] = {
      {"Nozzle Up", up}, {"Nozzle Down", down}, {"Nozzle Right", right}, {"Nozzle Left", left}};
  // All four are set on every call, so a direction passed as false is let go.
  for (const auto& [name, held] : buttons)
    if (GameObject* b = findUnder(panel, name)) hands_.hold(*b, held);
}

// Solves the throw that would hit the target, compares it with where the spray points now and
// turns the difference into a finger offset on the stick. Called every frame, it closes in step by
// step; `aimed` stays false when something it needs is missing.
void MissionPilot::aimAt(GameManager& gm, Vec3 target, bool& aimed) {
  aimed = false;
  auto* stick = engine_.findObjectOfType<Joystick>();
  GameObject* tip = gm.HortumUcuSuNoktasi.get();
  GameObject* spray = gm.WaterPS.get();
  GameObject* ball = gm.SuTopu.get();
  if (!stick || !tip || !spray || !ball) return;
  GameObject& pad = stick->gameObject();
  // The finger stays down on the pad between frames; the offset set below is what turns the
  // nozzle.
  hands_.press(pad);

  BallFlight flight;
  const auto* body = ball->getComponent<Rigidbody>();
  flight.step = engine_.time().fixedDeltaTime;
  flight.speed = launchSpeed(kThrowForce, body ? body->mass : 1.0f, flight.step);
  const Vec3 from = tip->transform().position() + Vec3{0.0f, kBallRise, 0.0f};
  const std::optional<AimSolution> solution = solveAim(from, target, flight);
  // With no throw that reaches, the nozzle still turns toward the target and rises to 45 degrees.
  // Yaw is measured from +z, so a target toward +x is at 90.
  const float wantedYaw = solution ? solution->yawDegrees : std::atan2(target.x - from.x, target.z - from.z) * kDegrees;
  const float wantedPitchRaw = solution ? solution->pitchDegrees : 45.0f;
  // The nozzle never looks below level: a target under the level throw is
  // reached by lowering the rig.
  const float wantedPitch = std::max(wantedPitchRaw, 0.0f);
  const GameObject* rig = gm.FpsKameraKonum.get();
  // The rig goes down only for a clearly downward throw, and no further than this height.
  const bool lower = wantedPitchRaw < -1.0f && rig && rig->transform().position().y > 2.1f;
  nozzleButtons(false, lower, false, false);

  const Vec3 f = spray->transform().forward();
  const float yaw = std::atan2(f.x, f.z) * kDegrees;
  // Rounding can leave the component just past 1, where asin would give no number.
  const float pitch = std::asin(std::clamp(f.y, -1.0f, 1.0f)) * kDegrees;
  const float yawError = wrapDegrees(wantedYaw - yaw);
  const float pitchError = wantedPitch - pitch;

  // Zero while the game's clock stands; the offset then stays zero, which also avoids dividing by
  // it.
  const float dt = static_cast<float>(engine_.settings().frameTime) * engine_.time().timeScale;
  Vec2 offset{0.0f};
  if (dt > 0.0f && stick->mouseSensitivity > 0.0f) {
    const float perPixel = stick->mouseSensitivity * dt;  // degrees turned this frame per pixel
    const float reach = settings_.maxFingerOffset;
    // With a gain of 1, an error of 3 degrees at 0.5 degrees per pixel asks for 6 pixels. Larger
    // errors stop at the reach and take several frames.
    offset.x = std::clamp(settings_.aimGain * yawError / perPixel, -reach, reach);
    offset.y = std::clamp(settings_.aimGain * pitchError / perPixel, -reach, reach);
  }
  hands_.moveTo(pad, offset);
  const float error = std::max(std::abs(yawError), std::abs(pitchError));
  // Spraying does not start while the rig is being lowered, as the nozzle is still moving.
  aimed = error < settings_.aimTolerance && !lower;
  waitFor_ = error;  // how far off the aim is, for the status line
}

void MissionPilot::water(GameManager& gm) {
  GameObject* waterButton = findUnder(gm.SuPanel.get(), "Water");
  YanginManager* fire = nullptr;
  for (YanginManager* f : engine_.findObjectsOfType<YanginManager>())
    if (burning(*f)) {
      fire = f;
      break;
    }
  if (!fire) {
    // Everything is let go before the rescue, which uses the same nozzle buttons to move the
    // basket.
    if (waterButton) hands_.release(*waterButton);
    if (auto* stick = engine_.findObjectOfType<Joystick>()) hands_.release(stick->gameObject());
    nozzleButtons(false, false, false, false);
    phase_ = MissionPhase::Rescue;
    return;
  }
  target_ = fire->gameObject().name();
  bool aimed = false;
  aimAt(gm, fire->gameObject().transform().position(), aimed);
  if (!waterButton) return;
  // Two limits keep the button from flickering: it goes down within the tight one and comes up
  // beyond the wide one. In between it stays as it was.
  if (aimed) hands_.press(*waterButton);
  else if (waitFor_ > settings_.aimReleaseTolerance) hands_.release(*waterButton);
}

void MissionPilot::rescue(GameManager& gm) {
  GameObject* cat = nullptr;
  // Only direct children of the mission's root are searched. Cats already counted are skipped,
  // because one may stay active for a while after the press.
  if (GameObject* root = missionRoot())
    for (GameObject* c : root->children())
      if (c->tag() == "cat" && c->activeInHierarchy() &&
          std::find(rescued_.begin(), rescued_.end(), c->ref()) == rescued_.end()) {
        cat = c;
        break;
      }
  if (!cat) {
    nozzleButtons(false, false, false, false);
    waitFor_ = 0.0f;
    phase_ = MissionPhase::Finishing;
    return;
  }
  target_ = cat->name();
  GameObject* button = gm.KurtarmaBtn.get();
  if (button && button->activeInHierarchy()) {
    // The basket stops before the press. A failed click leaves the cat unlisted, so it is tried
    // again next frame.
    nozzleButtons(false, false, false, false);
    // The press counts the rescue; the basket takes the cat away at its next
    // step, unless the finish puts the basket away first.
    if (hands_.click(*button)) rescued_.push_back(cat->ref());
    return;
  }
  auto* platform = engine_.findObjectOfType<PlatformKurtar>();
  GameObject* rig = gm.FpsKameraKonum.get();
  if (!platform || !rig) return;
  const Vec3 gap = cat->transform().position() - platform->gameObject().transform().position();
  // Sideways is measured along the rig's own right, since that is how the left and right buttons
  // are judged; height uses the world's y. The forward part is kept for status() alone.
  const float side = glm::dot(gap, rig->transform().right());
  gap_ = Vec3{side, gap.y, glm::dot(gap, rig->transform().forward())};
  const float tol = settings_.basketTolerance;
  // Both axes move at once: with a tolerance of 0.2, a gap of 0.5 up and -0.4 sideways holds Up
  // and Left.
  nozzleButtons(gap.y > tol, gap.y < -tol, side > tol, side < -tol);
}

// ---- finish ------------------------------------------------------------------------

void MissionPilot::finish(GameManager& gm) {
  GameObject* panel = gm.FinishPanel.get();
  if (!panel || !panel->activeInHierarchy() || !gm.FParaText) return;
  // Written with the engine's own number format, so that digit grouping cannot make an equal
  // amount differ.
  const std::string shown = engine_.numberFormat().n0(expectedPayout_);
  const std::string text = gm.FParaText->text;
  if (text == "+ " + shown) {
    payout_ = shown;
    // The click may load the garage and take the panel with it, so only the pilot's own state and
    // the hands are used after it.
    if (GameObject* garage = findUnder(panel, "Garage")) hands_.click(*garage);
    hands_.releaseAll();
    phase_ = MissionPhase::Finished;
    return;
  }
  // The count-up runs 10 a frame; well past its end the text is what it is.
  waitFor_ += engine_.time().deltaTime;
  // Two seconds plus twice the count-up's length: 1500 at 60 frames a second takes 150 frames, or
  // 2.5 s, so the limit is 7 s. The phase does not change, and a later match still finishes.
  if (waitFor_ > 2.0f + static_cast<float>(expectedPayout_) / 10.0f * static_cast<float>(engine_.settings().frameTime) * 2.0f)
    failure_ = fmt::format("the finish panel shows \"{}\", expected \"+ {}\"", text, shown);
}

// Returns true when it has used the frame, whether or not its click landed; the next frame looks
// at the panels again.
bool MissionPilot::refuel(GameManager& gm) {
  GameObject* empty = gm.BenzinOverPanel.get();
  if (empty && empty->activeInHierarchy()) {
    hands_.setDriving(0.0f, 0.0f);
    if (GameObject* watch = findUnder(empty, "Watch Ad")) hands_.click(*watch);
    return true;
  }
  // The ad fills the tank and closes the panel; play goes on from the pause menu.
  if (engine_.time().timeScale == 0.0f) {
    // Takes more than one frame: the first opens the pause menu if it is not up, and a later one
    // clicks Resume.
    GameObject* menu = engine_.findObject("Pause Menu");
    if (menu && menu->activeInHierarchy()) {
      if (GameObject* resume = findUnder(menu, "Resume")) hands_.click(*resume);
    } else if (GameObject* pause = engine_.findObject("Menu")) {
      hands_.click(*pause);
    }
    return true;
  }
  return false;
}

// Says what the pilot is waiting for in its present phase, from the figures that the last step
// left behind.
std::string MissionPilot::status() const {
  switch (phase_) {
    case MissionPhase::Arriving: return "the mission did not start (no route to the bay)";
    case MissionPhase::Driving:
      return fmt::format("still driving to the bay, {:.0f} m to go", follower_ ? follower_->distanceToStop() : 0.0f);
    case MissionPhase::Parking: {
      const VehiclePose p = pose();
      // The sideways distance is taken without sign, so it does not matter from which end the bay
      // was entered.
      return fmt::format("parked {:.1f} m along and {:.1f} m across from the bay's centre without the water phase",
                         glm::dot(p.position - bay_.centre, approach_.parkingDirection),
                         std::abs(glm::dot(p.position - bay_.centre, Vec2{-bay_.axis.y, bay_.axis.x})));
    }
    case MissionPhase::Water: return fmt::format("{} still burning (aim off by {:.1f} degrees)", target_, waitFor_);
    case MissionPhase::Rescue:
      // The middle figure is positive when the cat is higher than the basket.
      return fmt::format("{} not rescued (the basket is {:.1f} m beside it, {:.1f} m below, {:.1f} m short)", target_,
                         gap_.x, gap_.y, gap_.z);
    case MissionPhase::Finishing: return failure_.empty() ? "the finish panel did not open" : failure_;
    case MissionPhase::Finished: return "finished";
  }
  return {};
}

}  // namespace fc::autoplay
