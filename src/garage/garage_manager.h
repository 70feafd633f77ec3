#pragma once
// The garage scene's controller: start-up and first run, the wallet text,
// browsing and buying the four vehicles, the parts shop, level selection and
// loading, graphics quality and menu music. Every field but `menuCamera` is
// filled in by the scene; all progress lives in the progress store and is read
// at each use.
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio.h"
#include "platform/behaviour.h"
#include "platform/handle.h"
#include "platform/task.h"
#include "platform/transform.h"
#include "platform/widgets.h"

namespace fc {

class MenuCamera;
class ProgressStore;

class GarageManager : public Behaviour {
  FC_BEHAVIOUR(GarageManager)

 public:
  // ---- scene fields, in the scene's declaration order ---------------------
  ObjectRef BuyBtn;
  ObjectRef Sonrakibtn;
  ObjectRef Oncekibtn;
  ObjectRef ReklamPanel;
  ObjectRef ParcalarPanel;
  ObjectRef LoadPanel;
  Ref<Button> PlayBtn;
  Ref<Button> ModifyBTN;
  Ref<Text> AracFiyatText;
  Ref<Text> ParaText;
  Ref<Text> MekanText;
  Ref<Text> PartsText;
  std::vector<ObjectRef> Araclar;
  std::vector<ObjectRef> ModfiyPaneller;
  std::vector<ObjectRef> HedefIconlar;
  std::vector<ObjectRef> Egzozlar;
  std::vector<ObjectRef> Korumalar;
  std::vector<ObjectRef> Guneslikler;
  std::vector<ObjectRef> Kutular;
  std::vector<ObjectRef> Aksesuar;
  std::vector<ObjectRef> Sirenler;
  std::vector<ObjectRef> Levelkilitleri;
  int BuyMode = 0;
  Ref<AudioSource> AnaSes;
  std::vector<AudioClipRef> Sesler;
  std::vector<Ref<Toggle>> ModifyToggle;
  std::vector<Sprite> Iconlar;
  Ref<Transform> ParcaContent;
  Ref<Image> LoadBar;
  std::vector<Ref<Text>> KaliteText;
  Ref<AudioSource> Seskaynagi;
  std::vector<AudioClipRef> GarageSesler;

  // ---- engine hooks -------------------------------------------------------
  void start() override;
  void onApplicationQuit() override;

  // ---- start-up, wallet and vehicles (garage_manager.cpp, garage_vehicles.cpp)
  void ilkkit();
  void SeciliAraciAc();
  void AracAcici();
  void AracFiyatYazici();
  void AldinEris();
  void Erisme();
  void OncekiVeSonrakiKapatici();
  void OncekiBtn();
  void SonrakiBtn();
  void HangiBuyMode(int i);
  void SatinAl();
  void AracKilit();
  void ParaYazdir();

  // ---- parts shop (garage_parts_shop.cpp) ---------------------------------
  void Parcalar(int i);
  void KutuAc(int kacKutu);
  void Kutu(int i);
  void BuyButton();
  void BuyKayit(const std::string& parcaBuyNo, int fiyat);
  void TakiliParcalariAc();
  void ParcakapatAc(const std::vector<ObjectRef>& HangiParca);
  void GeriButtonSepetKontrol();
  void MekanTextDegis(int i);
  void modifyToggleKapat(int hangiT);

  // ---- level selection and loading (garage_levels.cpp) --------------------
  void LevelKilit();
  void Levelci(int i);
  void TutorialGonder();
  void SahneGonder();

  // ---- graphics quality and music (garage_settings.cpp) -------------------
  void SetQuality(int kalite);
  void HangiSetButton(int KaliteMode);
  void HangiSes(int i);

  // The showroom camera found at scene start (empty before).
  const Ref<MenuCamera>& camera() const { return menuCamera; }

 private:
  void ParaYazdirGec();
  Task loadrutin();

  // The slot array of part category 0..4, or nullptr for any other category.
  std::vector<ObjectRef>* slotArray(int category);
  // Writes the wallet into `ParaText` with group separators.
  void writeWalletN0();
  // Activates or deactivates entry `index` of `array`; an index outside the
  // array is skipped with one error line naming the array, so a bad stored
  // index never reaches past the scene's objects.
  void setEntryActive(const std::vector<ObjectRef>& array, std::string_view arrayName, int index,
                      bool active);
  // Whether `index` lies inside an array of `size` entries; logs one error
  // line naming the array when it does not.
  bool checkIndex(size_t size, std::string_view arrayName, int index);
  ProgressStore& store();

  Ref<MenuCamera> menuCamera;
};

}  // namespace fc
