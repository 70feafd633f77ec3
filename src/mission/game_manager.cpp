// GameManager: class registry, the per-frame step and the guarded access to
// arrays by stored index.
#include "mission/game_manager.h"

#include <fmt/format.h>

#include "ads/reklamkontrol.h"
#include "input/joystick.h"
#include "platform/engine.h"
#include "platform/navigation.h"

namespace fc {

// Builds the table that ties string names to methods and fields. The compiler cannot check those
// strings: LevelBitir and ResetGonder pass "LevelSonuKapatici" and "ZamanBaslaGeciktir" to invoke,
// so a renamed entry must be renamed there too. Methods that return a Task are wrapped in lambdas
// that hand the Task to startCoroutine, while void methods are registered directly. Private fields
// such as sayac and money can be listed because this function is itself a member.
const ClassInfo& GameManager::staticClassInfo() {
  // The local static is built on the first call and shared by later ones, so the reference
  // returned below stays valid after the function ends.
  static const ClassInfo info =
      ClassBuilder<GameManager>("GameManager")
          // Scene start and mission activation.
          .op("AracAc", &GameManager::AracAc)
          .op("ParcaAc", &GameManager::ParcaAc)
          .op("PlakaYazdir", &GameManager::PlakaYazdir)
          .op("GorevAc", &GameManager::GorevAc)
          .op("PlatformGorevKontrol", &GameManager::PlatformGorevKontrol)
          .op("PGKAcKapa", &GameManager::PGKAcKapa)
          .op("ParaGuncelle", &GameManager::ParaGuncelle)
          .op("KontrolcuSec", &GameManager::KontrolcuSec)
          .op("ZamanDur", &GameManager::ZamanDur)
          .op("SahneGonder", &GameManager::SahneGonder)
          .op("ResetGonder", &GameManager::ResetGonder)
          .op("ZamanBaslaGeciktir", &GameManager::ZamanBaslaGeciktir)
          // Completion, payout and next mission.
          .op("LevelBitir", &GameManager::LevelBitir)
          .op("Kurtar", &GameManager::Kurtar)
          .op("LevelSonuKapatici", &GameManager::LevelSonuKapatici)
          .op("ParaYazdir", ArgKind::None, [](GameManager& g, const Value&) { g.startCoroutine(g.ParaYazdir()); })
          .op("NextLevel", &GameManager::NextLevel)
          .op("ResetSahneGeciktir", ArgKind::Int,
              [](GameManager& g, const Value& v) {
                // A value that does not yield an int starts nothing. With 1, scene 1 is loaded
                // after the coroutine's 0.7 second wait.
                if (auto b = valueAs<int>(v)) g.startCoroutine(g.ResetSahneGeciktir(*b));
              })
          .op("ElFreni", &GameManager::ElFreni)
          // Fuel gauge.
          .op("BenzinAzalt", &GameManager::BenzinAzalt)
          .op("BenzinEkle", &GameManager::BenzinEkle)
          // Water cannon and nozzle camera.
          .op("WaterButtonDown", &GameManager::WaterButtonDown)
          .op("WaterButtonUp", &GameManager::WaterButtonUp)
          .op("SuKis", ArgKind::None, [](GameManager& g, const Value&) { g.startCoroutine(g.SuKis()); })
          .op("SuTopuAticiRoutine", ArgKind::None,
              [](GameManager& g, const Value&) { g.startCoroutine(g.SuTopuAticiRoutine()); })
          .op("VerticalUpButton", &GameManager::VerticalUpButton)
          .op("VerticalDownButton", &GameManager::VerticalDownButton)
          .op("HroizantalRighButton", &GameManager::HroizantalRighButton)
          .op("HroizantalLeftButton", &GameManager::HroizantalLeftButton)
          // Siren, horn and beacons.
          .op("SirenAcKapaButton", &GameManager::SirenAcKapaButton)
          .op("SirenAc", ArgKind::None, [](GameManager& g, const Value&) { g.startCoroutine(g.SirenAc()); })
          .op("KornaButtonDown", &GameManager::KornaButtonDown)
          .op("KornaButtonUp", &GameManager::KornaButtonUp)
          // Fields, in declaration order.
          .field("Araclar", &GameManager::Araclar)
          .field("SurusKapat", &GameManager::SurusKapat)
          .field("SuToplari", &GameManager::SuToplari)
          .field("isiklar", &GameManager::isiklar)
          .field("Gorevler", &GameManager::Gorevler)
          .field("GCamKonumlar", &GameManager::GCamKonumlar)
          .field("PlatformKontrol", &GameManager::PlatformKontrol)
          .field("Egzozlar", &GameManager::Egzozlar)
          .field("Korumalar", &GameManager::Korumalar)
          .field("Guneslikler", &GameManager::Guneslikler)
          .field("Aksesuar", &GameManager::Aksesuar)
          .field("Sirenler", &GameManager::Sirenler)
          .field("AracKonum", &GameManager::AracKonum)
          .field("FpsKameraKonum", &GameManager::FpsKameraKonum)
          .field("ParkSayacpanel", &GameManager::ParkSayacpanel)
          .field("MapCanvasAk", &GameManager::MapCanvasAk)
          .field("SurusControlPanel", &GameManager::SurusControlPanel)
          .field("SuPanel", &GameManager::SuPanel)
          .field("WaterPS", &GameManager::WaterPS)
          .field("SuTopu", &GameManager::SuTopu)
          .field("HortumUcuSuNoktasi", &GameManager::HortumUcuSuNoktasi)
          .field("FinishPanel", &GameManager::FinishPanel)
          .field("KurtarmaBtn", &GameManager::KurtarmaBtn)
          .field("BenzinOverPanel", &GameManager::BenzinOverPanel)
          .field("ParaPanel", &GameManager::ParaPanel)
          .field("ReklamPanel", &GameManager::ReklamPanel)
          .field("NextBtn", &GameManager::NextBtn)
          .field("TutoPanel", &GameManager::TutoPanel)
          .field("Atesinfo", &GameManager::Atesinfo)
          .field("targeticon", &GameManager::targeticon)
          .field("BenzinCircle", &GameManager::BenzinCircle)
          .field("sirenToggle", &GameManager::sirenToggle)
          .field("SesKaynagi", &GameManager::SesKaynagi)
          .field("SuAudio", &GameManager::SuAudio)
          .field("Sesler", &GameManager::Sesler)
          .field("Plaka", &GameManager::Plaka)
          .field("Siren", &GameManager::Siren)
          .field("Korna", &GameManager::Korna)
          .field("SirenliKorna", &GameManager::SirenliKorna)
          .field("FParaText", &GameManager::FParaText)
          .field("TParatext", &GameManager::TParatext)
          .field("GiderText", &GameManager::GiderText)
          .field("ParaText", &GameManager::ParaText)
          .field("SuAktif", &GameManager::SuAktif)
          .field("rutin", &GameManager::rutin)
          .field("SirenAcikmi", &GameManager::SirenAcikmi)
          .field("GazAcik", &GameManager::GazAcik)
          .field("sayac", &GameManager::sayac)
          .field("money", &GameManager::money)
          .field("kurtarsay", &GameManager::kurtarsay)
          .field("BenzinRenk", &GameManager::BenzinRenk)
          .field("demoHelper", &GameManager::demoHelper)
          .field("joystick", &GameManager::joystick)
          .field("reklam", &GameManager::reklam)
          .field("VerticalUpOnay", &GameManager::VerticalUpOnay)
          .field("VerticalDownOnay", &GameManager::VerticalDownOnay)
          .field("HroizantalRightOnay", &GameManager::HroizantalRightOnay)
          .field("HroizantalLeftOnay", &GameManager::HroizantalLeftOnay)
          .build();
  return info;
}

// The first two steps look up their objects through the store on every frame instead of caching
// them, so a newly selected vehicle or mission takes effect on the next update. That is also why a
// bad stored index would come up again on each frame.
void GameManager::update() {
  vehicleAnchorStep();
  // Movement is scaled by deltaTime: at 0.02 seconds, a held direction moves the camera 2.0 * 0.02
  // = 0.04 units in this call.
  nozzleCameraStep();
  // The drain ignores deltaTime. A full gauge of 1.0 losing 0.00001 per call lasts roughly 100000
  // updates with the throttle held, about 28 minutes at 60 frames per second and half that at 120.
  fuelStep();
}

// For a plain lookup the index and the stored value are the same number, so it is passed twice.
// Code that computes an index from the stored value, as the beacon lights do, calls entryAt
// directly.
ObjectRef GameManager::storedEntry(const std::vector<ObjectRef>& array, std::string_view key) {
  const int stored = engine().store().getInt(key);
  return entryAt(array, stored, key, stored);
}

// The index is 64 bits wide so that a computed one cannot overflow before it is checked: the
// largest int v gives 2v+1 = 4294967295, which is rejected instead of wrapping. The stored value
// travels separately so that the log names what the store holds. With 10 lights and v = 7, index
// 14 fails, but the line reports 7.
ObjectRef GameManager::entryAt(const std::vector<ObjectRef>& array, int64_t index, std::string_view key,
                               int storedValue) {
  // The size is cast to the signed type so that both comparisons are signed. Valid indices run
  // from 0 to size - 1, and an empty array rejects even 0.
  if (index < 0 || index >= static_cast<int64_t>(array.size())) {
    reportBadIndex(key, storedValue);
    // Callers must accept an empty reference here; vehicleAnchorStep, for one, tests it before
    // reading a transform.
    return {};
  }
  // Only the position has been checked. The slot itself can still hold an empty reference, so the
  // result needs the same care as the one above.
  return array[static_cast<size_t>(index)];
}

// The whole text is the duplicate key, so a different bad value under the same key is logged
// again. Two arrays read with the same key and value share one line, as Gorevler and GCamKonumlar
// do in GorevAc, because the text does not name the array.
void GameManager::reportBadIndex(std::string_view key, int storedValue) {
  // A damaged store must not reach outside an array; play goes on without that
  // one object. Steps that run every frame would repeat the same line, so
  // each line is written once.
  std::string line = fmt::format("{} = {} lies outside its array; skipped", key, storedValue);
  // insert both records the line and tells whether it was new, so one lookup does the test and the
  // update. The set belongs to this object, so another GameManager starts with an empty one.
  if (!reportedIndexErrors_.insert(line).second) return;
  engine().log().error(line);
}

}  // namespace fc
