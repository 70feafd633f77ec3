#include "app/autoplay/sight_pilot.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "app/autoplay/aim_solution.h"
#include "app/autoplay/guidance_doubts.h"
#include "app/autoplay/screen_reading.h"
#include "platform/engine.h"

namespace fc::autoplay {

namespace {

constexpr int kMissionScene = 1;
constexpr float kDegrees = 180.0f / 3.14159265f;

// What the interface says, as the player reads it.
constexpr std::string_view kParkingText = "Parking";
constexpr std::string_view kBasketHint = "Basket to the cat:";
constexpr std::string_view kCatInBasket = "The basket reached the cat";

Vec2 ground(Vec3 p) { return {p.x, p.z}; }

Vec2 unitOr(Vec2 v, Vec2 fallback) {
  const float l = glm::length(v);
  return l > 1e-5f ? v / l : fallback;
}




// How fast to take a turn of `degrees`, as the arrow's word for it says.
float turnSpeedFor(std::string_view instruction) {
  if (instruction.starts_with("Sharp")) return 3.5f;
  if (instruction.starts_with("Bear")) return 7.0f;
  return 4.8f;
}

// The speed from which stopping at `decel` covers `distance` to arrive at `end`.
float approachSpeed(float end, float distance, float decel) {
  return std::sqrt(end * end + 2.0f * decel * std::max(distance, 0.0f));
}

float yawOf(Vec3 f) { return std::atan2(f.x, f.z) * kDegrees; }
float pitchOf(Vec3 f) { return std::asin(std::clamp(f.y, -1.0f, 1.0f)) * kDegrees; }

float wrapDegrees(float d) {
  while (d > 180.0f) d -= 360.0f;
  while (d < -180.0f) d += 360.0f;
  return d;
}

class PlayerPlay final : public PlayStyle {
 public:
  PlayerPlay(Engine& engine, const SightPilotSettings& settings)
      : engine_(engine), settings_(settings), hands_(engine, settings.window) {}
  Hands& hands() override { return hands_; }
  std::unique_ptr<MissionPlay> missionPilot(int mission, int expectedPayout) override {
    return std::make_unique<SightPilot>(engine_, hands_, mission, expectedPayout, settings_);
  }

 private:
  Engine& engine_;
  SightPilotSettings settings_;
  KeyboardMouse hands_;
};

}  // namespace

std::unique_ptr<PlayStyle> playerPlay(Engine& engine, const SightPilotSettings& settings) {
  return std::make_unique<PlayerPlay>(engine, settings);
}

SightPilot::SightPilot(Engine& engine, KeyboardMouse& hands, int mission, int expectedPayout,
                       SightPilotSettings settings)
    : engine_(engine),
      hands_(hands),
      mission_(mission),
      expectedPayout_(expectedPayout),
      settings_(settings),
      eyes_(settings.window),
      sights_(settings.reaction, static_cast<size_t>(settings.reaction / engine.settings().frameTime) + 3),
      actions_(0.0, static_cast<size_t>(settings.reaction / engine.settings().frameTime) + 3),
      steering_(settings.handling.steerRate) {
  frameSeconds_ = static_cast<float>(engine.settings().frameTime);
  // It looks when the frame is drawn, after whatever draws it.
  drawing_ = engine_.drawHook();
  engine_.setDrawHook([this](Engine& e) {
    if (drawing_) drawing_(e);
    see(e);
  });
}

SightPilot::~SightPilot() {
  engine_.setDrawHook(drawing_);
  hands_.releaseAll();
}

void SightPilot::see(Engine& engine) {
  // The window's camera, asked once a drawn frame with what the frame draws.
  frontend::takeSnapshot(engine, scene_);
  const Vec2 w = eyes_.window();
  const frontend::Camera camera = camera_(engine, scene_, w.x / std::max(1.0f, w.y));
  Sight& sight = sights_.next();
  eyes_.look(engine, scene_, camera, camera_.mode(), sight);
  sights_.commit(sight.time);
}

void SightPilot::beforeFrame() {
  if (engine_.activeSceneIndex() != kMissionScene) return;
  now_ = Action{};
  now_.time = engine_.time().unscaledTime;
  now_.seconds = frameSeconds_;
  now_.wheels = steering_.wheels();
  const Sight* s = sights_.at(now_.time);
  if (s && s->scene == kMissionScene && step_ != Step::Finished) act(*s);
  actions_.push(now_.time, now_);
  hands_.feed();
}

// ---- what it knows of what it did -----------------------------------------------

DrivenPose SightPilot::predictedPose(const DrivenPose& seen, double seenAt) const {
  DrivenPose p = seen;
  actions_.since(seenAt, [&](const Action& a) { p = driveOn(p, a.wheels, a.pedal, a.seconds, settings_.handling); });
  return p;
}

Vec2 SightPilot::turnedSince(double seenAt) const {
  Vec2 sum{0.0f};
  actions_.since(seenAt, [&](const Action& a) { sum += a.look; });
  return sum;
}

Vec2 SightPilot::basketMovedSince(double seenAt) const {
  Vec2 sum{0.0f};
  actions_.since(seenAt, [&](const Action& a) { sum += a.basket; });
  return sum;
}

// ---- the controls ------------------------------------------------------------------

void SightPilot::steer(float steering, KeyChoice pedal) {
  const KeyChoice key = steering_.update(steering, frameSeconds_);
  hands_.key("A", key < 0);
  hands_.key("D", key > 0);
  hands_.key("W", pedal > 0);
  hands_.key("S", pedal < 0);
  now_.wheels = steering_.wheels();
  now_.pedal = pedal;
}

void SightPilot::releaseDriving() {
  for (const char* k : {"W", "A", "S", "D"}) hands_.key(k, false);
  steering_.update(0.0f, frameSeconds_);
  now_.wheels = steering_.wheels();
  now_.pedal = 0;
}

void SightPilot::look(Vec2 degrees) {
  // A drag that starts in the middle of the picture, where no widget is,
  // lifted and put down again before it runs off the window.
  const Vec2 centre = eyes_.window() * 0.5f;
  constexpr float kDegreesPerPixel = 0.25f;  // the window's look speed
  const Vec2 pixels = degrees / kDegreesPerPixel;
  if (!hands_.mouseHeld()) {
    hands_.mouseDown(centre);
    return;  // the drag moves from the next frame on
  }
  if (glm::distance(hands_.mousePosition() + pixels, centre) > 0.4f * eyes_.window().y) {
    hands_.mouseUp();
    return;
  }
  hands_.mouseMove(pixels);
  now_.look = degrees;
}

void SightPilot::moveBasket(int right, int up) {
  hands_.key("L", right > 0);
  hands_.key("J", right < 0);
  hands_.key("I", up > 0);
  hands_.key("K", up < 0);
  constexpr float kRigSpeed = 2.0f;  // m/s the nozzle buttons move the rig
  now_.basket = Vec2{static_cast<float>(right), static_cast<float>(up)} * kRigSpeed * frameSeconds_;
}

void SightPilot::clickWidget(const SeenWidget& w) { hands_.clickPixel(w.rect.center()); }

// ---- the frame's decision ------------------------------------------------------------

void SightPilot::act(const Sight& s) {
  if (panels(s)) return;
  switch (step_) {
    case Step::Arriving:
    case Step::Driving:
    case Step::Parking:
      if (s.widget("Nozzle Up")) {
        releaseDriving();
        step_ = Step::Water;
        water(s);
        return;
      }
      if (s.cueShown) {
        step_ = step_ == Step::Arriving ? Step::Driving : step_;
        drive(s);
      }
      return;
    case Step::Water: water(s); return;
    case Step::Rescue: rescue(s); return;
    case Step::Finishing: finish(s); return;
    case Step::Finished: return;
  }
}

bool SightPilot::panels(const Sight& s) {
  // The finish comes whatever the pilot meant to do next.
  if (s.widget("FParaText")) {
    if (step_ != Step::Finishing) {
      hands_.releaseKeys();
      hands_.mouseUp();
      step_ = Step::Finishing;
      finishWait_ = 0.0f;
    }
    finish(s);
    return true;
  }
  // The briefing: read what the mission asks, then Go.
  if (const SeenWidget* task = s.widget("Briefing Task")) {
    if (!briefed_) {
      briefed_ = true;
      fires_ = countOf(task->text.view(), "fire");
      cats_ = countOf(task->text.view(), "cat");
    }
    if (const SeenWidget* go = s.control("Go")) clickWidget(*go);
    return true;
  }
  // The tutorial's hint: read, then OK.
  if (const SeenWidget* ok = s.control("OK")) {
    if (!briefed_) {
      briefed_ = true;
      fires_ = 1;
      cats_ = 0;
    }
    clickWidget(*ok);
    return true;
  }
  // An empty tank: the ad refuels; the pause menu's Resume goes on.
  if (const SeenWidget* refuel = s.control("Watch ad to refuel")) {
    releaseDriving();
    clickWidget(*refuel);
    return true;
  }
  if (const SeenWidget* resume = s.control("Resume")) {
    clickWidget(*resume);
    return true;
  }
  return false;
}

// ---- driving -------------------------------------------------------------------------

void SightPilot::drive(const Sight& s) {
  const Handling& h = settings_.handling;
  const SeenWidget* readout = s.widget("Speed");
  const std::optional<float> seenSpeed = readout ? readSpeed(readout->text.view()) : std::nullopt;
  const float speedSeen = seenSpeed.value_or(lastSpeed_);
  lastSpeed_ = speedSeen;
  lastDistance_ = s.cue.distance;
  lastCue_.assign(s.cue.instruction.view());

  const SeenThing* self = s.nearest(SeenKind::Vehicle);
  if (!self) {
    releaseDriving();
    return;
  }
  const DrivenPose seenWorld{ground(self->position), unitOr(ground(self->forward), Vec2{0.0f, 1.0f}), speedSeen};
  const DrivenPose world = predictedPose(seenWorld, s.time);
  // The same in the frame of the map: the engine at its middle, heading up.
  const DrivenPose local = predictedPose(DrivenPose{Vec2{0.0f}, Vec2{0.0f, 1.0f}, speedSeen}, s.time);

  // The bay's marking, once it is in the picture.
  if (const SeenThing* bay = s.nearest(SeenKind::Bay)) {
    bay_.seen = true;
    bay_.centre = ground(bay->position);
    bay_.axis = unitOr(ground(bay->forward), Vec2{0.0f, 1.0f});
  }
  const bool nearBay = s.cue.state == nav::CueState::NearDestination || s.cue.state == nav::CueState::Parking ||
                       s.cue.state == nav::CueState::AtDestination;
  const bool parkingNow = s.showing(kParkingText) != nullptr;

  checkGuidance(s);
  if (!failure_.empty()) {
    releaseDriving();
    return;
  }

  if (parkingNow) {
    // Both sensors see the engine: stand still for the countdown.
    step_ = Step::Parking;
    doing_ = Doing::HoldingStill;
    steer(0.0f, pedalFor(0.0f, world.speed));
    return;
  }

  // Backing off something it ran into.
  if (backingFor_ > 0.0f) {
    backingFor_ -= frameSeconds_;
    steer(backingSteer_, pedalFor(-2.0f, world.speed));
    if (backingFor_ <= 0.0f) planned_ = false;
    return;
  }

  float wanted = settings_.cruiseSpeed;
  float curvature = 0.0f;
  if (nearBay && bay_.seen && glm::distance(bay_.centre, world.position) < 45.0f) {
    if (!planned_) planApproach(world);
    if (followPlan(world, wanted, curvature)) {
      standInBay(s, world);
      return;
    }
  } else {
    followRoad(s, local, wanted, curvature);
  }

  // Stuck against something: a few seconds on the throttle without moving.
  const KeyChoice pedal = pedalFor(wanted, world.speed);
  if (pedal > 0 && std::abs(speedSeen) < 0.3f) {
    stuckFor_ += frameSeconds_;
    if (stuckFor_ > 2.5f) {
      stuckFor_ = 0.0f;
      backingFor_ = 2.0f;
      backingSteer_ = curvature > 0.0f ? -1.0f : 1.0f;
      doing_ = Doing::BackingOff;
      return;
    }
  } else {
    stuckFor_ = 0.0f;
  }
  steer(steeringFor(curvature, std::abs(world.speed), h) * (world.speed < -0.1f ? -1.0f : 1.0f), pedal);
}

void SightPilot::checkGuidance(const Sight& s) {
  // Longer than the lag of the sight and the chase camera's swing.
  constexpr float kLasting = 1.5f;
  const Doubts doubts = guidanceDoubts(s);
  for (size_t i = 0; i < kDoubtKinds; ++i) {
    float& t = doubtFor_[i];
    t = doubts.held[i] ? t + frameSeconds_ : 0.0f;
    if (t > kLasting && failure_.empty()) failure_ = "misled: " + describe(static_cast<Doubt>(i), s, doubts);
  }
}

void SightPilot::followRoad(const Sight& s, const DrivenPose& pose, float& wanted, float& curvature) {
  const nav::GuidanceCue& cue = s.cue;
  doing_ = Doing::FollowingMap;
  // Slow for the turn the arrow announces.
  const std::string_view say = cue.instruction.view();
  if (cue.state == nav::CueState::Turn) {
    const float turnSpeed = turnSpeedFor(say);
    if (say.ends_with("now")) wanted = std::min(wanted, turnSpeed);
    else if (const std::optional<float> metres = metresIn(say))
      wanted = std::min(wanted, approachSpeed(turnSpeed, *metres - 8.0f, 2.0f));
  } else if (cue.state == nav::CueState::BackToRoute) {
    wanted = std::min(wanted, 6.0f);
  } else if (cue.state == nav::CueState::NearDestination || cue.state == nav::CueState::Parking ||
             cue.state == nav::CueState::AtDestination) {
    wanted = std::min(wanted, approachSpeed(3.0f, cue.distance - 18.0f, 1.5f));
  }

  const std::vector<Vec2>& route = s.map.route;
  if (!settings_.followMap || !s.mapShown || route.size() < 2) {
    // By the arrow alone: its way, turned from the picture to the engine,
    // at a pace at which the arrow's pull leads back before the kerb.
    doing_ = Doing::FollowingArrow;
    const float arrow = cue.arrowRadians + (cue.state == nav::CueState::Turn && say.ends_with("now") ? cue.bendRadians : 0.0f);
    const Vec2 f = unitOr(nav::groundForward(s.camera.rotation), Vec2{0.0f, 1.0f});
    const SeenThing* self = s.nearest(SeenKind::Vehicle);
    const float cameraToEngine = self ? turnRadians(ground(self->forward), f) : 0.0f;
    const float heading = arrow + cameraToEngine;
    const Vec2 target = pose.position + Vec2{std::sin(heading), std::cos(heading)} * 10.0f;
    curvature = pursuitCurvature(pose.position, pose.forward, target);
    wanted = std::min(wanted, 6.0f);
    return;
  }
  // The turns the map shows ahead.
  float along = 0.0f;
  for (size_t i = 1; i + 1 < route.size() && along < 50.0f; ++i) {
    along += glm::distance(route[i - 1], route[i]);
    const float turn = std::abs(turnRadians(route[i] - route[i - 1], route[i + 1] - route[i])) * kDegrees;
    const float v = turn > 60.0f ? 4.8f : turn > 25.0f ? 7.0f : settings_.cruiseSpeed;
    wanted = std::min(wanted, approachSpeed(v, along - glm::length(pose.position) - 8.0f, 2.0f));
  }
  const float speed = std::abs(pose.speed);
  const float lookahead = std::clamp(4.0f + 0.7f * speed, 6.0f, 12.0f);
  const std::optional<Vec2> aim = aimPoint(route, pose.position, lookahead);
  if (!aim) return;
  const Vec2 toAim = *aim - pose.position;
  const float off = std::abs(turnRadians(pose.forward, toAim));
  if (off > 100.0f / kDegrees || turningAround_ > 0.0f) {
    // The way lies behind: round on full lock at walking pace.
    doing_ = Doing::TurningRound;
    turningAround_ = off > 45.0f / kDegrees ? 1.0f : 0.0f;
    wanted = std::min(wanted, 3.0f);
    const float side = turnRadians(pose.forward, toAim) >= 0.0f ? 1.0f : -1.0f;
    curvature = side * 0.2f;
    return;
  }
  curvature = pursuitCurvature(pose.position, pose.forward, *aim);
  // Through a corner no faster than the tyres hold.
  wanted = std::min(wanted, std::sqrt(5.0f / std::max(std::abs(curvature), 1e-3f)));
}

void SightPilot::planApproach(const DrivenPose& world) {
  planned_ = true;
  ++approaches_;
  // In along the marking the way the engine faces now (its two ends are alike).
  const Vec2 a = glm::dot(bay_.axis, world.forward) >= 0.0f ? bay_.axis : -bay_.axis;
  constexpr float kStraightIn = 10.0f;
  constexpr float kSwerve = 22.0f;
  const Vec2 entry = bay_.centre - a * kStraightIn;
  const Vec2 f = world.forward;
  const float ahead = glm::dot(entry - world.position, f);
  plan_.points.clear();
  plan_.points.push_back(world.position);
  const float side = std::abs(glm::dot(entry - world.position, Vec2{f.y, -f.x}));
  if (ahead > kSwerve * 0.5f && side > 2.0f) plan_.points.push_back(world.position + f * std::max(1.0f, ahead - kSwerve));
  plan_.points.push_back(entry);
  plan_.points.push_back(bay_.centre);
  plan_.parkDirection = a;
}

bool SightPilot::followPlan(const DrivenPose& world, float& wanted, float& curvature) {
  doing_ = Doing::DrivingIntoBay;
  const Vec2 a = plan_.parkDirection;
  const float toStop = glm::dot(bay_.centre - world.position, a);
  const float across = glm::dot(world.position - bay_.centre, Vec2{a.y, -a.x});
  // Past the centre or stopped on it: the plan is done.
  if (toStop < 0.35f + std::max(world.speed, 0.0f) * std::max(world.speed, 0.0f) / 12.0f && std::abs(across) < 3.0f)
    return true;
  // The path, then on past the stop for the steering to look into.
  std::array<Vec2, 6> path{};
  size_t n = 0;
  for (const Vec2& p : plan_.points)
    if (n < path.size() - 1) path[n++] = p;
  path[n++] = bay_.centre + a * 12.0f;
  const float speed = std::abs(world.speed);
  const float lookahead = std::clamp(3.5f + 0.6f * speed, 4.5f, 9.0f);
  const std::optional<Vec2> aim = aimPoint(std::span<const Vec2>(path.data(), n), world.position, lookahead);
  if (aim) curvature = pursuitCurvature(world.position, world.forward, *aim);
  const float remaining = glm::distance(world.position, bay_.centre);
  wanted = std::min({wanted, 5.5f, approachSpeed(1.2f, std::min(remaining, toStop) - 1.0f, 1.2f)});
  wanted = std::min(wanted, std::sqrt(4.0f / std::max(std::abs(curvature), 1e-3f)));
  return false;
}

void SightPilot::standInBay(const Sight& s, const DrivenPose& world) {
  step_ = Step::Parking;
  const Vec2 a = plan_.parkDirection;
  const float toStop = glm::dot(bay_.centre - world.position, a);
  const float across = glm::dot(world.position - bay_.centre, Vec2{a.y, -a.x});
  const float heading = std::abs(turnRadians(world.forward, a)) * kDegrees;
  if (std::abs(world.speed) > 0.15f) {
    stoppedFor_ = 0.0f;
    doing_ = Doing::StoppingInBay;
    steer(0.0f, pedalFor(0.0f, world.speed));
    return;
  }
  stoppedFor_ += frameSeconds_;
  doing_ = Doing::StandingInBay;
  doingFigures_ = Vec2{toStop, across};
  if (stoppedFor_ < 1.0f || s.cue.state == nav::CueState::AtDestination) {
    steer(0.0f, 0);
    return;
  }
  if (std::abs(across) > 1.6f || heading > 25.0f || toStop < -3.0f) {
    // Not in the marking: back out along the bay and come in again.
    backingFor_ = 3.0f;
    backingSteer_ = 0.0f;
    planned_ = false;
    stoppedFor_ = 0.0f;
    return;
  }
  // In line with it: creep the rest of the way.
  steer(0.0f, pedalFor(toStop > 0.0f ? 0.8f : -0.8f, world.speed));
  if (std::abs(toStop) < 0.6f) steer(0.0f, 0);
}

// ---- the water phase -------------------------------------------------------------------

void SightPilot::water(const Sight& s) {
  releaseDriving();
  const frontend::Camera& cam = s.camera;
  const Vec3 forward = cam.rotation * kForward;
  const Vec2 turned = turnedSince(s.time);
  const float yaw = yawOf(forward) + turned.x;
  const float pitch = std::clamp(pitchOf(forward) + turned.y, 0.0f, 90.0f);

  // The burning fire to work on: the one it was on, else the nearest the middle of the picture.
  const SeenThing* fire = nullptr;
  float best = 1e9f;
  for (size_t i = 0; i < s.thingCount; ++i) {
    const SeenThing& t = s.things[i];
    if (t.kind != SeenKind::Flames) continue;
    const float off = glm::distance(t.spot.pixel, s.window * 0.5f) - (t.id == target_ ? 1e5f : 0.0f);
    if (off < best) {
      best = off;
      fire = &t;
    }
  }
  const SeenWidget* counter = s.widget("Objectives");
  const int done = counter ? objectivesDone(counter->text.view()).value_or(0) : 0;
  const int firesLeft = fires_ < 0 ? (fire ? 1 : 0) : fires_ - std::max(0, done - rescued_);

  if (!fire) {
    hands_.key("Space", false);
    hands_.key("K", false);
    spraying_ = false;
    if (firesLeft <= 0) {
      if (cats_ > 0 || s.showing(kBasketHint) || s.showing(kCatInBasket)) {
        hands_.mouseUp();
        step_ = Step::Rescue;
        rescue(s);
      }
      return;  // the finish follows on its own
    }
    // Look round for a fire the briefing promised: a slow sweep, level.
    doing_ = Doing::LookingForFire;
    scanFor_ += frameSeconds_;
    if (scanFor_ > 6.0f) {
      scanFor_ = 0.0f;
      scanDirection_ = -scanDirection_;
    }
    look(Vec2{scanDirection_ * 45.0f * frameSeconds_, std::clamp(8.0f - pitch, -2.0f, 2.0f)});
    return;
  }
  scanFor_ = 0.0f;
  target_ = fire->id;
  BallFlight flight;
  flight.speed = settings_.waterSpeed;
  flight.step = engine_.time().fixedDeltaTime;
  // The water leaves about a metre ahead of the eye.
  const Vec3 eye = cam.position + forward;
  const std::optional<AimSolution> solution = solveAim(eye, fire->position, flight);
  const float wantedYaw = solution ? solution->yawDegrees : yawOf(fire->position - eye);
  const float wantedPitchRaw = solution ? solution->pitchDegrees : 45.0f;
  const float wantedPitch = std::max(wantedPitchRaw, 0.0f);
  // Lower than a level throw reaches: down with the rig.
  const bool lower = wantedPitchRaw < -1.0f && cam.position.y > 2.2f;
  hands_.key("K", lower);
  const float yawError = wrapDegrees(wantedYaw - yaw);
  const float pitchError = wantedPitch - pitch;
  aimError_ = std::max(std::abs(yawError), std::abs(pitchError));
  doing_ = Doing::Aiming;
  doingFigures_ = Vec2{fire->spot.distance, aimError_};
  constexpr float kGain = 0.8f;
  look(Vec2{std::clamp(yawError * kGain, -12.0f, 12.0f), std::clamp(pitchError * kGain, -12.0f, 12.0f)});
  if (aimError_ < settings_.aimTolerance && !lower) spraying_ = true;
  else if (aimError_ > settings_.aimReleaseTolerance || lower) spraying_ = false;
  hands_.key("Space", spraying_);
}

void SightPilot::rescue(const Sight& s) {
  hands_.key("Space", false);
  if (rescuePressedFor_ > 0.0f) {
    // R was pressed a frame ago: let go, which is the click.
    rescuePressedFor_ = 0.0f;
    hands_.key("R", false);
    ++rescued_;
    return;
  }
  if (s.widget("KurtarmaBtn")) {
    moveBasket(0, 0);
    doing_ = Doing::PressingRescue;
    hands_.key("R", true);
    rescuePressedFor_ = frameSeconds_;
    return;
  }
  const SeenWidget* hint = s.showing(kBasketHint);
  if (!hint) {
    moveBasket(0, 0);
    doing_ = Doing::WaitingWithBasket;
    return;
  }
  // The hint's whole metres, less what the basket has moved since it was read.
  const std::string_view text = hint->text.view();
  const Vec2 moved = basketMovedSince(s.time);
  const BasketWay way = basketWay(text);
  const float right = static_cast<float>(way.right) - moved.x;
  const float up = static_cast<float>(way.up) - moved.y;
  doing_ = Doing::MovingBasket;
  doingText_.assign(text.substr(0, text.find('\n')));
  constexpr float kClose = 0.3f;
  moveBasket(right > kClose ? 1 : right < -kClose ? -1 : 0, up > kClose ? 1 : up < -kClose ? -1 : 0);
}

// ---- the finish -----------------------------------------------------------------------

void SightPilot::finish(const Sight& s) {
  const SeenWidget* payout = s.widget("FParaText");
  if (!payout) return;
  const std::string shown = engine_.numberFormat().n0(expectedPayout_);
  if (payout->text == "+ " + shown) {
    if (const SeenWidget* garage = s.control("Garage")) {
      payout_ = shown;
      clickWidget(*garage);
      step_ = Step::Finished;
    }
    return;
  }
  // The count-up runs 10 a frame; well past its end the text is what it is.
  finishWait_ += frameSeconds_;
  if (finishWait_ > 2.0f + static_cast<float>(expectedPayout_) / 10.0f * frameSeconds_ * 2.0f)
    failure_ = fmt::format("the finish panel shows \"{}\", expected \"+ {}\"", payout->text.view(), shown);
}

std::string SightPilot::status() const {
  std::string what;
  switch (doing_) {
    case Doing::Nothing: break;
    case Doing::FollowingMap: what = "following the map's route"; break;
    case Doing::FollowingArrow: what = "following the arrow"; break;
    case Doing::TurningRound: what = "turning round"; break;
    case Doing::BackingOff: what = "backing off what it ran into"; break;
    case Doing::DrivingIntoBay: what = "driving into the bay"; break;
    case Doing::StoppingInBay: what = "stopping in the bay"; break;
    case Doing::StandingInBay:
      what = fmt::format("standing {:.1f} m short of the bay's centre, {:.1f} m beside it", doingFigures_.x,
                         doingFigures_.y);
      break;
    case Doing::HoldingStill: what = "holding still for the parking countdown"; break;
    case Doing::LookingForFire: what = "looking round for a fire"; break;
    case Doing::Aiming:
      what = fmt::format("aiming at the fire {:.0f} m away, {:.1f} degrees off", doingFigures_.x, doingFigures_.y);
      break;
    case Doing::PressingRescue: what = "pressing R for the cat"; break;
    case Doing::WaitingWithBasket: what = "waiting with the basket"; break;
    case Doing::MovingBasket: what = fmt::format("moving the basket ({})", doingText_.view()); break;
  }
  switch (step_) {
    case Step::Arriving: return "the mission did not start (no guidance on screen)";
    case Step::Driving:
      return fmt::format("still driving to the bay, {:.0f} m to go ({}; the arrow says \"{}\")", lastDistance_, what,
                         lastCue_);
    case Step::Parking: return "parked without the water phase: " + what;
    case Step::Water: return what.empty() ? std::string("a fire still burning") : "a fire still burning: " + what;
    case Step::Rescue: return "a cat not rescued: " + what;
    case Step::Finishing: return failure_.empty() ? std::string("the finish panel did not open") : failure_;
    case Step::Finished: return "finished";
  }
  return {};
}

}  // namespace fc::autoplay
