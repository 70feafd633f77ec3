#include "app/give_way.h"

#include <algorithm>
#include <cmath>

namespace fc::app {

float GiveWay::place(float wanted) {
  value_ = std::max(0.0f, wanted);
  held_ = 0.0f;
  return value_;
}

float GiveWay::update(float wanted, float seconds) {
  const float dt = std::max(0.0f, seconds);
  wanted = std::max(0.0f, wanted);
  if (wanted > value_) {
    const float step = (wanted - value_) * (1.0f - std::exp(-settings_.growPerSecond * dt));
    value_ += std::min(step, settings_.fastestGrow * dt);
    held_ = 0.0f;
  } else if (held_ < settings_.holdSeconds) {
    held_ += dt;
  } else {
    const float step = (value_ - wanted) * (1.0f - std::exp(-settings_.shrinkPerSecond * dt));
    value_ -= std::min(step, settings_.fastestShrink * dt);
  }
  return value_;
}

void GiveWay::limit(float most) { value_ = std::clamp(value_, 0.0f, std::max(0.0f, most)); }

}  // namespace fc::app
