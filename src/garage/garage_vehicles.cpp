// GarageManager: browsing and buying the four showroom vehicles.
#include <cstddef>

#include "garage/garage_manager.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "progress/keys.h"

namespace fc {
namespace {

// SonrakiBtn carries its own literal bound of 2, so that bound and this index must change
// together.
constexpr int kLastVehicle = 3;

// The price grows with the index: vehicle 1 costs 10000, vehicle 2 costs 20000 and vehicle 3 costs
// 30000.
int vehiclePrice(int vehicle) { return vehicle * 10000; }

bool isBuyableVehicle(int vehicle) { return vehicle >= 1 && vehicle <= kLastVehicle; }

void setActive(const ObjectRef& object, bool active) {
  if (GameObject* g = object.get()) g->setActive(active);
}

void hideAll(const std::vector<ObjectRef>& objects) {
  for (const ObjectRef& o : objects) setActive(o, false);
}

}  // namespace

// Browsing stores the index of unowned vehicles too, so a selection left on one falls back to
// vehicle 0 here, both on screen and in the store.
void GarageManager::SeciliAraciAc() {
  hideAll(Araclar);
  const int selected = store().getInt(keys::kSeciliArac);
  const bool owned =
      isBuyableVehicle(selected) && store().getInt(keys::kAracSahip[static_cast<size_t>(selected)]) != 0;
  if (owned) {
    setEntryActive(Araclar, "Araclar", selected, true);
    return;
  }
  // Vehicle 0, an unowned vehicle, and an index outside 0..3 all open on vehicle 0.
  setEntryActive(Araclar, "Araclar", 0, true);
  store().setInt(keys::kSeciliArac, 0);
}

// Shows the stored selection whether or not it is owned, which browsing needs.
void GarageManager::AracAcici() {
  hideAll(Araclar);
  setEntryActive(Araclar, "Araclar", store().getInt(keys::kSeciliArac), true);
}

// An unowned vehicle 2 shows 20000 and blocks play and modify through Erisme; an owned vehicle or
// vehicle 0 takes the AldinEris path, which clears the price.
void GarageManager::AracFiyatYazici() {
  const int selected = store().getInt(keys::kSeciliArac);
  if (isBuyableVehicle(selected) && store().getInt(keys::kAracSahip[static_cast<size_t>(selected)]) == 0) {
    if (AracFiyatText) AracFiyatText->text = engine().numberFormat().n0(vehiclePrice(selected));
    Erisme();
    return;
  }
  AldinEris();
}

void GarageManager::AldinEris() {
  if (AracFiyatText) AracFiyatText->text.clear();
  setActive(BuyBtn, false);
  if (ModifyBTN) ModifyBTN->interactable = true;
  if (PlayBtn) PlayBtn->interactable = true;
}

void GarageManager::Erisme() {
  setActive(BuyBtn, true);
  if (ModifyBTN) ModifyBTN->interactable = false;
  if (PlayBtn) PlayBtn->interactable = false;
}

// Only the two ends set the arrows; on vehicles 1 and 2 both keep the state they had.
void GarageManager::OncekiVeSonrakiKapatici() {
  const int selected = store().getInt(keys::kSeciliArac);
  if (selected == 0) {
    setActive(Oncekibtn, false);
    setActive(Sonrakibtn, true);
  } else if (selected == kLastVehicle) {
    setActive(Sonrakibtn, false);
    setActive(Oncekibtn, true);
  }
}

void GarageManager::OncekiBtn() {
  if (store().getInt(keys::kSeciliArac) >= 1) {
    // The new index is stored first because AracAcici and AracFiyatYazici both read it back from
    // the store.
    store().setInt(keys::kSeciliArac, store().getInt(keys::kSeciliArac) - 1);
    AracAcici();
    AracFiyatYazici();
    if (store().getInt(keys::kSeciliArac) == 0) setActive(Oncekibtn, false);
  }
  setActive(Sonrakibtn, true);
}

void GarageManager::SonrakiBtn() {
  // From 2 the step lands on 3 and hides the next arrow; at 3 the selection stays put.
  if (store().getInt(keys::kSeciliArac) <= 2) {
    store().setInt(keys::kSeciliArac, store().getInt(keys::kSeciliArac) + 1);
    AracAcici();
    AracFiyatYazici();
    if (store().getInt(keys::kSeciliArac) == kLastVehicle) setActive(Sonrakibtn, false);
  }
  if (store().getInt(keys::kSeciliArac) != 0) setActive(Oncekibtn, true);
}

void GarageManager::HangiBuyMode(int i) { BuyMode = i; }

// BuyMode, set through HangiBuyMode, picks what is bought: 1 a part, 0 a vehicle. Another value
// buys nothing but still plays the click and rewrites the wallet.
void GarageManager::SatinAl() {
  // 1. Click sound.
  if (checkIndex(GarageSesler.size(), "GarageSesler", 0) && Seskaynagi) Seskaynagi->playOneShot(GarageSesler[0]);
  // 2. Purchase by mode.
  if (BuyMode == 1)
    BuyButton();
  else if (BuyMode == 0)
    AracKilit();
  // 3. Wallet.
  writeWalletN0();
}

void GarageManager::AracKilit() {
  const int selected = store().getInt(keys::kSeciliArac);
  if (!isBuyableVehicle(selected)) return;
  const int para = store().getInt(keys::kPara);
  const int price = vehiclePrice(selected);
  // An exact balance is enough: 20000 buys vehicle 2 and leaves 0. Testing before subtracting
  // keeps the balance from going negative.
  if (para >= price) {
    store().setInt(keys::kAracSahip[static_cast<size_t>(selected)], 1);
    store().setInt(keys::kPara, store().getInt(keys::kPara) - price);
    AldinEris();
    return;
  }
  engine().log().debug("Reklamizlekazan");
  setActive(ReklamPanel, true);
}

}  // namespace fc
