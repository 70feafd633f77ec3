#include "frontend/mesh_builder.h"

#include <array>
#include <cmath>
#include <cstring>
#include <map>
#include <utility>

namespace fc::frontend {

namespace {
constexpr float kPi = 3.14159265358979f;

// Every triangle is wound so that cross(b - a, c - a) points out of the
// surface, along its normals: one winding rule for all shapes lets the
// renderer skip the faces turned away from the camera.
void tri(Mesh& m, Vec3 a, Vec3 b, Vec3 c, Vec3 na, Vec3 nb, Vec3 nc) {
  if (glm::dot(glm::cross(b - a, c - a), na + nb + nc) < 0.0f) {
    std::swap(b, c);
    std::swap(nb, nc);
  }
  m.vertices.push_back({a, na, colors::kWhite});
  m.vertices.push_back({b, nb, colors::kWhite});
  m.vertices.push_back({c, nc, colors::kWhite});
}
void flatTri(Mesh& m, Vec3 a, Vec3 b, Vec3 c) {
  const Vec3 n = glm::normalize(glm::cross(b - a, c - a));
  tri(m, a, b, c, n, n, n);
}
void quad(Mesh& m, Vec3 a, Vec3 b, Vec3 c, Vec3 d) {
  flatTri(m, a, b, c);
  flatTri(m, a, c, d);
}

// A surface of revolution about y from a profile of (radius, y) points.
void lathe(Mesh& m, const std::vector<Vec2>& profile, int segments) {
  for (size_t p = 0; p + 1 < profile.size(); ++p) {
    for (int s = 0; s < segments; ++s) {
      const float a0 = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
      const float a1 = 2 * kPi * static_cast<float>(s + 1) / static_cast<float>(segments);
      auto at = [&](const Vec2& rp, float a) { return Vec3{rp.x * std::cos(a), rp.y, rp.x * std::sin(a)}; };
      const Vec3 p00 = at(profile[p], a0), p01 = at(profile[p], a1);
      const Vec3 p10 = at(profile[p + 1], a0), p11 = at(profile[p + 1], a1);
      // Smooth normals from the profile's slope.
      const Vec2 d = profile[p + 1] - profile[p];
      const Vec2 n2 = glm::length(d) > 0 ? glm::normalize(Vec2{d.y, -d.x}) : Vec2{1, 0};
      auto nrm = [&](float a) { return glm::normalize(Vec3{n2.x * std::cos(a), n2.y, n2.x * std::sin(a)}); };
      const Vec3 n0 = nrm(a0), n1 = nrm(a1);
      if (profile[p].x > 1e-6f) tri(m, p00, p01, p11, n0, n1, n1);
      if (profile[p + 1].x > 1e-6f) tri(m, p00, p11, p10, n0, n1, n0);
    }
  }
}

void disc(Mesh& m, float y, float radius, bool facingUp, int segments) {
  const Vec3 n{0, facingUp ? 1.0f : -1.0f, 0};
  for (int s = 0; s < segments; ++s) {
    const float a0 = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
    const float a1 = 2 * kPi * static_cast<float>(s + 1) / static_cast<float>(segments);
    const Vec3 c{0, y, 0}, p0{radius * std::cos(a0), y, radius * std::sin(a0)}, p1{radius * std::cos(a1), y, radius * std::sin(a1)};
    tri(m, c, p0, p1, n, n, n);
  }
}

void sphereProfile(std::vector<Vec2>& out, float radius, float centerY, float fromAngle, float toAngle, int steps) {
  for (int i = 0; i <= steps; ++i) {
    const float a = fromAngle + (toAngle - fromAngle) * static_cast<float>(i) / static_cast<float>(steps);
    out.push_back({radius * std::sin(a), centerY - radius * std::cos(a)});
  }
}
}  // namespace

Mesh buildShape(MeshShape shape, int segments) {
  Mesh m;
  const float h = 0.5f;
  switch (shape) {
    case MeshShape::Box: {
      const Vec3 c[8] = {{-h, -h, -h}, {h, -h, -h}, {h, h, -h}, {-h, h, -h},
                         {-h, -h, h},  {h, -h, h},  {h, h, h},  {-h, h, h}};
      quad(m, c[0], c[3], c[2], c[1]);  // -z
      quad(m, c[4], c[5], c[6], c[7]);  // +z
      quad(m, c[0], c[4], c[7], c[3]);  // -x
      quad(m, c[1], c[2], c[6], c[5]);  // +x
      quad(m, c[3], c[7], c[6], c[2]);  // +y
      quad(m, c[0], c[1], c[5], c[4]);  // -y
      break;
    }
    case MeshShape::Plane:
      quad(m, {-h, 0, -h}, {-h, 0, h}, {h, 0, h}, {h, 0, -h});
      break;
    case MeshShape::Sphere: {
      std::vector<Vec2> prof;
      sphereProfile(prof, h, 0.0f, 0.0f, kPi, segments / 2);
      lathe(m, prof, segments);
      break;
    }
    case MeshShape::Capsule: {
      // Radius 0.25 caps on a 0.5 tall body: height 1, width 0.5 before scaling by size.
      std::vector<Vec2> prof;
      sphereProfile(prof, 0.25f, -0.25f, 0.0f, kPi / 2, segments / 4);
      sphereProfile(prof, 0.25f, 0.25f, kPi / 2, kPi, segments / 4);
      for (Vec2& p : prof) p.x *= 2.0f;  // full width 1 like the other shapes
      lathe(m, prof, segments);
      break;
    }
    case MeshShape::Cylinder:
      lathe(m, {{h, -h}, {h, h}}, segments);
      disc(m, h, h, true, segments);
      disc(m, -h, h, false, segments);
      break;
    case MeshShape::Cone:
      lathe(m, {{h, -h}, {0.0f, h}}, segments);
      disc(m, -h, h, false, segments);
      break;
  }
  return m;
}

IndexedMesh indexMesh(const Mesh& mesh) {
  // Keyed on the exact bits of position and normal: corners computed the same
  // way on both sides of a seam are shared, nothing else is merged.
  using Key = std::array<uint32_t, 6>;
  std::map<Key, uint32_t> seen;
  IndexedMesh out;
  out.indices.reserve(mesh.vertices.size());
  for (const Vertex& v : mesh.vertices) {
    Key k;
    const float f[6] = {v.position.x, v.position.y, v.position.z, v.normal.x, v.normal.y, v.normal.z};
    std::memcpy(k.data(), f, sizeof f);
    const auto [it, added] = seen.try_emplace(k, static_cast<uint32_t>(out.vertices.size()));
    if (added) out.vertices.push_back(v);
    out.indices.push_back(it->second);
  }
  return out;
}

int scenerySegments(float renderScale) { return renderScale < 0.75f ? kCoarseSegments : kDetailSegments; }

}  // namespace fc::frontend
