/*
 * Keeps the parking bay's shared state and turns trigger events into a countdown. The rear trigger
 * sets ArkaPark here while the front sensor's behaviour writes OnPark, and the sensor covered
 * second starts ParkSayac. That coroutine raises sayarci and ends in handOver, which swaps the
 * driving interface for the water phase. Leaving a sensor stops the coroutines and zeroes the
 * count, so the stop has to wait for nothing else.
 */
#include "objects/arka_park_manager.h"

#include <string>

#include "mission/game_manager.h"
#include "objects/parking_bay_steps.h"
#include "platform/effects.h"
#include "platform/engine.h"
#include "platform/vehicle.h"

namespace fc {

const ClassInfo& ArkaParkManager::staticClassInfo() {
  // ParkSayac needs a lambda because it returns a Task that must be passed to startCoroutine; the
  // other two ops do that work themselves.
  static const ClassInfo info =
      ClassBuilder<ArkaParkManager>("ArkaParkManager")
          .op("ParkSayac", ArgKind::None, [](ArkaParkManager& m, const Value&) { m.startCoroutine(m.ParkSayac()); })
          .op("ParkSayacBaslat", &ArkaParkManager::ParkSayacBaslat)
          .op("ParkSayacDurdur", &ArkaParkManager::ParkSayacDurdur)
          .field("gameManager", &ArkaParkManager::gameManager)
          .field("ParkAlani", &ArkaParkManager::ParkAlani)
          .field("sayarci", &ArkaParkManager::sayarci)
          .field("ArkaPark", &ArkaParkManager::ArkaPark)
          .field("OnPark", &ArkaParkManager::OnPark)
          .field("ParkEdildiMi", &ArkaParkManager::ParkEdildiMi)
          .build();
  return info;
}

void ArkaParkManager::start() {
  ArkaPark = false;
  OnPark = false;
  ParkEdildiMi = false;
  gameManager = refOf(engine().findObjectOfType<GameManager>());
}

void ArkaParkManager::onTriggerEnter(Collider& other) {
  if (!park::isVehicle(other)) return;
  park::playBayClip(gameManager);
  ArkaPark = true;
  colourMarking(kOneSensor);
  // If the rear sensor is reached first, OnPark is still false and only the colour changes; the
  // front sensor's enter step then starts the timer.
  if (OnPark) {
    engine().log().debug(park::kTimerStarted);
    ParkEdildiMi = true;
    ParkSayacBaslat();
    park::showCountdown(gameManager, true);
  }
}

void ArkaParkManager::onTriggerStay(Collider& other) {
  if (!park::isVehicle(other)) return;
  showCoverage();
}

void ArkaParkManager::onTriggerExit(Collider& other) {
  if (!park::isVehicle(other)) return;
  stopAllCoroutines();
  park::showCountdown(gameManager, false);
  // The timer tests for exactly 3, so a count left at 3 by a finished run would go on to 4 and
  // never match.
  sayarci = 0;
  engine().log().debug(park::kSensorLeft);
  ParkEdildiMi = false;
  ArkaPark = false;
  colourMarking(kLeft);
  park::playBayClip(gameManager);
}

void ArkaParkManager::showCoverage() {
  // With both flags set, blue is written and then replaced by green in the same call. With neither
  // set, the marking keeps its colour.
  if (ArkaPark || OnPark) colourMarking(kOneSensor);
  if (ArkaPark && OnPark) colourMarking(kBothSensors);
}

void ArkaParkManager::colourMarking(Color c) {
  if (GameObject* marking = ParkAlani.get())
    if (auto* sprite = marking->getComponent<SpriteRenderer>()) sprite->color = c;
}

Task ArkaParkManager::ParkSayac() {
  for (;;) {
    // The wait comes before the count, so a lone timer started from 0 hands over after three full
    // waits.
    co_await WaitSeconds{1.0f};
    ++sayarci;
    engine().log().debug(std::to_string(sayarci));
    // Exactly 3: a second timer running alongside counts past it without a
    // second hand-over.
    if (sayarci == kSecondsToPark) {
      handOver();
      co_return;
    }
  }
}

void ArkaParkManager::ParkSayacBaslat() { startCoroutine(ParkSayac()); }

void ArkaParkManager::ParkSayacDurdur() { stopAllCoroutines(); }

void ArkaParkManager::handOver() {
  // Everything below is reached through the controller, so without one the hand-over does nothing.
  if (!gameManager) return;
  GameManager& gm = *gameManager;
  gm.ElFreni();
  park::showCountdown(gameManager, false);
  if (GameObject* map = gm.MapCanvasAk.get()) map->setActive(false);
  if (GameObject* panel = gm.SurusControlPanel.get())
    if (auto* dashboard = panel->getComponent<DashboardDisplay>()) dashboard->setEnabled(false);
  for (const ObjectRef& entry : gm.SurusKapat)
    if (GameObject* g = entry.get()) g->setActive(false);
  if (GameObject* water = gm.SuPanel.get()) water->setActive(true);
  if (GameObject* camera = gm.FpsKameraKonum.get()) camera->setActive(true);
  // A real change reaches the siren's handler as a player's switch would.
  if (gm.sirenToggle) gm.sirenToggle->setIsOn(false);
}

}  // namespace fc
