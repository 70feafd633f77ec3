/*
 * Passes the front sensor's trigger events to the rear sensor's behaviour, which owns the flags,
 * the count and the timer. Without that behaviour the events are ignored, so start() has to find
 * it first.
 */
#include "objects/on_park_manager.h"

#include "mission/game_manager.h"
#include "objects/arka_park_manager.h"
#include "objects/parking_bay_steps.h"
#include "platform/engine.h"

namespace fc {

const ClassInfo& OnParkManager::staticClassInfo() {
  static const ClassInfo info = ClassBuilder<OnParkManager>("OnParkManager")
                                    .field("gameManager", &OnParkManager::gameManager)
                                    .field("arkaParkManager", &OnParkManager::arkaParkManager)
                                    .build();
  return info;
}

void OnParkManager::start() {
  arkaParkManager = refOf(engine().findObjectOfType<ArkaParkManager>());
  gameManager = refOf(engine().findObjectOfType<GameManager>());
}

void OnParkManager::onTriggerEnter(Collider& other) {
  if (!park::isVehicle(other) || !arkaParkManager) return;
  ArkaParkManager& bay = *arkaParkManager;
  bay.OnPark = true;
  bay.colourMarking(ArkaParkManager::kOneSensor);
  // Only the sensor covered second finds the other flag set, so it is the one that starts the
  // countdown.
  if (bay.ArkaPark) {
    engine().log().debug(park::kTimerStarted);
    bay.ParkEdildiMi = true;
    bay.ParkSayacBaslat();
    park::showCountdown(gameManager, true);
  }
}

void OnParkManager::onTriggerStay(Collider& other) {
  if (!park::isVehicle(other) || !arkaParkManager) return;
  arkaParkManager->showCoverage();
}

void OnParkManager::onTriggerExit(Collider& other) {
  if (!park::isVehicle(other) || !arkaParkManager) return;
  ArkaParkManager& bay = *arkaParkManager;
  bay.ParkSayacDurdur();
  // The next timer must count from 0; a leftover 2 would end the drive after one second.
  bay.sayarci = 0;
  park::showCountdown(gameManager, false);
  engine().log().debug(park::kSensorLeft);
  bay.OnPark = false;
  bay.ParkEdildiMi = false;
  // White lasts only until the rear sensor's next stay step, which paints blue again if the
  // vehicle still covers it.
  bay.colourMarking(ArkaParkManager::kLeft);
}

}  // namespace fc
