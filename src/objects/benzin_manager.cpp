/*
 * Sells fuel for as long as the vehicle stays in the volume. Stay steps raise the gauge and odeme
 * together but leave the stored wallet alone, so the running price is compared with the full
 * amount. Leaving turns odeme into a price, writes the reduced wallet to the store and schedules
 * the clean-up of the expense text, odeme and the money panel.
 */
#include "objects/benzin_manager.h"

#include <cmath>
#include <string>

#include "ads/reklamkontrol.h"
#include "mission/game_manager.h"
#include "platform/engine.h"
#include "platform/physics.h"
#include "progress/keys.h"

namespace fc {

const ClassInfo& BenzinManager::staticClassInfo() {
  static const ClassInfo info = ClassBuilder<BenzinManager>("BenzinManager")
                                    .op("GelirGiderTextSilici", &BenzinManager::GelirGiderTextSilici)
                                    .op("ParaPanelKapat", &BenzinManager::ParaPanelKapat)
                                    .field("gameManager", &BenzinManager::gameManager)
                                    .field("odeme", &BenzinManager::odeme)
                                    .field("reklam", &BenzinManager::reklam)
                                    .build();
  return info;
}

namespace {

bool isVehicle(const Collider& c) { return c.gameObject().tag() == "Player"; }

void setActive(const ObjectRef& object, bool active) {
  if (GameObject* g = object.get()) g->setActive(active);
}

}  // namespace

// A quarter tank is exactly 37.5 and costs 38, while three quarters is 112.5 and costs 112.
int32_t BenzinManager::cost(float fuel) {
  const float price = fuel * kTankPrice;
  // The default rounding mode sends exact halves to the even neighbour.
  return static_cast<int32_t>(std::nearbyint(price));
}

void BenzinManager::start() {
  gameManager = refOf(engine().findObjectOfType<GameManager>());
  reklam = refOf(engine().findObjectOfType<reklamkontrol>());
  showWallet();
}

// The amount is read back from the store, so a caller that changes the wallet must write it before
// calling this.
void BenzinManager::showWallet() {
  if (gameManager && gameManager->ParaText)
    gameManager->ParaText->text = engine().numberFormat().n0(engine().store().getInt(keys::kPara));
}

void BenzinManager::onTriggerEnter(Collider& other) {
  if (!isVehicle(other)) return;
  ProgressStore& store = engine().store();
  // A wallet above zero needs no offer; the stay steps do the selling.
  if (store.getInt(keys::kPara) > 0) return;
  if (gameManager) setActive(gameManager->ReklamPanel, true);
  if (reklam) reklam->showBanner();
  showWallet();
  store.setInt(keys::kHangiOdul, 1);  // the next rewarded ad refuels
  if (gameManager) gameManager->ZamanDur(0);
}

void BenzinManager::onTriggerStay(Collider& other) {
  if (!isVehicle(other) || !gameManager) return;
  GameManager& gm = *gameManager;
  setActive(gm.ParaPanel, true);
  Image* gauge = gm.BenzinCircle.get();
  if (!gauge) return;
  if (gauge->fillAmount() == 1.0f) return;
  const int32_t wallet = engine().store().getInt(keys::kPara);
  if (wallet < 1) return;
  // The price before this step: one step adds 0.15, so the price after the
  // last step taken never exceeds the wallet.
  if (cost(odeme) >= wallet) return;
  // With a wallet of 1, steps are taken at prices 0, 0.15, 0.3 and 0.45, which round to 0; the
  // fourth brings the price to 0.6, which rounds to 1 and ends the sale.
  gauge->setFillAmount(gauge->fillAmount() + kStep);
  odeme += kStep;
  // Below 0.2 the gauge keeps the colour it already has.
  if (gauge->fillAmount() >= kNormalColourFrom) gauge->color = gm.BenzinRenk;
}

void BenzinManager::onTriggerExit(Collider& other) {
  if (!isVehicle(other)) return;
  ProgressStore& store = engine().store();
  const int32_t wallet = store.getInt(keys::kPara);
  if (wallet >= 1) {
    const int32_t price = cost(odeme);
    int32_t left = saturatingAdd(wallet, -static_cast<int64_t>(price));
    // The wallet is read again on leaving, so this keeps the stored amount from going negative if
    // it has shrunk since the last step.
    if (left <= 0) left = 0;
    store.setInt(keys::kPara, left);
    if (gameManager && gameManager->GiderText) gameManager->GiderText->text = "-" + std::to_string(price);
    showWallet();
  }
  // These strings are the op names registered in staticClassInfo, so a rename has to change both
  // places.
  invoke("GelirGiderTextSilici", 3.0f);
  invoke("ParaPanelKapat", 4.0f);
  if (gameManager) setActive(gameManager->ReklamPanel, false);
}

void BenzinManager::GelirGiderTextSilici() {
  if (gameManager && gameManager->GiderText) gameManager->GiderText->text.clear();
  // Cleared outside the check above, so the next visit starts from zero even without a controller.
  odeme = 0.0f;
}

void BenzinManager::ParaPanelKapat() {
  if (gameManager) setActive(gameManager->ParaPanel, false);
}

}  // namespace fc
