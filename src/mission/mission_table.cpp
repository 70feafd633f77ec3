#include "mission/mission_table.h"

namespace fc::missions {

std::optional<Mission> mission(int m) {
  // Taken as unsigned, a negative index lies above the table too.
  if (static_cast<unsigned>(m) >= static_cast<unsigned>(kMissionCount)) return std::nullopt;
  return kMissions[static_cast<size_t>(m)];
}

bool isPlatformMission(int m) {
  const auto entry = mission(m);
  return entry && entry->platform;
}

int payout(int m) { return ((m == kTutorial ? 0 : m) + 1) * kPayoutStep; }

}  // namespace fc::missions
