/*
 * Turns operator tokens into Comparison values and back, and applies them to observed and expected
 * values. Numbers go through compareNumbers with a tolerance; for other values the caller works
 * out equality itself and compareEquality only applies the operator.
 */
#include "app/script/comparison.h"

#include <cmath>

namespace fc::script {

std::optional<Comparison> parseComparison(std::string_view token) {
  if (token == "==") return Comparison::Equal;
  if (token == "!=") return Comparison::NotEqual;
  if (token == "<") return Comparison::Less;
  if (token == "<=") return Comparison::LessEqual;
  if (token == ">") return Comparison::Greater;
  if (token == ">=") return Comparison::GreaterEqual;
  return std::nullopt;
}

const char* comparisonText(Comparison c) {
  switch (c) {
    case Comparison::Equal: return "==";
    case Comparison::NotEqual: return "!=";
    case Comparison::Less: return "<";
    case Comparison::LessEqual: return "<=";
    case Comparison::Greater: return ">";
    case Comparison::GreaterEqual: return ">=";
  }
  return "?";
}

bool isEquality(Comparison c) { return c == Comparison::Equal || c == Comparison::NotEqual; }

// With tolerance 0.01, 1.005 against 1 is near: ==, <= and >= hold while !=, < and > fail. A NaN
// is never near, so only != holds for it.
bool compareNumbers(double actual, Comparison c, double expected, double tolerance) {
  const bool near = std::fabs(actual - expected) <= tolerance;
  switch (c) {
    case Comparison::Equal: return near;
    case Comparison::NotEqual: return !near;
    case Comparison::Less: return !near && actual < expected;
    case Comparison::LessEqual: return near || actual < expected;
    case Comparison::Greater: return !near && actual > expected;
    case Comparison::GreaterEqual: return near || actual > expected;
  }
  return false;
}

// Operators other than != act as == here, so order operators have to be ruled out with isEquality
// first.
bool compareEquality(bool equal, Comparison c) { return c == Comparison::NotEqual ? !equal : equal; }

}  // namespace fc::script
