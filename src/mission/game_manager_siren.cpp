// GameManager: the siren switch, the horn and the blinking beacon pair of the
// selected vehicle. All three share the vehicle's sound source.
#include <cstdint>

#include "mission/game_manager.h"
#include "mission/object_access.h"
#include "platform/engine.h"
#include "progress/keys.h"

namespace fc {

namespace {
constexpr float kPauseSeconds = 0.1f;
constexpr float kHalfCycleSeconds = 0.5f;
}  // namespace

void GameManager::SirenAcKapaButton() {
  if (sirenToggle && sirenToggle->isOn()) {
    SirenAcikmi = true;
    startCoroutine(SirenAc());
    if (SesKaynagi) {
      SesKaynagi->loop = true;
      SesKaynagi->clip = Siren;
      SesKaynagi->play();
    }
  } else {
    // The blink sequence is left to end at its own next check.
    SirenAcikmi = false;
    if (SesKaynagi) {
      SesKaynagi->loop = false;
      SesKaynagi->stop();
    }
  }
}

Task GameManager::SirenAc() {
  // Vehicle v's pair is isiklar[2v] and isiklar[2v+1], looked up at every step.
  auto light = [this](int which) {
    const int v = engine().store().getInt(keys::kSeciliArac);
    return entryAt(isiklar, 2 * static_cast<int64_t>(v) + which, keys::kSeciliArac, v);
  };
  for (;;) {
    if (!SirenAcikmi) {
      mission::setActive(light(1), false);
      mission::setActive(light(0), false);
      co_return;
    }
    co_await WaitSeconds{kPauseSeconds};
    mission::setActive(light(0), true);
    co_await WaitSeconds{kHalfCycleSeconds};
    mission::setActive(light(1), true);
    mission::setActive(light(0), false);
    co_await WaitSeconds{kHalfCycleSeconds};
    mission::setActive(light(0), true);
    mission::setActive(light(1), false);
  }
}

void GameManager::KornaButtonDown() {
  if (!SesKaynagi) return;
  SesKaynagi->loop = true;
  SesKaynagi->clip = (sirenToggle && sirenToggle->isOn()) ? SirenliKorna : Korna;
  SesKaynagi->play();
}

void GameManager::KornaButtonUp() {
  if (!SesKaynagi) return;
  if (sirenToggle && sirenToggle->isOn()) {
    SesKaynagi->loop = true;
    SesKaynagi->clip = Siren;
    SesKaynagi->play();
  } else {
    SesKaynagi->loop = false;
    SesKaynagi->stop();
    SesKaynagi->clip = nullptr;
  }
}

}  // namespace fc
