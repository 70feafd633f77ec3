#pragma once
// Reading the interface as a player reads it: the figures in the texts the
// game shows — the dashboard's speed, the metres to an announced turn, what
// the briefing asks for, the objective counter, the basket hint's way to the
// cat. Pure, on the texts alone.
#include <optional>
#include <string_view>

namespace fc::autoplay {

// The speed in a dashboard readout, m/s: "38 km/h", "40 km/h limit", and
// "R 4 km/h" backwards (negative). Nothing for any other text.
std::optional<float> readSpeed(std::string_view readout);
// The whole metres in an instruction such as "Turn left in 40 m"; nothing
// when it gives none.
std::optional<float> metresIn(std::string_view instruction);
// How many of `thing` a briefing's task asks for: "Put out 2 fires and
// rescue 1 cat" has 2 of "fire" and 1 of "cat"; 0 when it names none.
int countOf(std::string_view task, std::string_view thing);
// The objectives done in the objective counter's label ("Fire 1/2", "Done 2/3").
std::optional<int> objectivesDone(std::string_view label);

// The basket hint's way to the cat, in whole metres on the rig's own axes:
// "Basket to the cat: up 3 m, left 2 m" is 3 up and -2 to the right.
struct BasketWay {
  int right = 0;
  int up = 0;
};
BasketWay basketWay(std::string_view hint);

}  // namespace fc::autoplay
