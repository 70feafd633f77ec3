#pragma once
// Steps both parking-bay sensors take on the mission controller's objects.
#include <string_view>

#include "mission/game_manager.h"
#include "platform/game_object.h"
#include "platform/physics.h"

namespace fc::park {

inline bool isVehicle(const Collider& c) { return c.gameObject().tag() == "Player"; }

inline void showCountdown(const Ref<GameManager>& gm, bool show) {
  if (!gm) return;
  if (GameObject* panel = gm->ParkSayacpanel.get()) panel->setActive(show);
}

// Clip 0 of the controller's effects, once; skipped when the scene gives none.
inline void playBayClip(const Ref<GameManager>& gm) {
  if (!gm || !gm->SesKaynagi || gm->Sesler.empty()) return;
  gm->SesKaynagi->playOneShot(gm->Sesler[0]);
}

inline constexpr std::string_view kTimerStarted = "Geçildi";
inline constexpr std::string_view kSensorLeft = "çıkıldı";

}  // namespace fc::park
