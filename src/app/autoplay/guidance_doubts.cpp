#include "app/autoplay/guidance_doubts.h"

#include <fmt/format.h>

#include <cmath>
#include <optional>

#include <glm/geometric.hpp>

#include "app/autoplay/key_driving.h"
#include "app/autoplay/screen_reading.h"

namespace fc::autoplay {

namespace {

constexpr float kDegrees = 180.0f / 3.14159265f;
constexpr float kPi = 3.14159265f;

Vec2 ground(Vec3 p) { return {p.x, p.z}; }

Vec2 unitOr(Vec2 v, Vec2 fallback) {
  const float l = glm::length(v);
  return l > 1e-5f ? v / l : fallback;
}

}  // namespace

Doubts guidanceDoubts(const Sight& s) {
  Doubts d;
  if (!s.cueShown) return d;
  const nav::GuidanceCue& cue = s.cue;
  const std::string_view say = cue.instruction.view();
  const std::vector<Vec2>& route = s.map.route;  // the map's frame: the engine at the middle, heading up
  const SeenThing* self = s.nearest(SeenKind::Vehicle);

  // A turn announced ahead: the route on the map turns that way about there
  // (at a turn "now" the engine is already at the junction's corner).
  const std::optional<float> turnIn = metresIn(say);
  if (cue.state == nav::CueState::Turn && turnIn && s.mapShown && route.size() >= 3) {
    const bool left = say.find("left") != std::string_view::npos;
    float along = 0.0f;
    for (size_t i = 1; i + 1 < route.size(); ++i) {
      along += glm::distance(route[i - 1], route[i]);
      const float turn = turnRadians(route[i] - route[i - 1], route[i + 1] - route[i]) * kDegrees;
      if (std::abs(turn) < 30.0f || std::abs(along - *turnIn) > 20.0f) continue;
      d.mapTurns = turn < 0.0f ? "left" : "right";
      d.held[static_cast<size_t>(Doubt::TurnSide)] = (turn < 0.0f) != left;
      break;
    }
  }

  // "Turn ... now" with the picture already lined up with the way out.
  d.held[static_cast<size_t>(Doubt::TurnLingers)] =
      cue.state == nav::CueState::Turn && say.ends_with("now") && std::abs(cue.bendRadians) < 12.0f / kDegrees;

  // The bay's side: of the road, once the marking is in the picture ahead and
  // the engine still drives along the road it lies beside; and of the
  // picture, where the marking shows well off its middle.
  const SeenThing* bay = s.nearest(SeenKind::Bay);
  if (bay && self && say.starts_with("Bay on the ")) {
    const bool saysLeft = say.ends_with("left");
    const Vec2 f = unitOr(ground(self->forward), Vec2{0.0f, 1.0f});
    const bool alongTheRoad = std::abs(glm::dot(f, unitOr(ground(bay->forward), f))) > std::cos(15.0f / kDegrees);
    const Vec2 to = ground(bay->position) - ground(self->position);
    const float side = glm::dot(to, Vec2{f.y, -f.x});
    const bool roadSide = alongTheRoad && glm::dot(to, f) > 2.0f && std::abs(side) > 2.0f && (side < 0.0f) != saysLeft;
    const float across = bay->spot.pixel.x - s.window.x * 0.5f;
    const bool pictureSide = std::abs(across) > 0.1f * s.window.x && (across < 0.0f) != saysLeft;
    d.held[static_cast<size_t>(Doubt::BaySide)] = roadSide || pictureSide;
  }

  // Along the road, the arrow and the map's route lead the same way.
  if (cue.state == nav::CueState::FollowRoad && self && s.mapShown && route.size() >= 2) {
    const std::optional<Vec2> ahead = aimPoint(route, Vec2{0.0f}, 10.0f);
    const Vec2 view = unitOr(nav::groundForward(s.camera.rotation), Vec2{0.0f, 1.0f});
    // The arrow's way, from the picture's heading to the engine's (the map's up).
    const float arrow = cue.arrowRadians + turnRadians(ground(self->forward), view);
    if (ahead && glm::length(*ahead) > 3.0f) {
      d.degreesApart = std::abs(std::remainder(arrow - turnRadians(Vec2{0.0f, 1.0f}, *ahead), 2.0f * kPi)) * kDegrees;
      d.held[static_cast<size_t>(Doubt::ArrowOffRoute)] = d.degreesApart > 60.0f;
    }
  }
  return d;
}

std::string describe(Doubt doubt, const Sight& s, const Doubts& d) {
  const std::string_view say = s.cue.instruction.view();
  switch (doubt) {
    case Doubt::TurnSide: return fmt::format("the arrow says \"{}\" but the map's route turns {}", say, d.mapTurns);
    case Doubt::BaySide: return fmt::format("the arrow says \"{}\" but the bay is seen on the other side", say);
    case Doubt::ArrowOffRoute:
      return fmt::format("the arrow points {:.0f} degrees away from the map's route", d.degreesApart);
    case Doubt::TurnLingers: return fmt::format("the arrow still says \"{}\" with the turn made", say);
  }
  return {};
}

}  // namespace fc::autoplay
