/*
 * Turns road centre lines into flat asphalt and paint: it finds where the lines cross, lays a
 * square at each such point, then cuts each road at the same points and fills the stretches left
 * between them. Squares and cuts work from one list made by junctions(), so they agree on where a
 * junction lies. RoadFrame turns distances along and across a road into ground positions, which
 * keeps the stretch and paint sums one-dimensional. A road needs two distinct ends, because its
 * direction comes from dividing by its length.
 */
#include "scenes/street_surface.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "platform/surface_layers.h"

namespace fc::city {

namespace {

constexpr Color kAsphalt{0.24f, 0.24f, 0.26f, 1.0f};
constexpr Color kPaint{0.93f, 0.93f, 0.90f, 1.0f};

constexpr float kEdgeLineWidth = 0.15f;
constexpr float kEdgeLineInset = 0.5f;  // from the asphalt's edge
constexpr float kCentreLineWidth = 0.15f;
constexpr float kDash = 3.0f;
constexpr float kDashGap = 3.0f;
// Crossing stripes across the road: this wide, this far apart (centre to centre).
constexpr float kStripeWidth = 0.7f;
constexpr float kStripePitch = 1.6f;
// One tolerance serves for merging junction points, for testing whether a point is on a road and
// for deciding whether a road ends at a junction.
constexpr float kSamePoint = 0.01f;

// The distance along a road at which `p` lies on its centre line, if it does.
bool onRoad(const Road& road, Vec2 p, float& along) {
  const Vec2 d = road.to - road.from;
  const float length = glm::length(d);
  const Vec2 dir = d / length;
  along = glm::dot(p - road.from, dir);
  const Vec2 nearest = road.from + dir * along;
  // The projection alone would accept points far off to the side, so the distance to the line is
  // tested as well as the position between the ends.
  return glm::distance(nearest, p) < kSamePoint && along > -kSamePoint && along < length + kSamePoint;
}

// Where two road lines cross, if they do (end points included).
bool crossing(const Road& a, const Road& b, Vec2& at) {
  const Vec2 da = a.to - a.from, db = b.to - b.from;
  const float den = da.x * db.y - da.y * db.x;
  // Parallel roads have no single crossing point, so two roads that continue each other in a
  // straight line make no junction here.
  if (std::abs(den) < 1e-6f) return false;
  const Vec2 w = b.from - a.from;
  const float t = (w.x * db.y - w.y * db.x) / den;
  const float u = (w.x * da.y - w.y * da.x) / den;
  const float eps = 1e-4f;
  // t and u are fractions of each road's length, not metres. Roads (0,0)-(100,0) and
  // (50,-20)-(50,20) give den 4000 and t = u = 0.5, so they meet at (50,0).
  if (t < -eps || t > 1 + eps || u < -eps || u > 1 + eps) return false;
  at = a.from + da * t;
  return true;
}

// A flat piece along a road: `along` metres from its start, `across` to the
// right of its centre line, at height `y`.
struct RoadFrame {
  Vec2 from;
  Vec2 dir;
  Vec2 right;
  float yaw;

  CityShape plane(std::string_view name, float along, float across, float width, float length, float y,
                  Color colour, Surface surface) const {
    const Vec2 p = from + dir * along + right * across;
    return {name, MeshShape::Plane, {{p.x, y, p.y}, {width, kPlaneThickness, length}, yaw}, colour, surface};
  }
};

RoadFrame frameOf(const Road& road) {
  const Vec2 dir = glm::normalize(road.to - road.from);
  // A road towards +y has yaw 0 and its right at +x; one towards +x has yaw 90. The ground's y
  // becomes world z in plane().
  return {road.from, dir, {dir.y, -dir.x}, glm::degrees(std::atan2(dir.x, dir.y))};
}

// The paint on one stretch between `start` and `end` (along the road);
// `crossingAtStart` and `crossingAtEnd` say whether a junction lies there.
void addStretchPaint(const Road& road, const RoadFrame& f, float start, float end, bool crossingAtStart,
                     bool crossingAtEnd, CityShapes& out) {
  // Lines stop clear of the crossing: 0.5 + 3 + 0.5 = 4 m from a junction's square, but only 0.5 m
  // from a free end.
  const float zone = kCrossingGap + kCrossingLength + kCrossingGap;
  const float lineStart = start + (crossingAtStart ? zone : kCrossingGap);
  const float lineEnd = end - (crossingAtEnd ? zone : kCrossingGap);
  if (lineEnd > lineStart) {
    const float mid = (lineStart + lineEnd) / 2, length = lineEnd - lineStart;
    const float edge = road.width / 2 - kEdgeLineInset;
    for (float side : {-1.0f, 1.0f})
      out.push_back(f.plane("Edge Line", mid, side * edge, kEdgeLineWidth, length, layers::kMarkingTop, kPaint,
                            Surface::Plain));
    const float dashed = length - 2 * kDashGap;
    const int dashes = static_cast<int>(std::floor((dashed + kDashGap) / (kDash + kDashGap)));
    // Centres the row of dashes on the stretch. Lines from 4 to 36 m leave 26 m for dashes, so
    // four fit, centred at 11, 17, 23 and 29 m. Too short a line gives a count of 0 or -1, and the
    // loop draws nothing.
    const float first = mid - (static_cast<float>(dashes) * (kDash + kDashGap) - kDashGap) / 2 + kDash / 2;
    for (int i = 0; i < dashes; ++i)
      out.push_back(f.plane("Centre Line", first + static_cast<float>(i) * (kDash + kDashGap), 0.0f,
                            kCentreLineWidth, kDash, layers::kMarkingTop, kPaint, Surface::Plain));
  }
  const int stripes = static_cast<int>(std::floor((road.width - 2 * kEdgeLineInset) / kStripePitch));
  // Spreads the stripes evenly about the centre line: an 8 m road takes four, at -2.4, -0.8, 0.8
  // and 2.4 m.
  const float firstStripe = -static_cast<float>(stripes - 1) * kStripePitch / 2;
  for (int atEnd = 0; atEnd < 2; ++atEnd) {
    if (!(atEnd ? crossingAtEnd : crossingAtStart)) continue;
    const float centre = atEnd ? end - kCrossingGap - kCrossingLength / 2 : start + kCrossingGap + kCrossingLength / 2;
    for (int s = 0; s < stripes; ++s)
      out.push_back(f.plane("Crossing", centre, firstStripe + static_cast<float>(s) * kStripePitch, kStripeWidth,
                            kCrossingLength, layers::kMarkingTop, kPaint, Surface::Plain));
  }
}

}  // namespace

std::vector<Vec2> junctions(const std::vector<Road>& roads) {
  std::vector<Vec2> points;
  for (size_t i = 0; i < roads.size(); ++i) {
    for (size_t j = i + 1; j < roads.size(); ++j) {
      Vec2 at;
      if (!crossing(roads[i], roads[j], at)) continue;
      // Three roads through one point are found as three pairs, but must give one junction.
      const bool known = std::any_of(points.begin(), points.end(),
                                     [&](Vec2 p) { return glm::distance(p, at) < kSamePoint; });
      if (!known) points.push_back(at);
    }
  }
  return points;
}

void addStreetSurface(const std::vector<Road>& roads, CityShapes& out) {
  const std::vector<Vec2> points = junctions(roads);
  for (Vec2 p : points) {
    // The widest road through it sets the square.
    float width = 0.0f;
    for (const Road& road : roads) {
      float along = 0.0f;
      if (onRoad(road, p, along)) width = std::max(width, road.width);
    }
    out.push_back({"Junction", MeshShape::Plane, {{p.x, layers::kRoadTop, p.y}, {width, kPlaneThickness, width}, 0.0f},
                   kAsphalt, Surface::Road});
  }
  for (const Road& road : roads) {
    const RoadFrame f = frameOf(road);
    const float length = glm::length(road.to - road.from);
    std::vector<float> cuts;
    for (Vec2 p : points) {
      float along = 0.0f;
      if (onRoad(road, p, along)) cuts.push_back(along);
    }
    // Junctions come in the order the road pairs were tested, while the stretches below need
    // neighbouring cuts in order along the road.
    std::sort(cuts.begin(), cuts.end());
    // The road's own ends, where no junction is, end the asphalt there.
    const bool startsAtJunction = !cuts.empty() && cuts.front() < kSamePoint;
    const bool endsAtJunction = !cuts.empty() && cuts.back() > length - kSamePoint;
    // Both flags are settled before the list grows, as these additions change its first and last
    // entries. A free end runs on by half the road's width.
    if (!startsAtJunction) cuts.insert(cuts.begin(), -road.width / 2);
    if (!endsAtJunction) cuts.push_back(length + road.width / 2);
    for (size_t k = 0; k + 1 < cuts.size(); ++k) {
      const bool junctionBefore = k > 0 || startsAtJunction;
      const bool junctionAfter = k + 2 < cuts.size() || endsAtJunction;
      // Half the width is taken off only at junctions, to leave room for the square. An 8 m wide,
      // 100 m road with junctions at 0 and 50 has cuts 0, 50 and 104, giving stretches 4 to 46 and
      // 54 to 104.
      const float start = cuts[k] + (junctionBefore ? road.width / 2 : 0.0f);
      const float end = cuts[k + 1] - (junctionAfter ? road.width / 2 : 0.0f);
      // Junctions no further apart than the road's width leave nothing between their squares, so
      // neither asphalt nor paint is added.
      if (end <= start) continue;
      out.push_back(f.plane("Asphalt", (start + end) / 2, 0.0f, road.width, end - start, layers::kRoadTop, kAsphalt,
                            Surface::Road));
      addStretchPaint(road, f, start, end, junctionBefore, junctionAfter, out);
    }
  }
}

}  // namespace fc::city
