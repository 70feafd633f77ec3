// GameManager: objectives, the finish, the payout count-up, the next mission
// and the hand brake.
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "ads/reklamkontrol.h"
#include "input/joystick.h"
#include "mission/game_manager.h"
#include "mission/mission_table.h"
#include "mission/object_access.h"
#include "platform/engine.h"
#include "platform/physics.h"
#include "platform/vehicle.h"
#include "progress/keys.h"
#include "progress/unlock_counter.h"

namespace fc {

using mission::setActive;

namespace {
// The last mission index NextLevel steps to within the scene; from there on
// it picks one of 0..23 at random and reloads.
constexpr int kWrapAt = 24;
// Until this wait ends, the finish panel shows the wallet as it was before the payout.
constexpr float kPayoutDelaySeconds = 0.8f;
// Shorter than a real frame, so the count-up advances one step per frame.
constexpr float kNextFrameSeconds = 0.00001f;
constexpr float kReloadDelaySeconds = 0.7f;
}  // namespace

// The objective counter must be raised before this call, as Kurtar does. With a target of 3, calls
// at counts 1 and 2 return and the call at 3 finishes the mission.
void GameManager::LevelBitir() {
  const auto entry = missions::mission(engine().store().getInt(keys::kSeciliGorev));
  if (!entry) return;
  // Equality, not "at least": objectives counted past the target never start a second finish.
  if (engine().store().getInt(keys::kSonenAtes) != entry->objectives) return;
  if (entry->finish == missions::Finish::AtOnce)
    LevelSonuKapatici();
  else
    invoke("LevelSonuKapatici", missions::kDelayedFinishSeconds);
}

void GameManager::Kurtar() {
  ProgressStore& store = engine().store();
  if (SesKaynagi) SesKaynagi->playOneShot(mission::entryOf(Sesler, 2));
  store.setInt(keys::kSonenAtes, saturatingAdd(store.getInt(keys::kSonenAtes), 1));
  ++kurtarsay;
  LevelBitir();
  setActive(KurtarmaBtn, false);
}

void GameManager::LevelSonuKapatici() {
  ProgressStore& store = engine().store();
  // The camera angles and the joystick's stored rotations are zeroed together so that they agree.
  if (joystick) {
    if (joystick->Kamera) joystick->Kamera->setLocalEulerDegrees(Vec3{0.0f});
    joystick->xRotation = 0.0f;
    joystick->yRotation = 0.0f;
  }
  // Clears SuAktif, which lets the ball-throwing coroutine end at its next check.
  WaterButtonUp();
  setActive(WaterPS, false);
  setActive(SuPanel, false);
  setActive(FpsKameraKonum, false);
  setActive(mission::entryOf(SurusKapat, 2), true);
  setActive(FinishPanel, true);
  // Clears the 1 that fuelStep stores when the tank runs empty.
  store.setInt(keys::kHangiOdul, 0);
  if (reklam) reklam->showBanner();
  if (SesKaynagi) SesKaynagi->playOneShot(mission::entryOf(Sesler, 1));
  if (store.getInt(keys::kTutoAktif) == 1) {
    setActive(NextBtn, false);
    // ParaYazdir, started below, reads this index, so a tutorial finish pays as mission 0.
    store.setInt(keys::kSeciliGorev, 0);
  } else {
    const int m = store.getInt(keys::kSeciliGorev);
    const int unlocked = progress::unlockCounter(store, engine().log());
    // Only finishing the newest unlocked mission opens another: with 5 unlocked, finishing 5
    // stores 6, while replaying 3 changes nothing. The counter stops at kLastRegular.
    if (m >= unlocked && unlocked != missions::kLastRegular) store.setInt(keys::kKilitliGorev, unlocked + 1);
  }
  startCoroutine(ParaYazdir());
}

Task GameManager::ParaYazdir() {
  ProgressStore& store = engine().store();
  // The mission is read now, after the finish, so that a next mission begun
  // during the wait below cannot change what this one pays.
  const int m = store.getInt(keys::kSeciliGorev);
  money = 0;
  if (FParaText) FParaText->text.clear();
  if (TParatext) TParatext->text = engine().numberFormat().n0(store.getInt(keys::kPara));
  co_await WaitSeconds{kPayoutDelaySeconds};

  // Equals (m + 1) steps, so mission 0 pays one step and mission 4 pays five. Widening m first
  // keeps the product from overflowing an int.
  const int64_t ucret = static_cast<int64_t>(m) * missions::kPayoutStep + missions::kPayoutStep;
  store.setInt(keys::kUcretTam, saturatingAdd(0, ucret));
  // The balance is read again after the wait, so a change made meanwhile is kept. The full payout
  // is stored before the count-up, which only animates text; a hidden panel skips the animation,
  // not the money.
  store.setInt(keys::kPara, saturatingAdd(store.getInt(keys::kPara), ucret));
  if (!mission::activeInHierarchy(FinishPanel)) co_return;

  for (;;) {
    if (money > ucret) co_return;
    // Time scale 1 adds 10 per pass, and 0 adds nothing.
    const auto step = static_cast<int64_t>(std::nearbyint(10.0f * engine().time().timeScale));
    money = saturatingAdd(money, step);
    co_await WaitSeconds{kNextFrameSeconds};
    if (FParaText) FParaText->text = "+ " + engine().numberFormat().n0(money);
    if (money >= ucret) {
      if (TParatext) TParatext->text = engine().numberFormat().n0(store.getInt(keys::kPara));
      co_return;
    }
  }
}

// Releases the body that ElFreni froze and, at the end, restarts the engine it stopped.
void GameManager::NextLevel() {
  ProgressStore& store = engine().store();
  if (auto* body = mission::componentOf<Rigidbody>(storedEntry(Araclar, keys::kSeciliArac)))
    body->constraints = Constraints::None;
  const int next = saturatingAdd(store.getInt(keys::kSeciliGorev), 1);
  store.setInt(keys::kSeciliGorev, next);
  // A next index of 23 is kept; 24 is replaced by a random one. The method then carries on, so the
  // picked mission is also set up in this scene before the delayed reload.
  if (next >= kWrapAt) {
    store.setInt(keys::kSeciliGorev, engine().random().range(0, kWrapAt));
    startCoroutine(ResetSahneGeciktir(1));
  }
  for (const ObjectRef& item : SurusKapat) setActive(item, true);
  setActive(MapCanvasAk, true);
  if (auto* dashboard = mission::componentOf<DashboardDisplay>(SurusControlPanel)) dashboard->setEnabled(true);
  // LevelBitir tests for equality, so a count left over from the last mission would upset the next
  // one.
  store.setInt(keys::kSonenAtes, 0);
  kurtarsay = 0;
  // Must follow the store writes above, because GorevAc takes the mission index from the store.
  GorevAc();
  if (SesKaynagi) SesKaynagi->stop();
  if (auto* controller = mission::componentOf<VehicleController>(storedEntry(Araclar, keys::kSeciliArac)))
    controller->startEngine();
}

Task GameManager::ResetSahneGeciktir(int buildIndex) {
  co_await WaitSeconds{kReloadDelaySeconds};
  engine().loadScene(buildIndex);
}

// Freezing the body holds the vehicle in place until NextLevel lifts the constraints.
void GameManager::ElFreni() {
  const ObjectRef vehicle = storedEntry(Araclar, keys::kSeciliArac);
  if (auto* body = mission::componentOf<Rigidbody>(vehicle)) body->constraints = Constraints::FreezeAll;
  if (auto* controller = mission::componentOf<VehicleController>(vehicle)) controller->stopEngine();
}

}  // namespace fc
