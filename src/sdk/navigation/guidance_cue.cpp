// Guidance cue: choosing what the arrow says from the route and the view.
#include "sdk/navigation/guidance_cue.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>

#include <glm/geometric.hpp>

#include "sdk/navigation/road_graph.h"
#include "sdk/navigation/route_track.h"

namespace fc::nav {

namespace {

constexpr float kRadians = 3.14159265358979f / 180.0f;
// The longest bend drawn: sharper turns still read as sharp.
constexpr float kWidestBend = 150.0f * kRadians;

Vec2 unitOr(Vec2 v, Vec2 fallback) {
  const float length = glm::length(v);
  return length > 1e-5f ? v / length : fallback;
}

const char* side(float degrees) { return degrees > 0.0f ? "right" : "left"; }

// "Turn", "Bear" or "Sharp", by how far the road turns.
const char* turnWord(float degrees) {
  const float a = std::abs(degrees);
  if (a < 50.0f) return "Bear";
  if (a >= 120.0f) return "Sharp";
  return "Turn";
}

}  // namespace

void CueText::format(const char* pattern, ...) {
  va_list args;
  va_start(args, pattern);
  const int n = std::vsnprintf(chars_.data(), chars_.size(), pattern, args);
  va_end(args);
  size_ = n < 0 ? 0 : std::min(static_cast<size_t>(n), kCapacity - 1);
}

Vec2 groundForward(Quat rotation) {
  const Vec3 f = rotation * kForward;
  return unitOr(Vec2{f.x, f.z}, Vec2{0.0f, 1.0f});
}

GuidanceCue guidanceCue(const RouteView& route, Vec2 viewForward, const CueSettings& s) {
  GuidanceCue cue;
  if (!route.planned) return cue;
  const Vec2 vehicle = groundPoint(route.position);
  const Vec2 bay = groundPoint(route.destination);
  const Vec2 routeWay = unitOr(groundPoint(route.direction), Vec2{0.0f, 1.0f});
  const float viewHeading = headingOf(unitOr(viewForward, routeWay));
  const auto onScreen = [&](Vec2 d) { return headingDifference(viewHeading, headingOf(d)); };

  // The distance along the route, easing over the first half of the last
  // stretch into the straight distance to the bay, which alone counts once
  // the bay is that close: continuous, falling as the vehicle nears, and
  // untouched by the way it cuts across the forecourt.
  const float toBay = glm::distance(vehicle, bay);
  const float along = std::max(route.arrived ? 0.0f : route.remainingDistance, toBay);
  const float half = 0.5f * s.nearDestination;
  const float share = std::clamp((along - half) / half, 0.0f, 1.0f) * std::clamp((toBay - half) / half, 0.0f, 1.0f);
  cue.distance = toBay + (along - toBay) * share;
  cue.distanceText.format("%ld m", std::lround(cue.distance));

  // Round the corner and lined up with the way out of it, the driver has
  // made the turn, though the route still rounds it off for a few metres:
  // "Turn left now" would then ask for a second turn.
  const float wayOut = headingOf(routeWay) + route.nextTurn.remainingDegrees * kRadians;
  const bool turnMade = route.nextTurn.degrees != 0.0f && route.nextTurn.distance <= 0.0f &&
                        std::abs(headingDifference(viewHeading, wayOut)) <= s.turnMadeDegrees * kRadians;
  const bool turnAhead = route.nextTurn.degrees != 0.0f && !turnMade;
  // At a bay along its road, the directions go by the bay's own lines: how
  // far along it the vehicle stands from its centre (either end is a way
  // in), how far off its middle line, and how far turned from it.
  const Vec2 road = groundPoint(route.roadAtDestination);
  if (toBay <= s.parkingReach && glm::length(road) > 0.0f) {
    const Vec2 axis = glm::dot(road, viewForward) >= 0.0f ? glm::normalize(road) : -glm::normalize(road);
    const Vec2 toCentre = bay - vehicle;
    const float ahead = glm::dot(toCentre, axis);
    const float across = std::abs(axis.x * toCentre.y - axis.y * toCentre.x);
    const float turned = headingDifference(viewHeading, headingOf(axis));
    if (across <= s.parkedAcross) {
      cue.arrowRadians = onScreen(unitOr(toCentre, axis));
      const bool linedUp = std::abs(turned) <= s.lineUpDegrees * kRadians;
      const bool inIt = std::abs(ahead) <= s.parkedAlong;
      cue.state = inIt ? CueState::AtDestination : CueState::Parking;
      // Turned from the bay's lines, the way to turn is the way they run.
      if (!linedUp) cue.instruction.format("Turn %s to line up", side(turned));
      else if (inIt) cue.instruction.format("Stop in the bay");
      else if (ahead > 0.0f) cue.instruction.format("Forward %ld m", std::max(1L, std::lround(ahead)));
      else cue.instruction.format("Back up %ld m", std::max(1L, std::lround(-ahead)));
      return cue;
    }
  } else if (toBay <= s.atDestination) {
    cue.state = CueState::AtDestination;
    cue.arrowRadians = onScreen(unitOr(bay - vehicle, routeWay));
    cue.instruction.format("Stop in the bay");
    return cue;
  }
  if (route.arrived || (!turnAhead && along <= s.nearDestination)) {
    cue.state = CueState::NearDestination;
    cue.arrowRadians = onScreen(bay - vehicle);
    // On the road the bay lies on the side the route turns off it; once the
    // vehicle has left the road for it (past the road's point beside it,
    // more than half a road off the route, or turned in towards the bay's
    // side), wherever the arrow points: "Bay on the right" while the driver
    // swerves right into the forecourt would ask for more of the same.
    const float offRoad = glm::length(road) > 0.0f ? headingDifference(headingOf(road), viewHeading) : 0.0f;
    const bool turnedIn = offRoad * route.arrivalDegrees > 0.0f && std::abs(offRoad) > s.turnedInDegrees * kRadians;
    const bool offTheRoad = route.arrived || route.remaining.size() <= 2 || route.offRoute > s.halfRoad || turnedIn;
    // The text never names the side opposite to the arrow either: a driver who
    // came another way (across a park, past the bay) reads both as one.
    const float arrowDegrees = cue.arrowRadians / kRadians;
    float sideDegrees = offTheRoad ? arrowDegrees : route.arrivalDegrees;
    if (std::abs(arrowDegrees) >= s.aheadDegrees && sideDegrees * arrowDegrees < 0.0f) sideDegrees = arrowDegrees;
    if (std::abs(cue.arrowRadians) > s.behindDegrees * kRadians) cue.instruction.format("Bay behind you");
    else if (std::abs(sideDegrees) < s.aheadDegrees) cue.instruction.format("Bay ahead");
    else cue.instruction.format("Bay on the %s", side(sideDegrees));
    return cue;
  }

  // Along the road, turning towards the route when the vehicle has left it.
  const Vec2 back = groundPoint(route.onRoute) - vehicle;
  const float pull = std::clamp((route.offRoute - s.pullStart) / s.pullRange, 0.0f, 1.0f);
  const Vec2 way = unitOr(routeWay * (1.0f - pull) + unitOr(back, routeWay) * pull, routeWay);
  cue.arrowRadians = onScreen(way);
  const RouteTurn& turn = route.nextTurn;
  const bool onTheRoad = route.offRoute <= s.strayed;
  // At the junction the way out of it is what counts: the arrow stands
  // straight up, the way the driver looks, its head bent to the way out.
  const bool turningNow = turnAhead && onTheRoad && turn.distance < s.turnNow;
  if (turningNow) {
    const float out = headingOf(routeWay) + turn.remainingDegrees * kRadians;
    const float bend = headingDifference(viewHeading, out);
    if (std::abs(bend) <= s.turnAroundDegrees * kRadians) {
      cue.state = CueState::Turn;
      cue.arrowRadians = 0.0f;
      cue.bendRadians = std::clamp(bend, -kWidestBend, kWidestBend);
      cue.instruction.format("%s %s now", turnWord(turn.degrees), side(turn.degrees));
      return cue;
    }
    cue.arrowRadians = bend;
  }
  if (std::abs(cue.arrowRadians) > s.turnAroundDegrees * kRadians) {
    cue.state = CueState::TurnAround;
    cue.instruction.format("Turn around");
    return cue;
  }
  if (!onTheRoad) {
    cue.state = CueState::BackToRoute;
    cue.instruction.format("Back to the route");
    return cue;
  }
  if (turnAhead && turn.distance <= s.announceTurn) {
    // Ahead of the junction: up the road, then bent the way the road turns.
    cue.state = CueState::Turn;
    cue.bendRadians = std::clamp(turn.remainingDegrees * kRadians, -kWidestBend, kWidestBend);
    const long metres = std::lround(turn.distance / 5.0f) * 5;
    cue.instruction.format("%s %s in %ld m", turnWord(turn.degrees), side(turn.degrees), metres);
    return cue;
  }
  cue.state = CueState::FollowRoad;
  return cue;
}

}  // namespace fc::nav
