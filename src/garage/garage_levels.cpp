// GarageManager: lock overlays, starting a mission or the tutorial, and the
// loading screen with its bar.
#include <algorithm>
#include <memory>

#include "garage/garage_manager.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "progress/keys.h"
#include "progress/unlock_counter.h"

namespace fc {
namespace {

constexpr int kTutorialMission = 25;
constexpr int kMissionScene = 1;
constexpr float kSceneDelay = 0.1f;
constexpr float kLoadBarStep = 0.005f;

}  // namespace

void GarageManager::LevelKilit() {
  const int unlocked = progress::unlockCounter(store(), engine().log());
  // Mission k+1 is open for k below the unlock counter; overlays beyond it keep their scene state.
  const int last = static_cast<int>(std::min<int64_t>(unlocked, static_cast<int64_t>(Levelkilitleri.size())));
  for (int k = 0; k < last; ++k)
    if (GameObject* lock = Levelkilitleri[static_cast<size_t>(k)].get()) lock->setActive(false);
  if (unlocked > last) checkIndex(Levelkilitleri.size(), "Levelkilitleri", unlocked - 1);
}

void GarageManager::Levelci(int i) {
  if (progress::unlockCounter(store(), engine().log()) < i) {
    engine().log().debug("Level Kilitli");
    return;
  }
  store().setInt(keys::kSeciliGorev, i);
  store().setInt(keys::kTutoAktif, 0);
  invoke("SahneGonder", kSceneDelay);
}

void GarageManager::TutorialGonder() {
  store().setInt(keys::kSeciliGorev, kTutorialMission);
  store().setInt(keys::kTutoAktif, 1);
  invoke("SahneGonder", kSceneDelay);
}

void GarageManager::SahneGonder() {
  if (GameObject* panel = LoadPanel.get()) panel->setActive(true);
  store().setInt(keys::kGidilicekSahne, kMissionScene);
  startCoroutine(loadrutin());
}

Task GarageManager::loadrutin() {
  std::shared_ptr<const SceneLoad> loadlevel = engine().loadSceneAsync(store().getInt(keys::kGidilicekSahne));
  // The bar grows per frame from its scene fill; it does not follow the real progress.
  while (loadlevel->progress < 1.0f) {
    if (LoadBar) LoadBar->setFillAmount(LoadBar->fillAmount() + kLoadBarStep);
    co_await WaitEndOfFrame{};
  }
}

}  // namespace fc
