#include "frontend/bay_guides.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

namespace fc::frontend {

namespace {

// Chevrons: how wide, how deep from tip to the ends of the arms, how thick
// each arm is (along the bay) and how far apart their tips are.
constexpr float kChevronHalfWidth = 1.3f;
constexpr float kChevronDepth = 1.6f;
constexpr float kChevronThickness = 0.6f;
constexpr float kChevronSpacing = 2.3f;

// The column across, left edge to right edge: how far out from the middle
// (a share of half its width) and how strong the colour is there. Soft edges
// and a lighter, glowing core make it read as a beam of light.
struct ProfilePoint {
  float out;
  float strength;
};
constexpr ProfilePoint kBodyProfile[] = {{-1.0f, 0.3f}, {-0.55f, 1.0f}, {0.55f, 1.0f}, {1.0f, 0.3f}};
constexpr ProfilePoint kGlowProfile[] = {{-0.5f, 0.0f}, {0.0f, 1.0f}, {0.5f, 0.0f}};
constexpr float kBodyFoot = 0.55f, kBodyTop = 0.12f;  // opacity at the foot and at the top
constexpr float kGlowFoot = 0.6f, kGlowTop = 0.1f;
constexpr float kGlowWhite = 0.35f;  // the core is lightened this much towards white
// The pointer: a triangle pointing down at the bay inside a dark border, low
// enough on the column to stay in the picture until the column fades.
constexpr float kPointerTip = 5.5f;
constexpr float kPointerHalfWidth = 2.0f;
constexpr float kPointerBorder = 0.35f;
constexpr float kBorderShade = 0.18f;
constexpr float kPointerOpacity = 0.95f;
constexpr float kBorderOpacity = 0.85f;

// A point of the bay's ground plane: `u` across, `v` along, `h` above the
// surface the marking lies on.
struct GroundFrame {
  const BayGuideItem& bay;
  Vec3 at(float u, float v, float h = kGroundLift) const {
    return bay.centre + bay.across * u + bay.along * v + kUp * h;
  }
};

void triangle(std::vector<Vertex>& out, Vec3 a, Vec3 b, Vec3 c, Color colour) {
  for (const Vec3& p : {a, b, c}) out.push_back({p, kUp, colour});
}

void quad(std::vector<Vertex>& out, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Color colour) {
  triangle(out, a, b, c, colour);
  triangle(out, a, c, d, colour);
}

// A rectangle of the ground plane from (u0, v0) to (u1, v1).
void groundRect(std::vector<Vertex>& out, const GroundFrame& f, float u0, float v0, float u1, float v1,
                Color colour) {
  quad(out, f.at(u0, v0), f.at(u0, v1), f.at(u1, v1), f.at(u1, v0), colour);
}

Color withAlpha(Color c, float a) { return {c.r, c.g, c.b, a}; }
Color shaded(Color c, float k, float a) { return {c.r * k, c.g * k, c.b * k, a}; }
Color towardsWhite(Color c, float k, float a) {
  return {c.r + (1.0f - c.r) * k, c.g + (1.0f - c.g) * k, c.b + (1.0f - c.b) * k, a};
}

void addGround(std::vector<Vertex>& out, const BayGuideItem& bay, Vec3 camera) {
  const GroundFrame f{bay};
  const float hu = bay.size.x / 2, hv = bay.size.y / 2;
  const Color line = bay.color;
  const float iu = hu - kOutlineInside, iv = hv - kOutlineInside;
  const float ou = hu + kOutlineOutside, ov = hv + kOutlineOutside;
  const float fu = ou + kFillBeyondOutline, fv = ov + kFillBeyondOutline;
  groundRect(out, f, -fu, -fv, fu, fv, shaded(bay.color, kFillShade, bay.color.a * kFillOpacity));

  // The outline: the two ends full width, the sides between them.
  groundRect(out, f, -ou, -ov, ou, -iv, line);
  groundRect(out, f, -ou, iv, ou, ov, line);
  groundRect(out, f, -ou, -iv, -iu, iv, line);
  groundRect(out, f, iu, -iv, ou, iv, line);

  const float dir = arrowDirection(bay, camera);
  for (int i = 0; i < kArrowCount; ++i) {
    const float middle = (static_cast<float>(i) - static_cast<float>(kArrowCount - 1) / 2) * kChevronSpacing * dir;
    const float tip = middle + dir * kChevronDepth / 2;
    const float ends = middle - dir * kChevronDepth / 2;
    const float back = -dir * kChevronThickness;
    for (float side : {-1.0f, 1.0f}) {
      const float u = side * kChevronHalfWidth;
      quad(out, f.at(u, ends), f.at(0, tip), f.at(0, tip + back), f.at(u, ends + back), line);
    }
  }
}

// The beam's quads between neighbouring profile points, from the foot to the top.
void addBeam(std::vector<Vertex>& out, std::span<const ProfilePoint> profile, Color colour, float foot, float top,
             const auto& at, float height) {
  for (size_t i = 0; i + 1 < profile.size(); ++i) {
    const ProfilePoint& l = profile[i];
    const ProfilePoint& r = profile[i + 1];
    const float half = kColumnWidth / 2;
    const auto corner = [&](const ProfilePoint& p, bool atTop) {
      Color c = colour;
      c.a *= p.strength * (atTop ? top : foot);
      return Vertex{at(p.out * half, atTop ? height : kGroundLift), kUp, c};
    };
    const Vertex a = corner(l, false), b = corner(r, false), c = corner(r, true), d = corner(l, true);
    for (const Vertex& v : {a, b, c, a, c, d}) out.push_back(v);
  }
}

void addBeacon(BayGuideMesh& out, const BayGuideItem& bay, Vec3 camera, float opacity) {
  Vec3 toCamera = camera - bay.centre;
  toCamera.y = 0.0f;
  const float len = glm::length(toCamera);
  // Turned to face the camera about the upright, so it is as wide from anywhere.
  const Vec3 right = len > 1e-3f ? Vec3{toCamera.z, 0.0f, -toCamera.x} / len : bay.across;
  const auto at = [&](float across, float up) { return bay.centre + right * across + kUp * up; };

  addBeam(out.beacon, kBodyProfile, withAlpha(bay.color, opacity), kBodyFoot, kBodyTop, at, bay.columnHeight);
  addBeam(out.glow, kGlowProfile, towardsWhite(bay.color, kGlowWhite, opacity), kGlowFoot, kGlowTop, at,
          bay.columnHeight);

  // The pointer. Its border is the same triangle grown about its incentre,
  // so it is equally wide all round.
  const float w = kPointerHalfWidth, h = kPointerHeight;
  const float inradius = w * h / (w + std::hypot(w, h));
  const float grow = (inradius + kPointerBorder) / inradius;
  const Vec2 incentre{0.0f, h - inradius};  // across and above the tip
  const auto corner = [&](Vec2 p, float k) {
    const Vec2 q = incentre + (p - incentre) * k;
    return at(q.x, kPointerTip + q.y);
  };
  const Vec2 tip{0.0f, 0.0f}, left{-w, h}, rightCorner{w, h};
  triangle(out.beacon, corner(tip, grow), corner(left, grow), corner(rightCorner, grow),
           shaded(bay.color, kBorderShade, kBorderOpacity * opacity));
  triangle(out.beacon, corner(tip, 1.0f), corner(left, 1.0f), corner(rightCorner, 1.0f),
           withAlpha(bay.color, kPointerOpacity * opacity));
}

}  // namespace

float arrowDirection(const BayGuideItem& bay, Vec3 camera) {
  return glm::dot(camera - bay.centre, bay.along) > 0.0f ? -1.0f : 1.0f;
}

float columnOpacity(const BayGuideItem& bay, Vec3 camera) {
  const float d = std::hypot(camera.x - bay.centre.x, camera.z - bay.centre.z);
  const float t = std::clamp((d - kColumnGone) / (kColumnFull - kColumnGone), 0.0f, 1.0f);
  return t * t * (3.0f - 2.0f * t);
}

void buildBayGuides(std::span<const BayGuideItem> bays, Vec3 camera, BayGuideMesh& out) {
  out.ground.clear();
  out.beacon.clear();
  out.glow.clear();
  for (const BayGuideItem& bay : bays) {
    addGround(out.ground, bay, camera);
    // A marking drawn faint draws its column as faint.
    const float opacity = columnOpacity(bay, camera) * bay.color.a;
    if (opacity > 0.0f && bay.columnHeight > 0.0f) addBeacon(out, bay, camera, opacity);
  }
}

}  // namespace fc::frontend
