#pragma once
// The warm light a fire throws on what is round it: it sits on the fire's
// flames (child 0 of the fire) with a PointLight, burns as strongly as the
// fire still does (weaker with each water hit), flickers, and dies away once
// the flames have stopped. Only the front end reads the light; nothing in
// the game's rules depends on it.
#include "platform/behaviour.h"

namespace fc {

class FireGlow : public Behaviour {
  FC_BEHAVIOUR(FireGlow)

 public:
  // The light's intensity of a fire with all its hits still to take, and of
  // one about to go out.
  static constexpr float kFullStrength = 1.0f;
  static constexpr float kLastStrength = 0.4f;
  // Seconds over which the light fades once the flames are out.
  static constexpr float kFadeSeconds = 0.6f;

  void update() override;

  // How strongly a fire burns after `hits` of the hits that put it out.
  static float strengthAfter(int hits);
  // The flicker on a light at `seconds`: 0.75..1.05, a sum of unrelated waves
  // so that it never visibly repeats; `phase` sets fires apart.
  static float flicker(double seconds, float phase);

 private:
  float fade_ = 1.0f;
};

}  // namespace fc
