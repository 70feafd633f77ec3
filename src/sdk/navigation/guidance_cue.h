#pragma once
// The guidance cue: what the arrow at the top of the driving view shows — its
// direction relative to the way the driver looks, whether it is bent for a
// turn ahead, the distance text and the instruction under it. One pure
// function makes it from the route guidance's view and the driver's looking
// direction, so the window paints exactly what a headless pilot reads.
#include <array>
#include <cstddef>
#include <string_view>

#include "platform/math.h"
#include "platform/navigation.h"

namespace fc::nav {

enum class CueState {
  None,             // no route: nothing is shown
  FollowRoad,       // a straight arrow along the road
  Turn,             // a turn is announced: the arrow bends that way
  TurnAround,       // the route runs the other way from where the driver looks
  BackToRoute,      // the vehicle has strayed from the route: the arrow leads back
  NearDestination,  // the last stretch: the arrow points at the bay itself
  Parking,          // in line with the bay, short of it or past it: how far to move
  AtDestination,    // in the bay: a stop sign instead of the arrow
};

// A short text kept inline, so that making a cue never allocates.
class CueText {
 public:
  static constexpr size_t kCapacity = 40;
  std::string_view view() const { return {chars_.data(), size_}; }
  bool empty() const { return size_ == 0; }
  // printf-style; cut at kCapacity - 1 characters.
  void format(const char* pattern, ...) __attribute__((format(printf, 2, 3)));
  friend bool operator==(const CueText& a, std::string_view b) { return a.view() == b; }

 private:
  std::array<char, kCapacity> chars_{};
  size_t size_ = 0;
};

struct GuidanceCue {
  CueState state = CueState::None;
  // The arrow on screen, radians: 0 straight up (the way the driver looks),
  // positive clockwise (to the right), ±pi pointing down (behind).
  float arrowRadians = 0.0f;
  // How far the arrow's head is bent from its shaft, radians, positive to the
  // right; 0 for a straight arrow. Only a Turn bends it: ahead of the
  // junction the shaft runs up the road and the head turns as the road does;
  // at the junction the shaft stands straight up and the head, at
  // arrowRadians + bendRadians, points the way out of it.
  float bendRadians = 0.0f;
  // The metres the distance text shows, before rounding: along the route,
  // easing over the last stretch into the straight distance to the bay, which
  // alone counts once the bay is within half the stretch.
  float distance = 0.0f;
  CueText distanceText;  // "350 m"
  CueText instruction;   // "Turn left in 40 m", "Bay on the right", … ; may be empty
};

struct CueSettings {
  // Metres before a junction its turn is announced, and under which it is
  // announced as "now".
  float announceTurn = 80.0f;
  float turnNow = 10.0f;
  // Metres along the route that make the last stretch.
  float nearDestination = 40.0f;
  // Within parkingReach metres of a bay that runs along its road, a driver
  // in line with it (within parkedAcross metres of its middle line) is told
  // how far to go on or back, and to stop once within parkedAlong metres of
  // its centre. The bay's sensors see an engine a good half metre further
  // off either way, turned as far as lineUpDegrees: told to stop, a driver
  // is parked. Without a road the bay has no length: within atDestination
  // metres of its centre is in it.
  float parkingReach = 6.0f;
  float parkedAlong = 1.0f;
  float parkedAcross = 1.25f;
  float atDestination = 1.0f;
  // The route's way this far from the looking direction (degrees) is behind.
  float turnAroundDegrees = 110.0f;
  // The bay this far from the looking direction (degrees) is behind; this
  // close to it, ahead (once the vehicle has left the road for it).
  float behindDegrees = 110.0f;
  float aheadDegrees = 30.0f;
  // In the bay, a driver looking further than this (degrees) from the way
  // the bay runs is told to line up with it.
  float lineUpDegrees = 20.0f;
  // Past the junction's centre and looking within this (degrees) of the
  // way out, the driver has made the turn: it is no longer announced.
  float turnMadeDegrees = 15.0f;
  // On the last stretch, a driver further off the route than half a road
  // (metres), or looking further than this (degrees) off the road's way
  // towards the bay's side, has left the road for the bay: the side said is
  // then where the arrow points, not the road's side.
  float halfRoad = 6.0f;
  float turnedInDegrees = 15.0f;
  // Off the route by more than pullStart metres, the arrow turns from the
  // route's direction towards the route, fully so pullRange metres further.
  float pullStart = 6.0f;
  float pullRange = 14.0f;
  // Further off the route than this, the way back comes before any turn.
  float strayed = 12.0f;
};

// The cue for a route as the guidance shows it now, seen by a driver looking
// along `viewForward` on the ground (world x, z; need not be unit length).
// The window passes the camera's forward direction, a headless pilot the
// vehicle's: the chase camera looks along the vehicle.
GuidanceCue guidanceCue(const RouteView& route, Vec2 viewForward, const CueSettings& settings = {});

// The ground direction (x, z) a rotation looks along: its forward, flattened.
Vec2 groundForward(Quat rotation);

}  // namespace fc::nav
