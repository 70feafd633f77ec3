/*
 * Draws numbers from the shared gen_; an empty integer range returns its minimum and leaves the
 * generator untouched.
 */
#include "platform/random.h"

namespace fc {

int Random::range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  std::uniform_int_distribution<int> d(minInclusive, maxExclusive - 1);
  return d(gen_);
}

float Random::value01() {
  std::uniform_real_distribution<float> d(0.0f, 1.0f);
  return d(gen_);
}

}  // namespace fc
