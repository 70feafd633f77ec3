// The fire engines' shapes as the renderer gets them: no two faces of a
// vehicle lie in one plane over one another (they would fight for the same
// pixels and flicker), whatever parts are fitted; each vehicle stays inside
// its triangle budget; and the beacon lamps light the ground in their colours.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "garage/parts_catalogue.h"
#include "platform/effects.h"
#include "platform/engine.h"
#include "scenes/vehicle_model.h"
#include "support/test_context.h"

namespace fc {
namespace {

// Which fitted part a shape belongs to: the bodywork (category -1) or item
// `item` of `category`. Items of one category are never fitted together.
struct Group {
  int category = -1;
  int item = 0;
};

// One flat face of a drawn shape, in world space: its four corners (a round
// cap is taken as its bounding square) and its outward normal.
struct Face {
  std::string name;
  const GameObject* owner;
  Group group;
  std::array<Vec3, 4> corners;
  Vec3 normal;
};

std::string pathOf(const GameObject& o) {
  std::string path = o.name();
  for (const GameObject* p = o.parent(); p; p = p->parent()) path = p->name() + "/" + path;
  return path;
}

// The faces of the unit shape's flat sides: axis k at side s (±0.5).
void addFace(std::vector<Face>& out, const GameObject& o, const MeshRenderer& m, Group g, int k, float s) {
  const int a = (k + 1) % 3;
  const int b = (k + 2) % 3;
  Face f{pathOf(o), &o, g, {}, {}};
  constexpr std::array<std::array<float, 2>, 4> kSquare = {{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}}};
  for (size_t i = 0; i < 4; ++i) {
    Vec3 local{0.0f};
    local[k] = s;
    local[a] = kSquare[i][0];
    local[b] = kSquare[i][1];
    f.corners[i] = o.transform().transformPoint(m.offset + local * m.size);
  }
  Vec3 axis{0.0f};
  axis[k] = s > 0 ? 1.0f : -1.0f;
  f.normal = glm::normalize(o.transform().rotation() * axis);
  out.push_back(f);
}

void collectFaces(const GameObject& o, Group g, const std::map<const GameObject*, Group>& slots, std::vector<Face>& out) {
  if (auto it = slots.find(&o); it != slots.end()) g = it->second;
  if (const auto* m = o.getComponent<MeshRenderer>()) {
    switch (m->shape) {
      case MeshShape::Box:
        for (int k = 0; k < 3; ++k)
          for (float s : {-0.5f, 0.5f}) addFace(out, o, *m, g, k, s);
        break;
      case MeshShape::Cylinder:
        addFace(out, o, *m, g, 1, 0.5f);
        addFace(out, o, *m, g, 1, -0.5f);
        break;
      case MeshShape::Cone: addFace(out, o, *m, g, 1, -0.5f); break;
      default: break;
    }
  }
  for (const GameObject* c : o.children()) collectFaces(*c, g, slots, out);
}

// Both faces' corners along `axis`, overlapping by more than `margin`.
bool overlapAlong(const Face& p, const Face& q, Vec3 axis, float margin) {
  float pLow = 1e9f, pHigh = -1e9f, qLow = 1e9f, qHigh = -1e9f;
  for (const Vec3& c : p.corners) {
    pLow = std::min(pLow, glm::dot(c, axis));
    pHigh = std::max(pHigh, glm::dot(c, axis));
  }
  for (const Vec3& c : q.corners) {
    qLow = std::min(qLow, glm::dot(c, axis));
    qHigh = std::max(qHigh, glm::dot(c, axis));
  }
  return std::min(pHigh, qHigh) - std::max(pLow, qLow) > margin;
}

// In one plane (within 2 mm) and covering a common patch of it.
bool fight(const Face& p, const Face& q) {
  if (std::abs(glm::dot(p.normal, q.normal)) < 0.9995f) return false;
  if (std::abs(glm::dot(p.normal, q.corners[0] - p.corners[0])) > 0.002f) return false;
  // Separating axes in the plane: the edge normals of both (convex) faces.
  for (const Face* f : {&p, &q})
    for (size_t i = 0; i < 4; ++i) {
      const Vec3 edge = f->corners[(i + 1) % 4] - f->corners[i];
      if (glm::length(edge) < 1e-6f) continue;
      if (!overlapAlong(p, q, glm::normalize(glm::cross(p.normal, edge)), 0.002f)) return false;
    }
  return true;
}

bool together(Group a, Group b) { return a.category < 0 || b.category < 0 || a.category != b.category || a.item == b.item; }

struct Built {
  testing::TestContext ctx;
  GameObject* root = nullptr;
  vehicle_model::BuiltVehicle parts;
  std::map<const GameObject*, Group> slots;

  explicit Built(int v) {
    root = &ctx.object("Vehicle");
    root->transform().setPosition({3.0f, 0.5f, -7.0f});
    root->transform().setLocalEulerDegrees({0.0f, 30.0f, 0.0f});
    parts = vehicle_model::build(ctx.engine(), *root, v);
    for (int c = 0; c < parts::kCategoryCount; ++c)
      for (size_t item = 0; item < parts.slots[static_cast<size_t>(c)].size(); ++item)
        slots[parts.slots[static_cast<size_t>(c)][item].get()] = Group{c, static_cast<int>(item)};
  }
};

class EachVehicle : public ::testing::TestWithParam<int> {};

TEST_P(EachVehicle, NoTwoFacesLieOverOneAnotherInOnePlane) {
  Built b(GetParam());
  std::vector<Face> faces;
  collectFaces(*b.root, Group{}, b.slots, faces);
  ASSERT_GT(faces.size(), 200u);
  std::vector<std::string> fights;
  for (size_t i = 0; i < faces.size(); ++i)
    for (size_t j = i + 1; j < faces.size(); ++j) {
      const Face& p = faces[i];
      const Face& q = faces[j];
      if (p.owner == q.owner || !together(p.group, q.group)) continue;
      if (fight(p, q)) fights.push_back(p.name + " and " + q.name);
    }
  std::string listed;
  for (const std::string& f : fights) listed += "\n  " + f;
  EXPECT_TRUE(fights.empty()) << fights.size() << " pairs:" << listed;
}

// Triangles as the renderer builds the shapes at full detail (16 segments).
int triangles(MeshShape shape) {
  switch (shape) {
    case MeshShape::Box: return 12;
    case MeshShape::Cylinder: return 64;
    case MeshShape::Cone: return 48;
    case MeshShape::Plane: return 2;
    default: return 224;  // sphere and capsule
  }
}
int trianglesUnder(const GameObject& o, const std::map<const GameObject*, Group>& slots, bool skipSlots) {
  if (skipSlots && slots.count(&o)) return 0;
  int n = 0;
  if (const auto* m = o.getComponent<MeshRenderer>()) n += triangles(m->shape);
  for (const GameObject* c : o.children()) n += trianglesUnder(*c, slots, skipSlots);
  return n;
}

// With the heaviest part of every category fitted, a vehicle seen from the
// chase camera costs no more than about 1,500 triangles.
TEST_P(EachVehicle, StaysWithinItsTriangleBudgetWithEveryCategoryFitted) {
  Built b(GetParam());
  int total = trianglesUnder(*b.root, b.slots, true);
  for (const auto& block : b.parts.slots) {
    int heaviest = 0;
    for (const ObjectRef& slot : block) heaviest = std::max(heaviest, trianglesUnder(*slot, b.slots, false));
    total += heaviest;
  }
  EXPECT_LE(total, 1500);
}

// The lamps the siren blinks glow by themselves and each carries a light of
// its colour; the light is on exactly while its lamp is.
TEST_P(EachVehicle, TheBeaconLampsGlowAndLightTheGroundInTheirColours) {
  Built b(GetParam());
  for (size_t side = 0; side < 2; ++side) {
    GameObject& lamp = *b.parts.lamps[side];
    EXPECT_FALSE(lamp.activeSelf()) << "off until the siren blinks it";
    const auto* mesh = lamp.getComponent<MeshRenderer>();
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->material.surface, Surface::Glow);
    const auto* light = lamp.getComponent<PointLight>();
    ASSERT_NE(light, nullptr);
    EXPECT_GT(light->intensity, 0.0f);
    EXPECT_GE(light->range, 6.0f) << "reaches the ground round the vehicle";
    // Left red, right blue, as the lamp itself.
    EXPECT_EQ(side == 0, light->color.r > light->color.b);
    EXPECT_EQ(light->color.r, mesh->material.color.r);
    EXPECT_EQ(light->color.b, mesh->material.color.b);
    // A second lamp that blinks with it, where the body hides the light bar
    // from behind, is the same kind of lamp.
    for (const GameObject* twin : lamp.children()) {
      const auto* m = twin->getComponent<MeshRenderer>();
      ASSERT_NE(m, nullptr);
      EXPECT_EQ(m->material.surface, Surface::Glow);
      EXPECT_EQ(m->material.color.r, mesh->material.color.r);
      EXPECT_LT(b.root->transform().inverseTransformPoint(twin->transform().position()).z, 0.0f) << "at the back";
    }
  }
}

// Every kind of surface the renderer shades for a vehicle is there: glossy
// paint, glass, chrome, rubber tyres and lamps that glow.
TEST_P(EachVehicle, TagsPaintGlassMetalRubberAndGlow) {
  Built b(GetParam());
  std::map<Surface, int> kinds;
  std::vector<const GameObject*> open{b.root};
  while (!open.empty()) {
    const GameObject* o = open.back();
    open.pop_back();
    if (const auto* m = o->getComponent<MeshRenderer>()) ++kinds[m->material.surface];
    for (const GameObject* c : o->children()) open.push_back(c);
  }
  for (Surface s : {Surface::Paint, Surface::Glass, Surface::Metal, Surface::Rubber, Surface::Glow})
    EXPECT_GT(kinds[s], 0) << static_cast<int>(s);
  EXPECT_GE(kinds[Surface::Rubber], 4) << "a tyre on every wheel";
}

// Only the vehicle's volumes cast shadows (on Low each caster draws a blob on
// the ground): the flat pieces on its faces, its lamps and spokes do not.
TEST_P(EachVehicle, OnlyItsVolumesCastShadows) {
  Built b(GetParam());
  int casters = 0;
  std::vector<const GameObject*> open{b.root};
  while (!open.empty()) {
    const GameObject* o = open.back();
    open.pop_back();
    if (b.slots.count(o)) continue;  // the parts are judged on their own
    if (const auto* m = o->getComponent<MeshRenderer>(); m && m->castShadows) {
      ++casters;
      EXPECT_GT(std::min({m->size.x, m->size.y, m->size.z}), 0.04f) << pathOf(*o) << " is flat";
    }
    for (const GameObject* c : o->children()) open.push_back(c);
  }
  EXPECT_LE(casters, 25);
  for (const ObjectRef& lamp : b.parts.lamps) EXPECT_FALSE(lamp->getComponent<MeshRenderer>()->castShadows);
}

INSTANTIATE_TEST_SUITE_P(FireEngines, EachVehicle, ::testing::Range(0, parts::kVehicleCount));

}  // namespace
}  // namespace fc
