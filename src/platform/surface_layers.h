#pragma once
// Heights of the flat layers that lie on one another: ground, asphalt, road
// markings, a parking bay's paint, a stripe on a vehicle's side. Each layer
// sits a whole step above the one below it, far enough that the 24-bit depth
// buffer tells them apart out to where the fog has hidden them (with the near
// plane at 0.3 m a step of 3 cm is resolved to about 250 m), so no two of
// them fight for the same pixels. Content places its flat shapes by these,
// and the renderer's test draws each pair of them at a grazing angle.
namespace fc::layers {

inline constexpr float kStep = 0.03f;
inline constexpr float kGroundTop = 0.0f;                // open ground, lawns
inline constexpr float kRoadTop = kGroundTop + kStep;    // asphalt
inline constexpr float kMarkingTop = kRoadTop + kStep;   // lane lines, zebra crossings, stop lines
inline constexpr float kBayTop = kMarkingTop + kStep;    // a parking bay's marking and its guides
// Pavements, kerbed lawns and pump islands stand a kerb's height above the
// asphalt; their sides are the kerbs. Well clear of the painted layers.
inline constexpr float kPavementTop = 0.15f;
// Light thrown on the ground (fires, beacons, a bay's glow) lies over every
// layer, pavements too; it is soft and additive, so lying a little above the
// asphalt does not show.
inline constexpr float kLightPoolTop = kPavementTop + kStep;
// A decal on a vehicle or a building face (a stripe, a plate, a sign) stands
// this far off the face it is painted on: seen from the chase camera a few
// metres away, 1 cm is well resolved.
inline constexpr float kFaceDecal = 0.01f;

}  // namespace fc::layers
