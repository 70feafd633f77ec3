// GarageManager: the parts shop — open a category, preview an item on the
// shown vehicle, buy it, fit it, and put the fitted parts back on leaving.
#include <array>
#include <cstdint>
#include <string>

#include "garage/garage_manager.h"
#include "garage/menu_camera.h"
#include "garage/parts_catalogue.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "progress/keys.h"

namespace fc {
namespace {

void setActive(const ObjectRef& object, bool active) {
  if (GameObject* g = object.get()) g->setActive(active);
}

constexpr std::array<std::string_view, parts::kCategoryCount> kArrayNames = {"Egzozlar", "Korumalar", "Guneslikler",
                                                                            "Aksesuar", "Sirenler"};

std::string_view arrayName(int category) { return kArrayNames[static_cast<size_t>(category)]; }

bool validVehicle(int v) { return v >= 0 && v < parts::kVehicleCount; }

// Slot v × S + i, computed wide so an extreme item number cannot overflow;
// values outside int read as an index no array has.
int slotOf(int vehicle, int category, int item) {
  const int64_t s = int64_t{*parts::baseSlot(vehicle, category)} + item;
  return s < 0 || s > INT32_MAX ? -1 : static_cast<int>(s);
}

}  // namespace

std::vector<ObjectRef>* GarageManager::slotArray(int category) {
  switch (category) {
    case 0: return &Egzozlar;
    case 1: return &Korumalar;
    case 2: return &Guneslikler;
    case 3: return &Aksesuar;
    case 4: return &Sirenler;
    default: return nullptr;
  }
}

void GarageManager::Parcalar(int i) {
  // 1.
  store().setInt(keys::kGecerliParca, i);
  // 2.
  setActive(BuyBtn, false);
  setActive(ParcalarPanel, true);
  // 3. The list scrolls back to its top.
  if (ParcaContent) {
    const Vec3 p = ParcaContent->position();
    ParcaContent->setPosition(Vec3{p.x, 0.0f, p.z});
  }
  // 4. The open category's icon on every list image.
  if (!HedefIconlar.empty()) {
    const int category = store().getInt(keys::kGecerliParca);
    if (checkIndex(Iconlar.size(), "Iconlar", category)) {
      for (const ObjectRef& entry : HedefIconlar)
        if (GameObject* g = entry.get())
          if (Image* image = g->getComponent<Image>()) image->sprite = Iconlar[static_cast<size_t>(category)];
    }
  }
  // 5.
  if (auto t = parts::title(i); t && PartsText) PartsText->text = std::string(*t);
}

void GarageManager::KutuAc(int kacKutu) {
  for (const ObjectRef& box : Kutular) setActive(box, false);
  if (kacKutu < 0) return;
  int last = kacKutu;
  if (!checkIndex(Kutular.size(), "Kutular", kacKutu)) last = static_cast<int>(Kutular.size()) - 1;
  for (int k = 0; k <= last; ++k) setActive(Kutular[static_cast<size_t>(k)], true);
}

void GarageManager::Kutu(int i) {
  // 1., 2.
  setActive(BuyBtn, true);
  store().setInt(keys::kHangiParca, i);
  // 3. Preview on the shown vehicle.
  const int v = store().getInt(keys::kSeciliArac);
  const int c = store().getInt(keys::kGecerliParca);
  if (std::vector<ObjectRef>* array = slotArray(c); array && validVehicle(v)) {
    ParcakapatAc(*array);
    setEntryActive(*array, arrayName(c), slotOf(v, c, i), true);
  }
  // 4., 5.
  if (i != 0) setActive(BuyBtn, true);
  if (AracFiyatText) AracFiyatText->text = engine().numberFormat().n0(parts::price(store().getInt(keys::kHangiParca)));
  // 6. A bought item is fitted at once; anything else unfits the category.
  TakiliParcalariAc();
  // 7.
  if (i == 0) {
    if (AracFiyatText) AracFiyatText->text.clear();
    setActive(BuyBtn, false);
  }
}

void GarageManager::TakiliParcalariAc() {
  const int v = store().getInt(keys::kSeciliArac);
  const int c = store().getInt(keys::kGecerliParca);
  std::vector<ObjectRef>* array = slotArray(c);
  if (!array || !validVehicle(v)) return;
  const std::string_view slotKey = *parts::fittedSlotKey(c);

  // 1. The selected item, when it is bought.
  int chosen = 0;
  const int selected = store().getInt(keys::kHangiParca);
  for (int k = 1; k <= *parts::itemCount(c); ++k)
    if (store().getInt(*parts::purchaseFlag(v, c, k)) == 1 && selected == k) chosen = k;

  if (chosen == 0) {
    // 3. Nothing bought is selected: the category shows no part on this vehicle.
    store().setInt(slotKey, *parts::baseSlot(v, c));
    return;
  }
  // 2a.
  setActive(BuyBtn, false);
  if (AracFiyatText) AracFiyatText->text.clear();
  // 2b, 2c. Only a part that is really shown is fitted.
  const int slot = *parts::slot(v, c, chosen);
  if (!checkIndex(array->size(), arrayName(c), slot)) return;
  GameObject* item = (*array)[static_cast<size_t>(slot)].get();
  if (item && item->activeInHierarchy()) {
    store().setInt(slotKey, slot);
    if (c == 0 && slot == 1) engine().log().debug("Aldi Gecerli");
  }
}

void GarageManager::BuyButton() {
  const int v = store().getInt(keys::kSeciliArac);
  const int c = store().getInt(keys::kGecerliParca);
  const int k = store().getInt(keys::kHangiParca);
  if (auto flag = parts::purchaseFlag(v, c, k)) BuyKayit(*flag, static_cast<int>(parts::price(k)));
  TakiliParcalariAc();
}

void GarageManager::BuyKayit(const std::string& parcaBuyNo, int fiyat) {
  // An item already bought is refused with the same message as a short wallet.
  if (store().getInt(keys::kPara) < fiyat || store().getInt(parcaBuyNo) != 0) {
    engine().log().debug("Yeterli Paran Yok");
    setActive(ReklamPanel, true);
  } else {
    store().setInt(parcaBuyNo, 1);
    store().setInt(keys::kPara, saturatingAdd(store().getInt(keys::kPara), -int64_t{fiyat}));
    setActive(BuyBtn, false);
    TakiliParcalariAc();
  }
  writeWalletN0();
}

void GarageManager::ParcakapatAc(const std::vector<ObjectRef>& HangiParca) {
  for (const ObjectRef& o : HangiParca) setActive(o, false);
}

void GarageManager::GeriButtonSepetKontrol() {
  for (int c : {3, 4, 0, 1, 2}) {
    std::vector<ObjectRef>& array = *slotArray(c);
    ParcakapatAc(array);
    setEntryActive(array, arrayName(c), store().getInt(*parts::fittedSlotKey(c)), true);
  }
  setActive(BuyBtn, false);
}

void GarageManager::MekanTextDegis(int i) {
  if (!MekanText) return;
  if (i == 1)
    MekanText->text = "Modify";
  else if (i == 0)
    MekanText->text = "Garage";
}

void GarageManager::modifyToggleKapat(int hangiT) {
  for (size_t j = 0; j < ModifyToggle.size(); ++j) {
    if (static_cast<int64_t>(j) == hangiT) continue;
    if (ModifyToggle[j]) ModifyToggle[j]->setIsOn(false);
    setEntryActive(ModfiyPaneller, "ModfiyPaneller", 0, false);
    if (menuCamera) {
      menuCamera->CamKilit = true;
      menuCamera->velY = 10.0f;
    }
  }
}

}  // namespace fc
