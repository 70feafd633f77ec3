#pragma once
// The fixed table of missions: how many objectives each needs, whether its
// finish follows at once or two seconds later, and whether it shows the
// platform controls. Mission 25 is the tutorial.
#include <array>
#include <optional>

namespace fc::missions {

inline constexpr int kMissionCount = 26;
inline constexpr int kTutorial = 25;
inline constexpr int kLastRegular = 24;
// Seconds between the objective that meets the target and a delayed finish.
inline constexpr float kDelayedFinishSeconds = 2.0f;
// Each mission pays (index + 1) times this.
inline constexpr int kPayoutStep = 250;

enum class Finish { AtOnce, After2s };

struct Mission {
  int objectives;
  Finish finish;
  bool platform;  // shows the platform controls
};

inline constexpr std::array<Mission, kMissionCount> kMissions = {{
    {1, Finish::After2s, false},  // 0
    {1, Finish::AtOnce, true},    // 1
    {2, Finish::AtOnce, false},   // 2
    {1, Finish::After2s, false},  // 3
    {3, Finish::After2s, true},   // 4
    {3, Finish::After2s, false},  // 5
    {3, Finish::After2s, false},  // 6
    {4, Finish::After2s, true},   // 7
    {2, Finish::AtOnce, true},    // 8
    {2, Finish::After2s, false},  // 9
    {3, Finish::After2s, false},  // 10
    {1, Finish::AtOnce, true},    // 11
    {4, Finish::After2s, true},   // 12
    {3, Finish::After2s, false},  // 13
    {1, Finish::AtOnce, true},    // 14
    {4, Finish::After2s, true},   // 15
    {3, Finish::After2s, false},  // 16
    {4, Finish::AtOnce, true},    // 17
    {3, Finish::AtOnce, false},   // 18
    {4, Finish::AtOnce, true},    // 19
    {4, Finish::After2s, true},   // 20
    {5, Finish::After2s, false},  // 21
    {7, Finish::After2s, true},   // 22
    {5, Finish::After2s, true},   // 23
    {4, Finish::After2s, true},   // 24
    {1, Finish::After2s, false},  // 25, tutorial
}};

// The mission at index m, or nothing outside 0..25.
std::optional<Mission> mission(int m);
// Whether mission m shows the platform controls; false outside 0..25.
bool isPlatformMission(int m);
// What finishing mission m pays: (m + 1) x kPayoutStep. The tutorial pays as
// mission 0, because its finish selects mission 0 before the payout is
// worked out.
int payout(int m);

}  // namespace fc::missions
