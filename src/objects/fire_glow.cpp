/*
 * Sets the light's intensity on each update as the product of three factors: a fade that falls
 * once the flames stop emitting, a strength taken from the parent fire's hit count, and a flicker
 * driven by time and position.
 */
#include "objects/fire_glow.h"

#include <algorithm>
#include <cmath>

#include "objects/yangin_manager.h"
#include "platform/effects.h"
#include "platform/engine.h"

namespace fc {

const ClassInfo& FireGlow::staticClassInfo() {
  static const ClassInfo info = ClassBuilder<FireGlow>("FireGlow").build();
  return info;
}

// Dividing by 3 rather than 4 puts the weakest glow at the third hit: 1.0, 0.8, 0.6, 0.4. A fourth
// hit would go below that, but max holds it at 0.4.
float FireGlow::strengthAfter(int hits) {
  const float left =
      1.0f - std::clamp(static_cast<float>(hits), 0.0f, static_cast<float>(YanginManager::kHitsToPutOut)) /
                 static_cast<float>(YanginManager::kHitsToPutOut - 1);
  return kLastStrength + (kFullStrength - kLastStrength) * std::max(0.0f, left);
}

float FireGlow::flicker(double seconds, float phase) {
  const double t = seconds + static_cast<double>(phase) * 7.31;
  const double w = 0.5 * std::sin(t * 11.3) + 0.3 * std::sin(t * 17.9 + 1.7) + 0.2 * std::sin(t * 5.1 + 0.4);
  return static_cast<float>(0.9 + 0.15 * w);
}

void FireGlow::update() {
  auto* light = gameObject().getComponent<PointLight>();
  if (!light) return;
  const auto* flames = gameObject().getComponent<ParticleSystem>();
  const GameObject* fire = gameObject().parent();
  const auto* counter = fire ? fire->getComponent<YanginManager>() : nullptr;
  // fade_ is never raised again, so restarted flames would not bring the light back.
  if (!flames || !flames->isEmitting()) fade_ = std::max(0.0f, fade_ - engine().time().deltaTime / kFadeSeconds);
  const float strength = strengthAfter(counter ? counter->SuSayac : 0);
  const Vec3 p = gameObject().transform().position();
  light->intensity = fade_ * strength * flicker(engine().time().time, p.x * 0.37f + p.z * 0.61f);
}

}  // namespace fc
