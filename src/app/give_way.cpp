#include "app/give_way.h"

#include <algorithm>
#include <cmath>

namespace fc::app {

float GiveWay::place(float wanted) {
  value_ = wanted;
  held_ = 0.0f;
  return value_;
}

float GiveWay::update(float wanted, float seconds, bool urgent) {
  const float dt = std::max(0.0f, seconds);
  // More is needed when the wanted distance lies farther from rest than the
  // present one, or on the other side of it.
  const bool more = urgent || (wanted > value_ && wanted > 0.0f) || (wanted < value_ && wanted < 0.0f);
  const float gap = wanted - value_;
  if (more) {
    const float step = std::abs(gap) * (1.0f - std::exp(-settings_.growPerSecond * dt));
    value_ += std::copysign(std::min(step, settings_.fastestGrow * dt), gap);
    held_ = 0.0f;
  } else if (held_ < settings_.holdSeconds) {
    held_ += dt;
  } else {
    const float step = std::abs(gap) * (1.0f - std::exp(-settings_.shrinkPerSecond * dt));
    value_ += std::copysign(std::min(step, settings_.fastestShrink * dt), gap);
  }
  return value_;
}

void GiveWay::limit(float most) { value_ = std::clamp(value_, 0.0f, std::max(0.0f, most)); }

}  // namespace fc::app
