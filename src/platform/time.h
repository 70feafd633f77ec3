#pragma once
// The engine's clock as game code sees it.
#include <cstdint>

namespace fc {

struct Time {
  float timeScale = 1.0f;
  // Frame time step: scaled (0 while paused) and real. Inside fixed-step hooks
  // deltaTime reads the fixed step.
  float deltaTime = 0.0f;
  float unscaledDeltaTime = 0.0f;
  float fixedDeltaTime = 0.02f;
  // Scaled seconds since the application started; stands still while paused.
  double time = 0.0;
  double unscaledTime = 0.0;
  uint64_t frameCount = 0;
};

}  // namespace fc
