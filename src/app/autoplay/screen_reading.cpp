/*
 * Parses the game's on-screen texts into numbers: speed, distance, counts and basket directions.
 * Each reader finds a fixed marker, such as a unit, a slash or a word, and converts the digits
 * beside it. Readers returning an optional give nullopt when the marker or number is missing,
 * while countOf and basketWay fall back to a default.
 */
#include "app/autoplay/screen_reading.h"

#include <charconv>
#include <utility>

namespace fc::autoplay {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Stops at the first non-digit, so "1,000" reads as 1; a number too large for int gives nullopt.
std::optional<int> firstNumber(std::string_view text) {
  const size_t at = text.find_first_of("0123456789");
  if (at == std::string_view::npos) return std::nullopt;
  int value = 0;
  const auto [end, error] = std::from_chars(text.data() + at, text.data() + text.size(), value);
  if (error != std::errc{}) return std::nullopt;
  return value;
}

// The number right after `word` and a blank ("up 3 m" for "up"), when there is one.
std::optional<int> numberAfter(std::string_view text, std::string_view word) {
  for (size_t at = text.find(word); at != std::string_view::npos; at = text.find(word, at + 1)) {
    // A word of its own: "up" is not the end of "pick-up".
    if (at > 0 && text[at - 1] != ' ' && text[at - 1] != ',' && text[at - 1] != ':') continue;
    const std::string_view rest = text.substr(at + word.size());
    if (rest.size() < 2 || rest[0] != ' ' || !isDigit(rest[1])) continue;
    int n = 0;
    std::from_chars(rest.data() + 1, rest.data() + rest.size(), n);
    return n;
  }
  return std::nullopt;
}

}  // namespace

// Returns metres per second, negative behind an "R " prefix: "R 36 km/h" gives -10. The text
// before the unit must be a whole number and nothing else, or the result is nullopt.
std::optional<float> readSpeed(std::string_view readout) {
  const size_t unit = readout.find(" km/h");
  if (unit == std::string_view::npos) return std::nullopt;
  const std::string_view number = readout.starts_with("R ") ? readout.substr(2, unit - 2) : readout.substr(0, unit);
  int kmh = 0;
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), kmh);
  if (error != std::errc{} || end != number.data() + number.size()) return std::nullopt;
  const float metres = static_cast<float>(kmh) / 3.6f;
  return readout.starts_with("R ") ? -metres : metres;
}

std::optional<float> metresIn(std::string_view instruction) {
  // Takes the last " in ", so an earlier one within the instruction's wording cannot supply the
  // number.
  const size_t in = instruction.rfind(" in ");
  if (in == std::string_view::npos || !instruction.ends_with(" m")) return std::nullopt;
  const std::optional<int> m = firstNumber(instruction.substr(in));
  if (!m) return std::nullopt;
  return static_cast<float>(*m);
}

int countOf(std::string_view task, std::string_view thing) {
  // "... 2 fires", "1 cat": the number just before the word.
  for (size_t at = task.find(thing); at != std::string_view::npos; at = task.find(thing, at + 1)) {
    // Needs a digit and one blank before the match. For "12 fires" the match is at 3, the digit at
    // 1, and begin walks back to 0 to take in both digits.
    if (at < 2 || task[at - 1] != ' ' || !isDigit(task[at - 2])) continue;
    size_t begin = at - 2;
    while (begin > 0 && isDigit(task[begin - 1])) --begin;
    int n = 0;
    std::from_chars(task.data() + begin, task.data() + at - 1, n);
    return n;
  }
  return 0;
}

// Reads the number left of the first slash: "2/5" gives 2, and a slash with no digit before it
// gives nullopt.
std::optional<int> objectivesDone(std::string_view label) {
  const size_t slash = label.find('/');
  if (slash == std::string_view::npos) return std::nullopt;
  size_t begin = slash;
  while (begin > 0 && isDigit(label[begin - 1])) --begin;
  if (begin == slash) return std::nullopt;
  int n = 0;
  std::from_chars(label.data() + begin, label.data() + slash, n);
  return n;
}

// Right and up are positive: "left 2 m, up 3 m" gives right = -2 and up = 3. "right" wins over
// "left" and "up" over "down" if both carry numbers.
BasketWay basketWay(std::string_view hint) {
  BasketWay way;
  if (const auto n = numberAfter(hint, "right")) way.right = *n;
  else if (const auto n2 = numberAfter(hint, "left")) way.right = -*n2;
  if (const auto n = numberAfter(hint, "up")) way.up = *n;
  else if (const auto n2 = numberAfter(hint, "down")) way.up = -*n2;
  return way;
}

}  // namespace fc::autoplay
