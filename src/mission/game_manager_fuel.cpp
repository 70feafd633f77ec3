// GameManager: the fuel gauge. Fuel drains one fixed step per frame while the
// throttle is held; an empty tank pauses the game and offers a rewarded ad.
#include "ads/reklamkontrol.h"
#include "mission/game_manager.h"
#include "mission/object_access.h"
#include "platform/engine.h"
#include "progress/keys.h"

namespace fc {

namespace {
// Counted per frame, not per second, as the gauge always has been.
constexpr float kDrainPerFrame = 0.00001f;
constexpr float kLowFuel = 0.2f;
}  // namespace

void GameManager::BenzinAzalt(bool pressed) {
  if (!BenzinCircle) return;
  if (BenzinCircle->fillAmount() == 0.0f) {
    mission::setActive(BenzinOverPanel, true);
    engine().setTimeScale(0.0f);
    // A release still counts, so a refilled tank does not drain on its own.
    if (!pressed) GazAcik = false;
    return;
  }
  GazAcik = pressed;
}

void GameManager::fuelStep() {
  if (!GazAcik || !BenzinCircle) return;
  const float before = BenzinCircle->fillAmount();
  BenzinCircle->setFillAmount(before - kDrainPerFrame);
  const float now = BenzinCircle->fillAmount();
  if (now <= kLowFuel) BenzinCircle->color = colors::kRed;
  // Only the frame that empties the tank runs the empty-tank actions; repeating
  // them would re-request the banner every frame so that it never shows.
  if (now == 0.0f && before > 0.0f) {
    engine().store().setInt(keys::kHangiOdul, 1);
    mission::setActive(BenzinOverPanel, true);
    if (reklam) reklam->showBanner();
    engine().setTimeScale(0.0f);
  }
}

void GameManager::BenzinEkle() {
  if (BenzinCircle) {
    BenzinCircle->setFillAmount(1.0f);
    BenzinCircle->color = BenzinRenk;
  }
  engine().store().setInt(keys::kHangiOdul, 0);
}

}  // namespace fc
