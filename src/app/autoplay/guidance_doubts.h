#pragma once
// What a player notices in one look when the guidance contradicts itself or
// the picture: a turn announced to the one side while the map's route turns
// to the other there, the bay said to lie on the one side (of the road, or
// of the picture) and seen on the other, an arrow that points well away from the route the map
// draws, and "Turn ... now" while the picture is already lined up with the
// way out. Pure, on one Sight; a pilot decides how long a doubt must last
// before it gives up.
#include <array>
#include <string>

#include "app/autoplay/sight.h"

namespace fc::autoplay {

enum class Doubt { TurnSide, BaySide, ArrowOffRoute, TurnLingers };
inline constexpr size_t kDoubtKinds = 4;

struct Doubts {
  std::array<bool, kDoubtKinds> held{};
  bool operator[](Doubt d) const { return held[static_cast<size_t>(d)]; }
  // The figures behind them, for the words.
  const char* mapTurns = "";  // "left" or "right": the map's turn near the announced one
  float degreesApart = 0.0f;  // between the arrow and the map's route
};

Doubts guidanceDoubts(const Sight& sight);

// The words for a doubt that lasted, as the pilot gives up on it.
std::string describe(Doubt doubt, const Sight& sight, const Doubts& doubts);

}  // namespace fc::autoplay
