#pragma once
// GameManager: the controller of the mission scene.
//
// It switches on the selected vehicle, its fitted parts, plate and mission when
// the scene starts; counts objectives, runs the finish, pays out and moves on
// to the next mission; drains the fuel gauge; runs the water cannon and the
// nozzle camera; and sounds the siren, the horn and the beacon lights. Mission
// objects and the ad controller find it by type and use its public fields.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "platform/audio.h"
#include "platform/behaviour.h"
#include "platform/handle.h"
#include "platform/math.h"
#include "platform/task.h"
#include "platform/widgets.h"

namespace fc {

class Joystick;
class reklamkontrol;
class RouteGuidance;

class GameManager : public Behaviour {
  FC_BEHAVIOUR(GameManager)

 public:
  // ---- fields, in the scene's declaration order ----------------------------
  std::vector<ObjectRef> Araclar;          // drivable vehicles, entry v for vehicle v
  std::vector<ObjectRef> SurusKapat;       // driving-interface objects (at least 3)
  std::vector<ObjectRef> SuToplari;        // working array each thrown water ball passes through
  std::vector<ObjectRef> isiklar;          // beacon lights, entries 2v and 2v+1 for vehicle v
  std::vector<ObjectRef> Gorevler;         // one root per mission index 0..25
  std::vector<ObjectRef> GCamKonumlar;     // one nozzle-camera anchor per mission index
  std::vector<ObjectRef> PlatformKontrol;  // platform controls, shown in platform missions
  std::vector<ObjectRef> Egzozlar;         // exhausts, by "GecerliEgzoz"
  std::vector<ObjectRef> Korumalar;        // bumper guards, by "GecerliKoruma"
  std::vector<ObjectRef> Guneslikler;      // sun visors, by "GecerliGuneslik"
  std::vector<ObjectRef> Aksesuar;         // accessories, by "GecerliAksesuar"
  std::vector<ObjectRef> Sirenler;         // roof beacons, by "GecerliSiren"
  ObjectRef AracKonum;                     // vehicle anchor, follows the selected vehicle
  ObjectRef FpsKameraKonum;                // nozzle camera anchor
  ObjectRef ParkSayacpanel;                // parking countdown panel
  ObjectRef MapCanvasAk;                   // map overlay
  ObjectRef SurusControlPanel;             // driving dashboard (carries the dashboard display)
  ObjectRef SuPanel;                       // water-phase panel
  ObjectRef WaterPS;                       // water spray emitter; its forward is the throw direction
  ObjectRef SuTopu;                        // water ball template (rigid body, tag "Su")
  ObjectRef HortumUcuSuNoktasi;            // nozzle tip point
  ObjectRef FinishPanel;                   // mission finish panel
  ObjectRef KurtarmaBtn;                   // rescue button
  ObjectRef BenzinOverPanel;               // out-of-fuel panel
  ObjectRef ParaPanel;                     // fuel-station money panel
  ObjectRef ReklamPanel;                   // rewarded-ad offer at a fuel station
  ObjectRef NextBtn;                       // next-mission button of the finish panel
  ObjectRef TutoPanel;                     // tutorial panel
  Ref<Image> Atesinfo;                     // fire gauge
  Ref<Image> targeticon;                   // target marker
  Ref<Image> BenzinCircle;                 // fuel gauge; fill amount is the fuel level
  Ref<Toggle> sirenToggle;                 // siren switch
  Ref<AudioSource> SesKaynagi;             // vehicle sound source
  Ref<AudioSource> SuAudio;                // water spray sound
  std::vector<AudioClipRef> Sesler;        // effect clips: [1] finish, [2] rescue
  std::vector<Ref<Text>> Plaka;            // licence-plate labels
  AudioClipRef Siren;                      // siren loop
  AudioClipRef Korna;                      // horn
  AudioClipRef SirenliKorna;               // horn while the siren is on
  Ref<Text> FParaText;                     // finish panel payout text
  Ref<Text> TParatext;                     // finish panel wallet text
  Ref<Text> GiderText;                     // fuel-station expense text
  Ref<Text> ParaText;                      // wallet text of the mission interface
  bool SuAktif = false;                    // the water button is held
  bool rutin = false;                      // the spray slow-down is running
  bool SirenAcikmi = false;                // the siren is on
  bool GazAcik = false;                    // the throttle is held

 private:
  int sayac = 0;  // index into SuToplari for the next water ball
  int money = 0;  // amount counted up on the finish panel

 public:
  int kurtarsay = 0;   // rescue counter, shared with the rescue platform
  Color BenzinRenk;    // normal colour of the fuel gauge

 private:
  Ref<RouteGuidance> demoHelper;
  Ref<Joystick> joystick;
  Ref<reklamkontrol> reklam;

 public:
  bool VerticalUpOnay = false;
  bool VerticalDownOnay = false;
  bool HroizantalRightOnay = false;
  bool HroizantalLeftOnay = false;

  // ---- engine hooks ---------------------------------------------------------
  void start() override;   // scene-start sequence
  void update() override;  // vehicle anchor, nozzle moves, then the fuel step

  // ---- scene start and mission activation ----------------------------------
  void AracAc();
  void ParcaAc();
  void PlakaYazdir();
  void GorevAc();
  void PlatformGorevKontrol();
  void PGKAcKapa(bool show);
  void ParaGuncelle(Ref<Text> text);
  void KontrolcuSec(int layoutButton);
  void ZamanDur(int timeScale);
  void SahneGonder(int buildIndex);
  void ResetGonder();
  void ZamanBaslaGeciktir();

  // ---- completion, payout and next mission ----------------------------------
  void LevelBitir();
  void Kurtar();
  void LevelSonuKapatici();
  Task ParaYazdir();
  void NextLevel();
  Task ResetSahneGeciktir(int buildIndex);
  void ElFreni();

  // ---- fuel gauge ------------------------------------------------------------
  void BenzinAzalt(bool pressed);
  void BenzinEkle();

  // ---- water cannon and nozzle camera ----------------------------------------
  void WaterButtonDown();
  void WaterButtonUp();
  Task SuKis();
  Task SuTopuAticiRoutine();
  void VerticalUpButton(int state);
  void VerticalDownButton(int state);
  void HroizantalRighButton(int state);
  void HroizantalLeftButton(int state);

  // ---- siren, horn and beacons ------------------------------------------------
  void SirenAcKapaButton();
  Task SirenAc();
  void KornaButtonDown();
  void KornaButtonUp();

  // Read access to the private counters, for the finish panel's companions and tests.
  int waterBallIndex() const { return sayac; }
  int countedMoney() const { return money; }

 private:
  void vehicleAnchorStep();
  void nozzleCameraStep();
  void fuelStep();
  void throwWaterBall();

  // The entry of `array` at the stored index read from `key`, or nothing (with
  // one error line) when the store holds a value outside the array.
  ObjectRef storedEntry(const std::vector<ObjectRef>& array, std::string_view key);
  ObjectRef entryAt(const std::vector<ObjectRef>& array, int64_t index, std::string_view key, int storedValue);
  void reportBadIndex(std::string_view key, int storedValue);

  // Bad-index lines already written, so that a per-frame step writes each once.
  std::unordered_set<std::string> reportedIndexErrors_;
};

}  // namespace fc
