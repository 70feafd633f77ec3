#pragma once
// Spins a wind-driven prop about its own up axis by a fixed step per frame, so
// its speed follows the frame rate and it keeps turning while the game is paused.
#include "platform/behaviour.h"

namespace fc {

class wind_rot : public Behaviour {
  FC_BEHAVIOUR(wind_rot)

 public:
  static constexpr float kDegreesPerFrame = 0.05f;

  void update() override;
};

}  // namespace fc
