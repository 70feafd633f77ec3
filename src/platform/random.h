#pragma once
// Seedable uniform random integers; the same seed gives the same game.
#include <cstdint>
#include <random>

namespace fc {

class Random {
 public:
  explicit Random(uint64_t seed = 1) : gen_(seed) {}
  void seed(uint64_t s) { gen_.seed(s); }
  // Uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
  int range(int minInclusive, int maxExclusive);
  // Uniform float in [0, 1).
  float value01();

 private:
  std::mt19937_64 gen_;
};

}  // namespace fc
