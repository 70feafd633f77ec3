/*
 * Joins a mission's table entry with the city site of the same index into one brief, then words
 * that brief for the interface. The two text functions read only the brief they are given.
 */
#include "scenes/mission_brief.h"

#include <glm/geometric.hpp>
#include <limits>

#include "mission/mission_table.h"
#include "scenes/city_layout.h"

namespace fc::mission_scene {

namespace {

// Clamping t keeps the nearest point on the segment: for a road from (0,0) to (10,0) and p at
// (13,4), t falls from 1.3 to 1 and the distance is 5. A road of zero length is measured as the
// point a, avoiding a division by zero.
float distanceToSegment(Vec2 p, Vec2 a, Vec2 b) {
  const Vec2 ab = b - a;
  const float length2 = glm::dot(ab, ab);
  const float t = length2 > 0.0f ? glm::clamp(glm::dot(p - a, ab) / length2, 0.0f, 1.0f) : 0.0f;
  return glm::length(p - (a + ab * t));
}

std::string counted(int n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

}  // namespace

std::optional<MissionBrief> briefOf(int mission) {
  const auto entry = missions::mission(mission);
  const city::CityLayout& city = city::cityLayout();
  if (!entry || static_cast<size_t>(mission) >= city.missions.size()) return std::nullopt;
  const city::MissionSite& site = city.missions[static_cast<size_t>(mission)];
  MissionBrief b;
  b.mission = mission;
  b.fires = static_cast<int>(site.fires.size());
  b.cats = static_cast<int>(site.cats.size());
  b.objectives = entry->objectives;
  b.payout = missions::payout(mission);
  b.title = site.name;
  const Vec2 bay{site.bay.centre.x, site.bay.centre.z};
  float nearest = std::numeric_limits<float>::max();
  // On equal distances the earlier road wins; with no roads the street stays empty.
  for (const city::Road& road : city.roads)
    if (const float d = distanceToSegment(bay, road.from, road.to); d < nearest) {
      nearest = d;
      b.street = road.name;
    }
  return b;
}

std::string taskText(const MissionBrief& b) {
  if (b.fires > 0 && b.cats > 0) return "Put out " + counted(b.fires, "fire", "fires") + " and rescue " + counted(b.cats, "cat", "cats");
  if (b.cats > 0) return "Rescue " + counted(b.cats, "cat", "cats");
  // Also reached with neither fires nor cats, giving "Put out 0 fires".
  return "Put out " + counted(b.fires, "fire", "fires");
}

std::string counterText(const MissionBrief& b, int done) {
  const char* word = b.fires > 0 && b.cats > 0 ? "Done" : b.cats > 0 ? "Cat" : "Fire";
  return std::string(word) + " " + std::to_string(done) + "/" + std::to_string(b.objectives);
}

}  // namespace fc::mission_scene
