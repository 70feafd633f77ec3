/*
 * Links a cat's presence in the volume to the controller's rescue button and count. Entering shows
 * the button, leaving hides it, and both staying and leaving check for a counted rescue.
 */
#include "objects/platform_kurtar.h"

#include "mission/game_manager.h"
#include "platform/engine.h"
#include "platform/physics.h"

namespace fc {

const ClassInfo& PlatformKurtar::staticClassInfo() {
  static const ClassInfo info =
      ClassBuilder<PlatformKurtar>("PlatformKurtar").field("gameManager", &PlatformKurtar::gameManager).build();
  return info;
}

namespace {
bool isCat(const Collider& c) { return c.gameObject().tag() == "cat"; }

void showButton(GameManager& gm, bool show) {
  if (GameObject* button = gm.KurtarmaBtn.get()) button->setActive(show);
}
}  // namespace

void PlatformKurtar::start() { gameManager = refOf(engine().findObjectOfType<GameManager>()); }

void PlatformKurtar::onTriggerEnter(Collider& other) {
  if (!isCat(other) || !gameManager) return;
  showButton(*gameManager, true);
}

void PlatformKurtar::onTriggerStay(Collider& other) {
  if (!isCat(other)) return;
  takeAwayIfRescued(other);
}

void PlatformKurtar::onTriggerExit(Collider& other) {
  if (!isCat(other) || !gameManager) return;
  showButton(*gameManager, false);
  // Checked here too, because the rescue may be counted after the last stay step.
  takeAwayIfRescued(other);
}

void PlatformKurtar::takeAwayIfRescued(Collider& cat) {
  if (!gameManager || gameManager->kurtarsay != 1) return;
  cat.gameObject().setActive(false);
  // Resetting the count lets one rescue remove one cat; otherwise the next cat inside would vanish
  // as well.
  gameManager->kurtarsay = 0;
}

}  // namespace fc
