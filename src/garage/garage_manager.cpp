// GarageManager: the class registry, the scene-start sequence, first run, the
// wallet text and the shared helpers of the other garage_*.cpp files.
#include "garage/garage_manager.h"

#include <fmt/format.h>

#include <string>

#include "garage/menu_camera.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "progress/keys.h"

namespace fc {

const ClassInfo& GarageManager::staticClassInfo() {
  static const ClassInfo info =
      ClassBuilder<GarageManager>("GarageManager")
          // Start-up, wallet and vehicles.
          .op("ilkkit", &GarageManager::ilkkit)
          .op("SeciliAraciAc", &GarageManager::SeciliAraciAc)
          .op("AracAcici", &GarageManager::AracAcici)
          .op("AracFiyatYazici", &GarageManager::AracFiyatYazici)
          .op("AldinEris", &GarageManager::AldinEris)
          .op("Erisme", &GarageManager::Erisme)
          .op("OncekiVeSonrakiKapatici", &GarageManager::OncekiVeSonrakiKapatici)
          .op("OncekiBtn", &GarageManager::OncekiBtn)
          .op("SonrakiBtn", &GarageManager::SonrakiBtn)
          .op("HangiBuyMode", &GarageManager::HangiBuyMode)
          .op("SatinAl", &GarageManager::SatinAl)
          .op("AracKilit", &GarageManager::AracKilit)
          .op("ParaYazdir", &GarageManager::ParaYazdir)
          .op("ParaYazdirGec", &GarageManager::ParaYazdirGec)
          // Parts shop.
          .op("Parcalar", &GarageManager::Parcalar)
          .op("KutuAc", &GarageManager::KutuAc)
          .op("Kutu", &GarageManager::Kutu)
          .op("BuyButton", &GarageManager::BuyButton)
          .op("TakiliParcalariAc", &GarageManager::TakiliParcalariAc)
          .op("GeriButtonSepetKontrol", &GarageManager::GeriButtonSepetKontrol)
          .op("MekanTextDegis", &GarageManager::MekanTextDegis)
          .op("modifyToggleKapat", &GarageManager::modifyToggleKapat)
          // Level selection and loading.
          .op("LevelKilit", &GarageManager::LevelKilit)
          .op("Levelci", &GarageManager::Levelci)
          .op("TutorialGonder", &GarageManager::TutorialGonder)
          .op("SahneGonder", &GarageManager::SahneGonder)
          // Quality and music.
          .op("SetQuality", &GarageManager::SetQuality)
          .op("HangiSetButton", &GarageManager::HangiSetButton)
          .op("HangiSes", &GarageManager::HangiSes)
          .field("BuyBtn", &GarageManager::BuyBtn)
          .field("Sonrakibtn", &GarageManager::Sonrakibtn)
          .field("Oncekibtn", &GarageManager::Oncekibtn)
          .field("ReklamPanel", &GarageManager::ReklamPanel)
          .field("ParcalarPanel", &GarageManager::ParcalarPanel)
          .field("LoadPanel", &GarageManager::LoadPanel)
          .field("PlayBtn", &GarageManager::PlayBtn)
          .field("ModifyBTN", &GarageManager::ModifyBTN)
          .field("AracFiyatText", &GarageManager::AracFiyatText)
          .field("ParaText", &GarageManager::ParaText)
          .field("MekanText", &GarageManager::MekanText)
          .field("PartsText", &GarageManager::PartsText)
          .field("Araclar", &GarageManager::Araclar)
          .field("ModfiyPaneller", &GarageManager::ModfiyPaneller)
          .field("HedefIconlar", &GarageManager::HedefIconlar)
          .field("Egzozlar", &GarageManager::Egzozlar)
          .field("Korumalar", &GarageManager::Korumalar)
          .field("Guneslikler", &GarageManager::Guneslikler)
          .field("Kutular", &GarageManager::Kutular)
          .field("Aksesuar", &GarageManager::Aksesuar)
          .field("Sirenler", &GarageManager::Sirenler)
          .field("Levelkilitleri", &GarageManager::Levelkilitleri)
          .field("BuyMode", &GarageManager::BuyMode)
          .field("AnaSes", &GarageManager::AnaSes)
          .field("Sesler", &GarageManager::Sesler)
          .field("ModifyToggle", &GarageManager::ModifyToggle)
          .field("Iconlar", &GarageManager::Iconlar)
          .field("ParcaContent", &GarageManager::ParcaContent)
          .field("LoadBar", &GarageManager::LoadBar)
          .field("KaliteText", &GarageManager::KaliteText)
          .field("Seskaynagi", &GarageManager::Seskaynagi)
          .field("GarageSesler", &GarageManager::GarageSesler)
          .field("menuCamera", &GarageManager::menuCamera)
          .build();
  return info;
}

void GarageManager::start() {
  // 1. The showroom camera, kept for the scene's lifetime.
  menuCamera = refOf(engine().findObjectOfType<MenuCamera>());
  // 2. The mission scene may have left the game paused.
  engine().setTimeScale(1.0f);
  // 3..5. Vehicle view; falling back to an owned vehicle ends in the owned state.
  SeciliAraciAc();
  AracFiyatYazici();
  OncekiVeSonrakiKapatici();
  // 6. First run, before the wallet text so the very first start shows 5000.
  ilkkit();
  // 7. Lock overlays.
  LevelKilit();
  // 8. Wallet.
  writeWalletN0();
  // 9. Fitted parts on the showroom vehicles.
  GeriButtonSepetKontrol();
  // 10. Restore the engine's quality level.
  SetQuality(store().getInt(keys::kQualityIndexPref));
  // The store just passed a full garage start: keep it as the last good copy.
  store().backup();
}

void GarageManager::onApplicationQuit() {
  // Quitting during a preview puts the fitted parts back first.
  if (GameObject* buy = BuyBtn.get(); buy && buy->activeInHierarchy()) GeriButtonSepetKontrol();
}

void GarageManager::ilkkit() {
  if (store().getInt(keys::kIlkkit) != 0) return;
  store().setInt(keys::kIlkkit, 1);
  store().setInt(keys::kPara, 5000);
  HangiSetButton(0);
  SetQuality(0);
}

void GarageManager::ParaYazdir() { invoke("ParaYazdirGec", 0.1f); }

void GarageManager::ParaYazdirGec() {
  // Plain digits, without group separators.
  if (ParaText) ParaText->text = std::to_string(store().getInt(keys::kPara));
}

void GarageManager::writeWalletN0() {
  if (ParaText) ParaText->text = engine().numberFormat().n0(store().getInt(keys::kPara));
}

bool GarageManager::checkIndex(size_t size, std::string_view arrayName, int index) {
  if (index >= 0 && static_cast<size_t>(index) < size) return true;
  engine().log().error(fmt::format("GarageManager: {} has no entry {} ({} entries)", arrayName, index, size));
  return false;
}

void GarageManager::setEntryActive(const std::vector<ObjectRef>& array, std::string_view arrayName, int index,
                                   bool active) {
  if (!checkIndex(array.size(), arrayName, index)) return;
  if (GameObject* g = array[static_cast<size_t>(index)].get()) g->setActive(active);
}

ProgressStore& GarageManager::store() { return engine().store(); }

}  // namespace fc
