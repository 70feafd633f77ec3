#pragma once
// The road network as a graph: nodes where roads meet or end, edges along the
// roads between them. It answers the questions route guidance asks: where is
// the nearest road, and which way along the roads is shortest.
//
// Everything here lies on the ground plane. A ground point is (world x, world
// z); groundPoint() turns a world position into one. The graph knows nothing
// of the city it came from: it is built from plain road centre lines, so any
// map (the city, a test grid) can feed it.
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "platform/math.h"

namespace fc::nav {

// The ground point under a world position.
inline Vec2 groundPoint(Vec3 world) { return {world.x, world.z}; }

// A straight stretch of road, by its centre line on the ground.
struct RoadLine {
  Vec2 from;
  Vec2 to;
};

// A point on the road network: where it is, which edge it lies on, and how far
// along that edge (0 at the edge's first node, 1 at its second).
struct RoadPoint {
  Vec2 position;
  int edge = -1;
  float along = 0.0f;
  // Distance from the point that was asked about.
  float distance = 0.0f;
};

// The shortest ways along the roads from one ground point to every node: the
// point joins the network at its nearest road point and may leave it towards
// either end of that edge. A reach searched again keeps its storage, so route
// guidance can plan while driving without touching the heap.
struct RoadReach {
  RoadPoint entry;
  // Metres along the roads from the entry to each node; infinity where no
  // road leads.
  std::vector<float> cost;
  // The node before each on its way there; -1 for the two ends of the entry's
  // edge, and for nodes not reached.
  std::vector<int> previous;
  // The search's frontier (metres, node), kept only for its storage.
  std::vector<std::pair<float, int>> frontier;
};

// Roads as nodes and edges, with nearest-point and shortest-route queries.
class RoadGraph {
 public:
  struct Edge {
    int from;
    int to;
    float length;
  };

  // Builds the graph from road centre lines. Lines are cut wherever they cross
  // or touch another line (an X crossing, or a T where one line ends on
  // another); points closer than `joinTolerance` become one node. Lines that
  // overlap along their length share their edges. Zero-length lines are
  // ignored.
  static RoadGraph build(std::span<const RoadLine> lines, float joinTolerance = 0.5f);

  const std::vector<Vec2>& nodes() const { return nodes_; }
  const std::vector<Edge>& edges() const { return edges_; }
  // Edges meeting at node n, as edge indices in ascending order.
  const std::vector<int>& edgesAt(int n) const { return adjacency_[static_cast<size_t>(n)]; }

  // The road point closest to `p`; nothing when the graph has no edges. Of two
  // equally close edges the one with the lower index wins.
  std::optional<RoadPoint> nearestRoadPoint(Vec2 p) const;

  // The shortest way along the roads from `from` to `to`, entering the network
  // at the road point nearest `from` and leaving it at the one nearest `to`.
  // The waypoints are that entry point, the nodes passed, and the exit point,
  // without repeats. Nothing when no road joins the two (separate networks or
  // an empty graph).
  std::optional<std::vector<Vec2>> shortestRoute(Vec2 from, Vec2 to) const;

  // Shortest ways from `from` to every node; nothing when the graph has no edges.
  std::optional<RoadReach> reachFrom(Vec2 from) const;
  // The same into `reach`, reusing its storage; false (and `reach` left as it
  // was) when the graph has no edges.
  bool reachFrom(Vec2 from, RoadReach& reach) const;
  // shortestRoute() from the point a reach was made for.
  std::optional<std::vector<Vec2>> shortestRoute(const RoadReach& reach, Vec2 to) const;
  // The same into `route`, reusing its storage; false (and `route` empty) when
  // no road leads there.
  bool shortestRoute(const RoadReach& reach, Vec2 to, std::vector<Vec2>& route) const;
  // The way from the reach's entry to node `node`: the entry point, then the
  // nodes passed, `node` last, without repeats. Empty when no road leads there.
  std::vector<Vec2> wayTo(const RoadReach& reach, int node) const;
  // The same into `way`, reusing its storage.
  void wayTo(const RoadReach& reach, int node, std::vector<Vec2>& way) const;
  // The most waypoints a route of shortestRoute() or wayTo() can have: the
  // entry and exit points and every node once.
  size_t longestRoute() const { return nodes_.size() + 2; }
  // The most entries a reach's frontier can hold: the entry edge's two ends
  // and one for each time an edge shortens a node's way.
  size_t largestFrontier() const { return 2 * edges_.size() + 2; }
  // The node within `tolerance` of `p`, if any (the lowest index of several).
  std::optional<int> nodeNear(Vec2 p, float tolerance = 0.01f) const;

 private:
  std::vector<Vec2> nodes_;
  std::vector<Edge> edges_;
  std::vector<std::vector<int>> adjacency_;
};

// Total length of a polyline.
float polylineLength(std::span<const Vec2> points);

}  // namespace fc::nav
