#pragma once
// A fuel station. While the vehicle stands in its volume the fuel gauge fills
// by 0.001 of a tank per physics step and the price (150 for a full tank) is
// counted up, as far as the wallet reaches; driving out takes the price from
// the wallet and shows it as an expense. With an empty wallet the game pauses
// and offers a rewarded ad that refuels instead.
#include <cstdint>

#include "platform/behaviour.h"
#include "platform/handle.h"

namespace fc {

class GameManager;
class reklamkontrol;

class BenzinManager : public Behaviour {
  FC_BEHAVIOUR(BenzinManager)

 private:
  Ref<GameManager> gameManager;
  // Fuel taken in tank fractions. It is cleared three seconds after leaving,
  // so a return within that time counts on from the previous visit.
  float odeme = 0.0f;
  Ref<reklamkontrol> reklam;

 public:
  static constexpr float kTankPrice = 150.0f;
  static constexpr float kStep = 0.001f;
  static constexpr float kNormalColourFrom = 0.2f;

  void start() override;
  void onTriggerEnter(Collider& other) override;
  void onTriggerStay(Collider& other) override;
  void onTriggerExit(Collider& other) override;

  // The price of `fuel` tank fractions: single-precision product, rounded
  // to nearest with halves to even.
  static int32_t cost(float fuel);
  float fuelTaken() const { return odeme; }

 private:
  void GelirGiderTextSilici();
  void ParaPanelKapat();
  void showWallet();
};

}  // namespace fc
