#pragma once
// Comparison operators of `expect` lines and how they compare observed values
// with expected ones.
#include <optional>
#include <string>
#include <string_view>

namespace fc::script {

enum class Comparison { Equal, NotEqual, Less, LessEqual, Greater, GreaterEqual };

std::optional<Comparison> parseComparison(std::string_view token);
const char* comparisonText(Comparison c);
// Only == and != apply to truth values, texts and vectors.
bool isEquality(Comparison c);

// Numbers are equal when they lie within `tolerance` of each other; the order
// comparisons treat such numbers as equal too.
bool compareNumbers(double actual, Comparison c, double expected, double tolerance);
bool compareEquality(bool equal, Comparison c);

}  // namespace fc::script
