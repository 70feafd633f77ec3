#pragma once
// What a parking bay draws so that a driver finds it and knows how to stand
// in it: on the ground, the marking's dark fill, a bright outline round it
// and chevrons pointing the way in; above it, for the approach, a glowing,
// translucent light column with a pointer on it, outlined dark so that it
// reads against the sky as well as against a facade. Every part takes the marking's own
// colour, the one the bay's state writes (white empty, blue with one sensor
// covered, green with both), so the state reads from down the road.
//
// The ground parts lie kGroundLift above the surface the marking lies on and
// are drawn after the opaque pass with a depth offset, so the surface never
// hides them. The column fades out as the camera comes near: at the bay the
// ground marking says all, and the nozzle camera above the bay looks out
// through clear air. Pure geometry in world space, rebuilt each frame into
// the same storage.
#include <span>
#include <vector>

#include "frontend/mesh_builder.h"
#include "frontend/scene_snapshot.h"

namespace fc::frontend {

inline constexpr float kGroundLift = 0.03f;
// The outline runs round the marking's edge, mostly outside it.
inline constexpr float kOutlineInside = 0.15f;
inline constexpr float kOutlineOutside = 0.3f;
// The fill is a dark shade of the colour, reaching a little past the outline,
// so that the outline and the arrows stand out on it even in white on pale
// concrete.
inline constexpr float kFillShade = 0.3f;
inline constexpr float kFillOpacity = 0.75f;
inline constexpr float kFillBeyondOutline = 0.3f;
inline constexpr int kArrowCount = 3;
// The column is seen in full from this far away (horizontally) and not at all
// nearer than kColumnGone.
inline constexpr float kColumnFull = 32.0f;
inline constexpr float kColumnGone = 12.0f;
inline constexpr float kColumnWidth = 2.4f;
inline constexpr float kPointerHeight = 3.2f;

struct BayGuideMesh {
  std::vector<Vertex> ground;  // flat on the marking's surface, after the opaque pass
  std::vector<Vertex> beacon;  // upright, turned to the camera, blended over what is behind
  std::vector<Vertex> glow;    // the column's core, added onto what is behind (it lights it up)
};

// All bays' guides as seen from `camera`, replacing what `out` held.
void buildBayGuides(std::span<const BayGuideItem> bays, Vec3 camera, BayGuideMesh& out);

// The way the arrows point along the bay: away from the camera, so that they
// show a driver coming from either end to drive in and on along the bay (its
// two sensors are alike). +1 along the marking's forward, -1 against it.
float arrowDirection(const BayGuideItem& bay, Vec3 camera);

// How much of the column shows from `camera`: 0 near the bay, 1 from afar.
float columnOpacity(const BayGuideItem& bay, Vec3 camera);

}  // namespace fc::frontend
