// GameManager: scene start, mission activation and the small widget operations
// (money text, control layout, pause and resume, scene changes).
#include "ads/reklamkontrol.h"
#include "input/joystick.h"
#include "mission/game_manager.h"
#include "mission/mission_table.h"
#include "mission/object_access.h"
#include "platform/engine.h"
#include "platform/navigation.h"
#include "platform/vehicle.h"
#include "progress/keys.h"

namespace fc {

using mission::setActive;

void GameManager::start() {
  engine().setTimeScale(1.0f);
  reklam = refOf(engine().findObjectOfType<reklamkontrol>());
  demoHelper = refOf(engine().findObjectOfType<RouteGuidance>());
  joystick = refOf(engine().findObjectOfType<Joystick>());
  setActive(SuPanel, false);
  engine().store().setInt(keys::kSonenAtes, 0);
  AracAc();
  ParcaAc();
  PlakaYazdir();
  GorevAc();
  if (engine().store().getInt(keys::kTutoAktif) == 1) setActive(TutoPanel, true);
}

void GameManager::AracAc() {
  for (const ObjectRef& vehicle : Araclar) setActive(vehicle, false);
  setActive(storedEntry(Araclar, keys::kSeciliArac), true);
}

void GameManager::ParcaAc() {
  // Every part object starts inactive in the scene, so switching on the fitted
  // slots is all that is needed.
  setActive(storedEntry(Egzozlar, keys::kGecerliEgzoz), true);
  setActive(storedEntry(Korumalar, keys::kGecerliKoruma), true);
  setActive(storedEntry(Guneslikler, keys::kGecerliGuneslik), true);
  setActive(storedEntry(Aksesuar, keys::kGecerliAksesuar), true);
  setActive(storedEntry(Sirenler, keys::kGecerliSiren), true);
}

void GameManager::PlakaYazdir() {
  const std::string plate = engine().store().getString(keys::kPlaka);
  for (const Ref<Text>& label : Plaka)
    if (label) label->text = plate;
}

void GameManager::GorevAc() {
  for (size_t i = 0; i < Gorevler.size(); ++i) {
    setActive(Gorevler[i], false);
    setActive(mission::entryOf(GCamKonumlar, i), false);
  }
  const int m = engine().store().getInt(keys::kSeciliGorev);
  setActive(entryAt(Gorevler, m, keys::kSeciliGorev, m), true);
  const ObjectRef camAnchor = entryAt(GCamKonumlar, m, keys::kSeciliGorev, m);
  setActive(camAnchor, true);
  if (demoHelper) demoHelper->setDestination(m);
  if (targeticon) targeticon->setEnabled(true);
  if (GameObject* cam = FpsKameraKonum.get(); cam && camAnchor) {
    cam->transform().setPosition(camAnchor->transform().position());
    cam->transform().setRotation(camAnchor->transform().rotation());
  }
  PlatformGorevKontrol();
  if (Atesinfo) Atesinfo->setFillAmount(0.0f);
}

void GameManager::PlatformGorevKontrol() {
  PGKAcKapa(false);
  if (missions::isPlatformMission(engine().store().getInt(keys::kSeciliGorev))) PGKAcKapa(true);
}

void GameManager::PGKAcKapa(bool show) {
  for (const ObjectRef& control : PlatformKontrol) setActive(control, show);
}

void GameManager::ParaGuncelle(Ref<Text> text) {
  if (text) text->text = engine().numberFormat().n0(engine().store().getInt(keys::kPara));
}

void GameManager::KontrolcuSec(int layoutButton) {
  DrivingControls* controls = engine().service<DrivingControls>();
  if (!controls) return;
  // The buttons are ordered touch, wheel, tilt; the package numbers them
  // touch, tilt, wheel.
  switch (layoutButton) {
    case 0: controls->setLayout(DrivingControlLayout::TouchButtons); break;
    case 1: controls->setLayout(DrivingControlLayout::SteeringWheel); break;
    case 2: controls->setLayout(DrivingControlLayout::Tilt); break;
    default: break;
  }
}

void GameManager::ZamanDur(int timeScale) { engine().setTimeScale(static_cast<float>(timeScale)); }

// The load happens at the end of the current frame, so the widget's call
// returns into a scene that is still whole.
void GameManager::SahneGonder(int buildIndex) { engine().loadScene(buildIndex); }

void GameManager::ResetGonder() { invoke("ZamanBaslaGeciktir", 1.0f); }

void GameManager::ZamanBaslaGeciktir() {
  engine().setTimeScale(1.0f);
  engine().loadScene(1);
}

}  // namespace fc
