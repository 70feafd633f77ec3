/*
 * Drives the engine frame by frame, turning seconds into whole frames.
 */
#include "support/test_context.h"

namespace fc::testing {

TestContext::TestContext(EngineSettings settings) : engine_(std::move(settings)) {}

void TestContext::frames(int n) {
  for (int i = 0; i < n; ++i) engine_.frame();
}

void TestContext::simulate(double seconds) {
  const double frameTime = engine_.settings().frameTime;
  // Rounds up; the 1e-9 stops a quotient just above 30 (0.5 s at 1/60) becoming 31.
  const int n = static_cast<int>(std::ceil(seconds / frameTime - 1e-9));
  frames(n);
}

GameObject& TestContext::object(std::string name, GameObject* parent) {
  return engine_.createObject(std::move(name), parent);
}

}  // namespace fc::testing
