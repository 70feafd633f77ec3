// Road graph: building it from centre lines, nearest road point, Dijkstra.
#include "sdk/navigation/road_graph.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <set>
#include <utility>

#include <glm/geometric.hpp>

namespace fc::nav {

namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();

float cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

// Parameter (0..1) of the point of segment ab closest to p.
float closestAlong(Vec2 a, Vec2 b, Vec2 p) {
  const Vec2 ab = b - a;
  const float lengthSquared = glm::dot(ab, ab);
  if (lengthSquared <= 0.0f) return 0.0f;
  return std::clamp(glm::dot(p - a, ab) / lengthSquared, 0.0f, 1.0f);
}

// Where along line `a` the line `b` meets it, if it does: the parameters of
// b's end points lying on a (T-junctions, overlaps) and of a proper crossing.
void meetingPoints(const RoadLine& a, const RoadLine& b, float tolerance, std::vector<float>& out) {
  const Vec2 da = a.to - a.from;
  const Vec2 db = b.to - b.from;
  for (Vec2 end : {b.from, b.to}) {
    const float t = closestAlong(a.from, a.to, end);
    if (glm::distance(a.from + da * t, end) <= tolerance) out.push_back(t);
  }
  const float denominator = cross(da, db);
  // Parallel lines meet only through end points, handled above.
  if (std::abs(denominator) <= 1e-6f * glm::length(da) * glm::length(db)) return;
  const Vec2 offset = b.from - a.from;
  const float t = cross(offset, db) / denominator;
  const float u = cross(offset, da) / denominator;
  if (t >= 0.0f && t <= 1.0f && u >= 0.0f && u <= 1.0f) out.push_back(t);
}

// The node at `p`, made if no node lies within `tolerance`. The first node
// found in index order wins, which keeps the build deterministic.
int nodeAt(std::vector<Vec2>& nodes, Vec2 p, float tolerance) {
  for (size_t i = 0; i < nodes.size(); ++i) {
    if (glm::distance(nodes[i], p) <= tolerance) return static_cast<int>(i);
  }
  nodes.push_back(p);
  return static_cast<int>(nodes.size() - 1);
}

}  // namespace

RoadGraph RoadGraph::build(std::span<const RoadLine> lines, float joinTolerance) {
  RoadGraph graph;
  std::set<std::pair<int, int>> known;
  for (size_t i = 0; i < lines.size(); ++i) {
    const RoadLine& line = lines[i];
    if (glm::distance(line.from, line.to) <= joinTolerance) continue;
    std::vector<float> cuts{0.0f, 1.0f};
    for (size_t j = 0; j < lines.size(); ++j) {
      if (j != i) meetingPoints(line, lines[j], joinTolerance, cuts);
    }
    std::sort(cuts.begin(), cuts.end());
    int previous = -1;
    for (float t : cuts) {
      const int node = nodeAt(graph.nodes_, line.from + (line.to - line.from) * t, joinTolerance);
      if (previous >= 0 && node != previous) {
        const auto key = std::minmax(previous, node);
        if (known.insert(key).second) {
          const float length = glm::distance(graph.nodes_[static_cast<size_t>(previous)],
                                             graph.nodes_[static_cast<size_t>(node)]);
          graph.edges_.push_back({previous, node, length});
        }
      }
      previous = node;
    }
  }
  graph.adjacency_.resize(graph.nodes_.size());
  for (size_t e = 0; e < graph.edges_.size(); ++e) {
    graph.adjacency_[static_cast<size_t>(graph.edges_[e].from)].push_back(static_cast<int>(e));
    graph.adjacency_[static_cast<size_t>(graph.edges_[e].to)].push_back(static_cast<int>(e));
  }
  return graph;
}

std::optional<RoadPoint> RoadGraph::nearestRoadPoint(Vec2 p) const {
  std::optional<RoadPoint> best;
  for (size_t e = 0; e < edges_.size(); ++e) {
    const Vec2 a = nodes_[static_cast<size_t>(edges_[e].from)];
    const Vec2 b = nodes_[static_cast<size_t>(edges_[e].to)];
    const float t = closestAlong(a, b, p);
    const Vec2 onRoad = a + (b - a) * t;
    const float distance = glm::distance(onRoad, p);
    if (!best || distance < best->distance) best = RoadPoint{onRoad, static_cast<int>(e), t, distance};
  }
  return best;
}

std::optional<RoadReach> RoadGraph::reachFrom(Vec2 from) const {
  std::optional<RoadReach> reach(std::in_place);
  if (!reachFrom(from, *reach)) return std::nullopt;
  return reach;
}

bool RoadGraph::reachFrom(Vec2 from, RoadReach& reach) const {
  const auto entry = nearestRoadPoint(from);
  if (!entry) return false;
  const Edge& entryEdge = edges_[static_cast<size_t>(entry->edge)];
  reach.entry = *entry;
  std::vector<float>& cost = reach.cost;
  std::vector<int>& previous = reach.previous;
  cost.assign(nodes_.size(), kInfinity);
  previous.assign(nodes_.size(), -1);
  auto& open = reach.frontier;
  open.clear();

  // Dijkstra from the entry point, which reaches the two ends of its edge
  // directly. `previous` is -1 for those two: their way starts at the entry.
  // The frontier is a min-heap of (metres, node); ties go to the lower node.
  const auto push = [&](float c, int node) {
    open.emplace_back(c, node);
    std::push_heap(open.begin(), open.end(), std::greater<>{});
  };
  const auto seed = [&](int node, float c) {
    if (c < cost[static_cast<size_t>(node)]) {
      cost[static_cast<size_t>(node)] = c;
      push(c, node);
    }
  };
  seed(entryEdge.from, entry->along * entryEdge.length);
  seed(entryEdge.to, (1.0f - entry->along) * entryEdge.length);
  while (!open.empty()) {
    const auto [c, node] = open.front();
    std::pop_heap(open.begin(), open.end(), std::greater<>{});
    open.pop_back();
    if (c > cost[static_cast<size_t>(node)]) continue;
    for (int e : adjacency_[static_cast<size_t>(node)]) {
      const Edge& edge = edges_[static_cast<size_t>(e)];
      const int other = edge.from == node ? edge.to : edge.from;
      const float next = c + edge.length;
      if (next < cost[static_cast<size_t>(other)]) {
        cost[static_cast<size_t>(other)] = next;
        previous[static_cast<size_t>(other)] = node;
        push(next, other);
      }
    }
  }
  return true;
}

std::vector<Vec2> RoadGraph::wayTo(const RoadReach& reach, int node) const {
  std::vector<Vec2> way;
  wayTo(reach, node, way);
  return way;
}

void RoadGraph::wayTo(const RoadReach& reach, int node, std::vector<Vec2>& way) const {
  way.clear();
  if (node < 0 || static_cast<size_t>(node) >= nodes_.size() || reach.cost[static_cast<size_t>(node)] == kInfinity)
    return;
  // The entry point, then the nodes passed, filled in from the far end.
  size_t passed = 0;
  for (int n = node; n >= 0; n = reach.previous[static_cast<size_t>(n)]) ++passed;
  way.resize(passed + 1);
  way.front() = reach.entry.position;
  size_t slot = passed;
  for (int n = node; n >= 0; n = reach.previous[static_cast<size_t>(n)]) way[slot--] = nodes_[static_cast<size_t>(n)];
  // An entry point on a node would repeat it.
  const auto same = [](Vec2 a, Vec2 b) { return glm::distance(a, b) < 1e-3f; };
  way.erase(std::unique(way.begin(), way.end(), same), way.end());
}

std::optional<int> RoadGraph::nodeNear(Vec2 p, float tolerance) const {
  for (size_t i = 0; i < nodes_.size(); ++i)
    if (glm::distance(nodes_[i], p) <= tolerance) return static_cast<int>(i);
  return std::nullopt;
}

std::optional<std::vector<Vec2>> RoadGraph::shortestRoute(Vec2 from, Vec2 to) const {
  const auto reach = reachFrom(from);
  if (!reach) return std::nullopt;
  return shortestRoute(*reach, to);
}

std::optional<std::vector<Vec2>> RoadGraph::shortestRoute(const RoadReach& reach, Vec2 to) const {
  std::optional<std::vector<Vec2>> route(std::in_place);
  if (!shortestRoute(reach, to, *route)) return std::nullopt;
  return route;
}

bool RoadGraph::shortestRoute(const RoadReach& reach, Vec2 to, std::vector<Vec2>& route) const {
  route.clear();
  const auto exit = nearestRoadPoint(to);
  if (!exit) return false;
  const RoadPoint& entry = reach.entry;
  const Edge& exitEdge = edges_[static_cast<size_t>(exit->edge)];

  // Leave through whichever end of the exit edge is cheaper, or stay on the
  // edge when both points share it and driving straight along it is shorter.
  const float viaFrom = reach.cost[static_cast<size_t>(exitEdge.from)] + exit->along * exitEdge.length;
  const float viaTo = reach.cost[static_cast<size_t>(exitEdge.to)] + (1.0f - exit->along) * exitEdge.length;
  const float direct = entry.edge == exit->edge ? glm::distance(entry.position, exit->position) : kInfinity;
  const float best = std::min({viaFrom, viaTo, direct});
  if (best == kInfinity) return false;

  if (direct > best) wayTo(reach, viaFrom <= viaTo ? exitEdge.from : exitEdge.to, route);
  else route.push_back(entry.position);
  route.push_back(exit->position);
  // An exit point on a node would repeat it.
  const auto same = [](Vec2 a, Vec2 b) { return glm::distance(a, b) < 1e-3f; };
  route.erase(std::unique(route.begin(), route.end(), same), route.end());
  return true;
}

float polylineLength(std::span<const Vec2> points) {
  float length = 0.0f;
  for (size_t i = 1; i < points.size(); ++i) length += glm::distance(points[i - 1], points[i]);
  return length;
}

}  // namespace fc::nav
