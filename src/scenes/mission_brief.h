#pragma once
// What a mission asks of the player, in the words the interface uses: what
// burns or waits at the site and how many, on which road, and what it pays.
// Worked out from the mission table and the city layout, so that no second
// table has to agree with them.
#include <optional>
#include <string>

namespace fc::mission_scene {

struct MissionBrief {
  int mission = 0;
  int fires = 0;
  int cats = 0;
  int objectives = 0;  // the mission's target
  int payout = 0;
  std::string title;   // "Mission 3", "Tutorial"
  std::string street;  // the road beside the bay, e.g. "Avenue 4 North"
};

// Nothing outside 0..25.
std::optional<MissionBrief> briefOf(int mission);

// "Put out 2 fires", "Rescue 1 cat", "Put out 2 fires and rescue 1 cat".
std::string taskText(const MissionBrief& brief);
// The objective counter's label: "Fire 1/2", "Cat 0/1", or "Done 1/3" when a
// mission holds both.
std::string counterText(const MissionBrief& brief, int done);

}  // namespace fc::mission_scene
