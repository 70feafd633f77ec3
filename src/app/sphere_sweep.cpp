#include "app/sphere_sweep.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace fc::app {

namespace {

constexpr float kTiny = 1e-6f;

// Where a line through `origin` along `dir` (in the box's own frame) is inside
// the box of half size `half`: the entry and exit parameters, none if never.
std::optional<std::pair<float, float>> slabs(Vec3 origin, Vec3 dir, Vec3 half) {
  float enter = -std::numeric_limits<float>::infinity();
  float leave = std::numeric_limits<float>::infinity();
  for (int i = 0; i < 3; ++i) {
    if (std::abs(dir[i]) < kTiny) {
      if (std::abs(origin[i]) > half[i]) return std::nullopt;
      continue;
    }
    float a = (-half[i] - origin[i]) / dir[i];
    float b = (half[i] - origin[i]) / dir[i];
    if (a > b) std::swap(a, b);
    enter = std::max(enter, a);
    leave = std::min(leave, b);
    if (enter > leave) return std::nullopt;
  }
  return std::make_pair(enter, leave);
}

// The same for a ball of `radius` about the origin.
std::optional<std::pair<float, float>> ballSpan(Vec3 origin, Vec3 dir, float radius) {
  const float a = glm::dot(dir, dir);
  const float b = glm::dot(origin, dir);
  const float c = glm::dot(origin, origin) - radius * radius;
  if (a < kTiny * kTiny) {
    if (c > 0.0f) return std::nullopt;
    return std::make_pair(-std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity());
  }
  const float disc = b * b - a * c;
  if (disc < 0.0f) return std::nullopt;
  const float root = std::sqrt(disc);
  return std::make_pair((-b - root) / a, (-b + root) / a);
}

// Whether the span meets the segment's 0..1.
bool onSegment(const std::optional<std::pair<float, float>>& span) {
  return span && span->second >= 0.0f && span->first <= 1.0f;
}

}  // namespace

Obstacle obstacleOf(MeshShape shape, const frontend::Mat4& model) {
  Obstacle o;
  o.centre = Vec3(model[3]);
  std::array<float, 3> length{};
  for (int i = 0; i < 3; ++i) {
    const Vec3 column(model[i]);
    length[static_cast<size_t>(i)] = glm::length(column);
    if (length[static_cast<size_t>(i)] > kTiny)
      o.axes[static_cast<size_t>(i)] = column / length[static_cast<size_t>(i)];
  }
  // A flat shape (a plane has no thickness) still has a side across it.
  for (size_t i = 0; i < 3; ++i) {
    if (length[i] > kTiny) continue;
    const Vec3 across = glm::cross(o.axes[(i + 1) % 3], o.axes[(i + 2) % 3]);
    if (glm::length(across) > kTiny) o.axes[i] = glm::normalize(across);
  }
  o.half = Vec3{length[0], length[1], length[2]} * 0.5f;
  const float widest = std::max({o.half.x, o.half.y, o.half.z});
  const float narrowest = std::min({o.half.x, o.half.y, o.half.z});
  // A ball squashed into an egg is kept in its box, which holds it.
  if (shape == MeshShape::Sphere && widest - narrowest <= 0.02f * widest) {
    o.ball = true;
    o.half = Vec3{widest};
  }
  return o;
}

Obstacle boxBetween(Vec3 min, Vec3 max) {
  Obstacle o;
  o.centre = (min + max) * 0.5f;
  o.half = glm::max(max - min, Vec3{0.0f}) * 0.5f;
  return o;
}

namespace {
Vec3 local(const Obstacle& s, Vec3 v) {
  return {glm::dot(v, s.axes[0]), glm::dot(v, s.axes[1]), glm::dot(v, s.axes[2])};
}
}  // namespace

float bottomOf(const Obstacle& s) {
  if (s.ball) return s.centre.y - s.half.x;
  float down = 0.0f;
  for (size_t i = 0; i < 3; ++i) down += std::abs(s.axes[i].y) * s.half[static_cast<int>(i)];
  return s.centre.y - down;
}

bool within(const Obstacle& s, Vec3 point, float radius) {
  const Vec3 p = point - s.centre;
  if (s.ball) return glm::dot(p, p) <= (s.half.x + radius) * (s.half.x + radius);
  const Vec3 l = local(s, p);
  return std::abs(l.x) <= s.half.x + radius && std::abs(l.y) <= s.half.y + radius && std::abs(l.z) <= s.half.z + radius;
}

bool contains(const Obstacle& s, Vec3 point) { return within(s, point, 0.0f); }

namespace {
// How far a box reaches from its centre along the unit `axis`.
float reach(const Obstacle& box, Vec3 axis) {
  float r = 0.0f;
  for (size_t i = 0; i < 3; ++i) r += std::abs(glm::dot(box.axes[i], axis)) * box.half[static_cast<int>(i)];
  return r;
}
}  // namespace

bool overlaps(const Obstacle& a, const Obstacle& b) {
  if (a.ball && b.ball) return glm::distance(a.centre, b.centre) <= a.half.x + b.half.x;
  if (a.ball || b.ball) {
    const Obstacle& box = a.ball ? b : a;
    const Obstacle& ball = a.ball ? a : b;
    // The box's point nearest the ball's centre.
    const Vec3 l = glm::clamp(local(box, ball.centre - box.centre), -box.half, box.half);
    const Vec3 nearest = box.centre + box.axes[0] * l.x + box.axes[1] * l.y + box.axes[2] * l.z;
    return glm::distance(nearest, ball.centre) <= ball.half.x;
  }
  // Two boxes: apart when some axis of either, or a cross of one of each,
  // separates them.
  const Vec3 between = b.centre - a.centre;
  const auto apartAlong = [&](Vec3 axis) {
    const float len = glm::length(axis);
    if (len < kTiny) return false;
    axis /= len;
    return std::abs(glm::dot(between, axis)) > reach(a, axis) + reach(b, axis);
  };
  for (size_t i = 0; i < 3; ++i)
    if (apartAlong(a.axes[i]) || apartAlong(b.axes[i])) return false;
  for (size_t i = 0; i < 3; ++i)
    for (size_t j = 0; j < 3; ++j)
      if (apartAlong(glm::cross(a.axes[i], b.axes[j]))) return false;
  return true;
}

std::optional<float> sweepSphere(const Obstacle& s, Vec3 from, Vec3 delta, float radius) {
  // The sphere's centre against the shape grown by the radius (a box grown
  // with square edges, a little more than the rounded true one, never less).
  const auto span = [&](float grow) {
    if (s.ball) return ballSpan(from - s.centre, delta, s.half.x + grow);
    return slabs(local(s, from - s.centre), local(s, delta), s.half + Vec3{grow});
  };
  const auto grown = span(radius);
  if (!onSegment(grown)) return std::nullopt;
  if (grown->first >= 0.0f) return grown->first;
  // Starting within the radius of the shape: inside it there is nothing to
  // keep clear of; beside it only a way that goes on into it is blocked.
  if (contains(s, from)) return std::nullopt;
  if (onSegment(span(0.0f))) return 0.0f;
  return std::nullopt;
}

}  // namespace fc::app
