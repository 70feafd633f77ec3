#pragma once
// The pilot that plays a mission only from what a player sees, and only on
// the keyboard and the mouse. Whenever the engine draws a frame it looks at
// it as the window paints it (sight.h: the chase or nozzle camera,
// the guidance arrow and its texts, the map, the widgets on screen, the
// things in the picture) and keeps the look in a short delay line; before
// every frame it acts on the look of a quarter of a second ago, as a
// player's reaction lags what happens. It knows what it did since then (the
// keys it held, the drags it made) and allows for it, as a driver knows the
// wheel is turned.
//
// Driving: W, A, S, D only. It follows the route the map shows, slows down
// for the turns the arrow announces, and once the arrow says the bay is near
// and the bay's marking is in the picture, swerves into the marking lined
// up along it and stops on it; the parking text tells it to hold still.
// Water phase: drags the mouse to aim the nozzle above a burning fire by the
// water's drop and holds Space while it is on; looks around for fires the
// briefing promised and the picture does not show. Cats: moves the basket
// with I, J, K, L as the basket hint says and presses R when the rescue
// button shows. Panels (the briefing, the tutorial's hint, the finish panel)
// are clicked with the mouse on their buttons.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/autoplay/autopilot.h"
#include "app/autoplay/delay_line.h"
#include "app/autoplay/guidance_doubts.h"
#include "app/autoplay/key_driving.h"
#include "app/autoplay/keyboard_mouse.h"
#include "app/autoplay/mission_play.h"
#include "app/autoplay/sight.h"
#include "app/game_camera.h"
#include "frontend/scene_snapshot.h"
#include "platform/math.h"

namespace fc {
class Engine;
}

namespace fc::autoplay {

struct SightPilotSettings {
  double reaction = 0.25;  // seconds between what it sees and what it does
  Vec2 window{1280.0f, 720.0f};
  Handling handling;
  float cruiseSpeed = 10.3f;  // m/s, just under the town limiter
  // Along the roads it follows the route the map shows; without the map (or
  // with this off) the arrow alone, as a player who never looks at the map.
  bool followMap = true;
  // The water ball's flight as a player learns it from watching a few throws.
  float waterSpeed = 20.0f;   // m/s leaving the nozzle
  // Degrees of aim error within which the water is held, and beyond which
  // it is let go while the nozzle turns.
  float aimTolerance = 0.6f;
  float aimReleaseTolerance = 3.0f;
};

class SightPilot final : public MissionPlay {
 public:
  enum class Step { Arriving, Driving, Parking, Water, Rescue, Finishing, Finished };

  SightPilot(Engine& engine, KeyboardMouse& hands, int mission, int expectedPayout, SightPilotSettings settings = {});
  ~SightPilot() override;
  SightPilot(const SightPilot&) = delete;
  SightPilot& operator=(const SightPilot&) = delete;

  void beforeFrame() override;
  bool finished() const override { return step_ == Step::Finished; }
  const std::string& failure() const override { return failure_; }
  std::string status() const override;

  // What it is doing, for the status line.
  enum class Doing {
    Nothing, FollowingMap, FollowingArrow, TurningRound, BackingOff, DrivingIntoBay, StoppingInBay, StandingInBay,
    HoldingStill, LookingForFire, Aiming, PressingRescue, WaitingWithBasket, MovingBasket,
  };
  Doing doing() const { return doing_; }
  const std::string& payoutText() const override { return payout_; }

  Step step() const { return step_; }

 private:
  // What it did in one frame, to allow for while its sight lags behind.
  struct Action {
    double time = 0.0;     // unscaled time before the frame
    float seconds = 0.0f;  // the frame's length
    float wheels = 0.0f;   // where the wheels are by the steering keys
    KeyChoice pedal = 0;
    Vec2 look{0.0f};       // degrees turned by dragging: right, up
    Vec2 basket{0.0f};     // metres the basket was moved: right, up
  };
  // The parking bay as last seen.
  struct BayMemory {
    bool seen = false;
    Vec2 centre{0.0f};
    Vec2 axis{0.0f, 1.0f};  // along the marking
  };
  // A line to drive along on the ground, with the stop at its end.
  struct Plan {
    std::vector<Vec2> points;
    Vec2 parkDirection{0.0f, 1.0f};
  };

  void see(Engine& engine);
  void act(const Sight& s);
  bool panels(const Sight& s);
  void drive(const Sight& s);
  void followRoad(const Sight& s, const DrivenPose& pose, float& wantedSpeed, float& curvature);
  bool followPlan(const DrivenPose& world, float& wantedSpeed, float& curvature);
  void planApproach(const DrivenPose& world);
  void standInBay(const Sight& s, const DrivenPose& world);
  // What a player would notice of guidance that contradicts itself: an
  // announced turn the map's route does not make that way, a bay said to be
  // on the one side and seen on the other, an arrow that points away from
  // the route on the map. A contradiction that lasts gives up the mission
  // with what misled it.
  void checkGuidance(const Sight& s);
  void water(const Sight& s);
  void rescue(const Sight& s);
  void finish(const Sight& s);

  // The engine's pose now, predicted from the sight by what was done since.
  DrivenPose predictedPose(const DrivenPose& seen, double seenAt) const;
  Vec2 turnedSince(double seenAt) const;
  Vec2 basketMovedSince(double seenAt) const;
  void steer(float steering, KeyChoice pedal);
  void look(Vec2 degrees);
  void moveBasket(int right, int up);
  void clickWidget(const SeenWidget& w);
  void releaseDriving();

  Engine& engine_;
  KeyboardMouse& hands_;
  // The engine's drawing before the pilot looked on: a window's, or none.
  std::function<void(Engine&)> drawing_;
  int mission_;
  int expectedPayout_;
  SightPilotSettings settings_;
  float frameSeconds_ = 1.0f / 60.0f;

  // The eyes: the window's camera and picture, worked out headless.
  app::GameCamera camera_;
  frontend::SceneSnapshot scene_;
  Eyes eyes_;
  DelayLine<Sight> sights_;
  DelayLine<Action> actions_;
  Action now_;

  Step step_ = Step::Arriving;
  std::string failure_;
  std::string payout_;
  Doing doing_ = Doing::Nothing;
  Vec2 doingFigures_{0.0f};     // its figures: metres short and beside, the fire's distance and the aim's error
  InlineText<120> doingText_;   // the hint it follows

  // From the briefing.
  int fires_ = -1;
  int cats_ = -1;
  bool briefed_ = false;

  // Driving.
  SteeringKeys steering_;
  float lastSpeed_ = 0.0f;
  BayMemory bay_;
  Plan plan_;
  bool planned_ = false;
  float stoppedFor_ = 0.0f;
  float stuckFor_ = 0.0f;
  float backingFor_ = 0.0f;
  float backingSteer_ = 0.0f;
  float turningAround_ = 0.0f;
  int approaches_ = 0;
  float lastDistance_ = 0.0f;
  std::string lastCue_;
  std::array<float, kDoubtKinds> doubtFor_{};  // how long each doubt has held

  // Water phase.
  uint32_t target_ = 0;
  bool spraying_ = false;
  float aimError_ = 0.0f;
  float scanFor_ = 0.0f;
  float scanDirection_ = 1.0f;
  int rescued_ = 0;
  float rescuePressedFor_ = 0.0f;
  float finishWait_ = 0.0f;
};

// Plays in SightPilots with a KeyboardMouse on a window of the settings' size.
std::unique_ptr<PlayStyle> playerPlay(Engine& engine, const SightPilotSettings& settings);

}  // namespace fc::autoplay
