// Garage start, first run, wallet text, vehicle browsing and purchase.
#include <string>

#include <gtest/gtest.h>

#include "garage_scene_fixture.h"

namespace fc::testing {
namespace {

// Drives the garage manager through a prepared scene: a test seeds the store, opens the garage,
// calls the manager's operations and reads back store, widgets and log. Keys that the start should
// read are set before openGarage(); a selection the start would replace with vehicle 0, such as an
// unowned or absent vehicle, is written afterwards. Two parameterized fixtures repeat the same
// flow over tables of stored selections and of wallet amounts. Ownership decides what the widgets
// show: price and buy button for an unowned vehicle, play and modify for an owned one.
class GarageStart : public GarageFixture {};

TEST_F(GarageStart, FirstRunOnAFreshStore) {
  openGarage();
  // The marker goes to 1 together with the 5,000 starting money. Tests that seed their own wallet
  // set the marker to 1 first, so the start keeps their amount.
  EXPECT_EQ(store().getInt(keys::kIlkkit), 1);
  EXPECT_EQ(store().getInt(keys::kPara), 5000);
  EXPECT_EQ(scene.wallet->text, "5,000");
  EXPECT_EQ(store().getInt(keys::kHamgiKalite), 0);
  EXPECT_EQ(store().getInt(keys::kQualityIndexPref), 0);
  EXPECT_EQ(ctx.engine().quality().current(), 0);
  EXPECT_EQ(scene.shownVehicle(), 0);
  // Vehicle 0 is the first in the row, so there is nothing to go back to and only the next button
  // shows.
  EXPECT_FALSE(scene.prevBtn->activeSelf());
  EXPECT_TRUE(scene.nextBtn->activeSelf());
  EXPECT_FALSE(scene.buyBtn->activeSelf());
  EXPECT_EQ(scene.price->text, "");
  EXPECT_TRUE(scene.play->interactable);
  EXPECT_TRUE(scene.modify->interactable);
  // Slot 0 is vehicle 0's base slot in each category. The streamed c names the category when a
  // check fails.
  for (int c = 0; c < parts::kCategoryCount; ++c) EXPECT_EQ(scene.activeSlots(c), std::vector<int>{0}) << c;
  EXPECT_EQ(gm().camera().get(), scene.camera);
  // One backup covers the whole start, although it writes several keys.
  EXPECT_EQ(counting->backups, 1);
  EXPECT_EQ(log().errorCount(), 0u);
}

TEST_F(GarageStart, LaterStartKeepsWalletAndRestoresTimeScale) {
  store().setInt(keys::kIlkkit, 1);
  store().setInt(keys::kPara, 1234567);
  // A garage entered from a paused game would keep its timed calls frozen, so the start has to put
  // the scale back to 1.
  ctx.engine().setTimeScale(0.0f);
  openGarage();
  EXPECT_EQ(ctx.engine().time().timeScale, 1.0f);
  EXPECT_EQ(store().getInt(keys::kPara), 1234567);
  EXPECT_EQ(scene.wallet->text, "1,234,567");
}

// One stored selection with its ownership flag, and the vehicle expected on screen after the
// start.
struct SelectionCase {
  int stored;
  int owned;  // ownership key of the stored vehicle, when it has one
  int shown;
};

class StartSelection : public GarageFixture, public ::testing::WithParamInterface<SelectionCase> {};

TEST_P(StartSelection, ShowsAnOwnedVehicleOrFallsBackToVehicleZero) {
  const SelectionCase c = GetParam();
  store().setInt(keys::kSeciliArac, c.stored);
  // Only vehicles 1 to 3 have their ownership set here. The range check also protects the index:
  // -1 cast to size_t would be a huge number, far past the array.
  if (c.stored >= 1 && c.stored <= 3) store().setInt(keys::kAracSahip[static_cast<size_t>(c.stored)], c.owned);
  openGarage();
  EXPECT_EQ(scene.shownVehicle(), c.shown);
  // The fallback is written back, not just displayed. With {2, 0, 0} the stored 2 is not owned, so
  // both the screen and the store end at 0; with {2, 1, 2} both stay at 2.
  EXPECT_EQ(store().getInt(keys::kSeciliArac), c.shown);
  // The start always ends in the owned state.
  EXPECT_FALSE(scene.buyBtn->activeSelf());
  EXPECT_TRUE(scene.play->interactable);
  EXPECT_EQ(scene.price->text, "");
  EXPECT_EQ(log().errorCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Cases, StartSelection,
                         ::testing::Values(SelectionCase{2, 0, 0}, SelectionCase{2, 1, 2}, SelectionCase{3, 1, 3},
                                           // Out of range: treated like an unowned vehicle.
                                           SelectionCase{4, 0, 0}, SelectionCase{-1, 0, 0},
                                           SelectionCase{1000000, 0, 0}));

TEST_F(GarageStart, StartAtTheLastVehicleHidesNext) {
  // Ownership is needed here: without it the start would fall back to vehicle 0, where the next
  // button is visible.
  store().setInt("Arac3", 1);
  store().setInt(keys::kSeciliArac, 3);
  openGarage();
  EXPECT_FALSE(scene.nextBtn->activeSelf());
  EXPECT_TRUE(scene.prevBtn->activeSelf());
}

TEST_F(GarageStart, BrowsingStopsAtBothEnds) {
  openGarage();
  // A step back from the first vehicle leaves the selection at 0 instead of wrapping to 3 or
  // storing -1.
  gm().OncekiBtn();  // already at 0
  EXPECT_EQ(store().getInt(keys::kSeciliArac), 0);
  EXPECT_TRUE(scene.nextBtn->activeSelf());

  gm().SonrakiBtn();
  EXPECT_EQ(scene.shownVehicle(), 1);
  EXPECT_TRUE(scene.prevBtn->activeSelf());
  // An unowned vehicle is shown with its price and cannot be played.
  EXPECT_EQ(scene.price->text, "10,000");
  EXPECT_TRUE(scene.buyBtn->activeSelf());
  EXPECT_FALSE(scene.play->interactable);
  EXPECT_FALSE(scene.modify->interactable);

  // Two steps from vehicle 1 reach vehicle 3, the last one. Its price follows the same rule as the
  // others, 3 * 10,000.
  gm().SonrakiBtn();
  gm().SonrakiBtn();
  EXPECT_EQ(scene.shownVehicle(), 3);
  EXPECT_EQ(scene.price->text, "30,000");
  EXPECT_FALSE(scene.nextBtn->activeSelf());
  EXPECT_TRUE(scene.prevBtn->activeSelf());
  gm().SonrakiBtn();  // no wrap
  EXPECT_EQ(store().getInt(keys::kSeciliArac), 3);

  // Two steps back from 3 give 1, and the next one gives 0. Vehicle 0 is owned, so the price text
  // must be emptied again and play enabled.
  gm().OncekiBtn();
  gm().OncekiBtn();
  EXPECT_EQ(scene.shownVehicle(), 1);
  gm().OncekiBtn();
  EXPECT_EQ(scene.shownVehicle(), 0);
  EXPECT_FALSE(scene.prevBtn->activeSelf());
  EXPECT_TRUE(scene.nextBtn->activeSelf());
  EXPECT_EQ(scene.price->text, "");
  EXPECT_TRUE(scene.play->interactable);
}

// A vehicle, the money in the wallet before the press, and whether the purchase goes through.
struct PurchaseCase {
  int vehicle;
  int wallet;
  bool bought;
};

class VehiclePurchase : public GarageFixture, public ::testing::WithParamInterface<PurchaseCase> {};

TEST_P(VehiclePurchase, BuysWithEnoughMoneyOtherwiseOffersTheAd) {
  const PurchaseCase c = GetParam();
  // Without the marker the start would count as a first run and put 5,000 in place of the case's
  // wallet.
  store().setInt(keys::kIlkkit, 1);
  store().setInt(keys::kPara, c.wallet);
  openGarage();
  // The selection is written after the start, which would have replaced an unowned vehicle with 0.
  // The next two calls then bring the shown vehicle and its price in line with the new selection.
  store().setInt(keys::kSeciliArac, c.vehicle);
  gm().AracAcici();
  gm().AracFiyatYazici();
  // Mode 0 makes SatinAl() buy the selected vehicle; the parts shop tests use mode 1 for parts.
  gm().HangiBuyMode(0);
  gm().SatinAl();

  // Stops the test here when no click was played, because the next line reads element 0.
  ASSERT_EQ(scene.uiSound->oneShots().size(), 1u);
  EXPECT_EQ(scene.uiSound->oneShots()[0], scene.click);
  const std::string key(keys::kAracSahip[static_cast<size_t>(c.vehicle)]);
  // The price is 10,000 per vehicle number. Vehicle 2 costs 20,000, so a wallet of 25,000 is left
  // with 5,000 and one of 19,999 is refused.
  const int price = c.vehicle * 10000;
  if (c.bought) {
    EXPECT_EQ(store().getInt(key), 1);
    EXPECT_EQ(store().getInt(keys::kPara), c.wallet - price);
    EXPECT_FALSE(scene.buyBtn->activeSelf());
    EXPECT_TRUE(scene.play->interactable);
    EXPECT_EQ(scene.price->text, "");
    EXPECT_FALSE(scene.adPanel->activeSelf());
    EXPECT_EQ(log().count("Reklamizlekazan"), 0u);
  } else {
    EXPECT_EQ(store().getInt(key), 0);
    EXPECT_EQ(store().getInt(keys::kPara), c.wallet);
    EXPECT_TRUE(scene.adPanel->activeSelf());
    EXPECT_EQ(log().count("Reklamizlekazan"), 1u);
    EXPECT_TRUE(scene.buyBtn->activeSelf());
  }
  // Holds for both outcomes: the text is compared with whatever the store now contains, the
  // reduced amount or the untouched one.
  EXPECT_EQ(scene.wallet->text, ctx.engine().numberFormat().n0(store().getInt(keys::kPara)));
}

// Each vehicle is tried one unit short of its price, and with enough: the exact price for 1 and 3,
// and 5,000 over for 2.
INSTANTIATE_TEST_SUITE_P(Cases, VehiclePurchase,
                         ::testing::Values(PurchaseCase{1, 9999, false}, PurchaseCase{1, 10000, true},
                                           PurchaseCase{2, 19999, false}, PurchaseCase{2, 25000, true},
                                           PurchaseCase{3, 29999, false}, PurchaseCase{3, 30000, true}));

TEST_F(GarageStart, UnknownBuyModeOnlyClicksAndRewritesTheWallet) {
  store().setInt(keys::kIlkkit, 1);
  store().setInt(keys::kPara, 50000);
  openGarage();
  // Vehicle 1 costs 10,000 and the wallet holds 50,000, so lack of money cannot be the reason that
  // nothing is bought.
  store().setInt(keys::kSeciliArac, 1);
  gm().HangiBuyMode(2);
  // Overwriting the text by hand makes the rewrite visible; otherwise the label could already be
  // right from the start.
  scene.wallet->text = "stale";
  gm().SatinAl();
  EXPECT_EQ(scene.uiSound->oneShots().size(), 1u);
  EXPECT_EQ(store().getInt("Arac1"), 0);
  EXPECT_EQ(store().getInt(keys::kPara), 50000);
  EXPECT_EQ(scene.wallet->text, "50,000");
}

TEST_F(GarageStart, ParaYazdirWritesPlainDigitsAfterATenthOfASecond) {
  store().setInt(keys::kIlkkit, 1);
  store().setInt(keys::kPara, 10000);
  openGarage();
  ASSERT_TRUE(gm().call("ParaYazdir"));
  // Three frames of 1/60 s stay below the 0.1 s delay, so the grouped text from the start is still
  // there. The further 0.1 s brings the total to 0.15 s and the plain digits appear.
  ctx.frames(3);  // 0.05 s
  EXPECT_EQ(scene.wallet->text, "10,000");
  ctx.simulate(0.1);
  EXPECT_EQ(scene.wallet->text, "10000");
}

TEST_F(GarageStart, QuitDuringAPreviewPutsTheFittedPartsBack) {
  openGarage();
  gm().Parcalar(1);
  // The preview leaves the base slot 0 stored as the fitted one, which is what quitting shows
  // again.
  gm().Kutu(4);  // not bought: preview of slot 4, buy button shown
  ASSERT_TRUE(scene.buyBtn->activeSelf());
  ctx.engine().quit();
  EXPECT_EQ(scene.activeSlots(1), std::vector<int>{0});
  EXPECT_FALSE(scene.buyBtn->activeSelf());
}

TEST_F(GarageStart, BrowsingOnToAVehicleMissingFromTheSceneIsSkippedWithOneError) {
  openGarage();
  // Written after the start, which would have turned an unknown vehicle into 0 before AracAcici()
  // saw it.
  store().setInt(keys::kSeciliArac, 7);
  gm().AracAcici();
  EXPECT_EQ(log().errorCount(), 1u);
  EXPECT_EQ(scene.shownVehicle(), -1);  // everything hidden, nothing beyond the array touched
}

TEST_F(GarageStart, OperationsBoundToWidgetsAreRegisteredByName) {
  // Operations are looked up by string, so renaming a method without its registered name would go
  // unnoticed by the compiler. This list catches that.
  const ClassInfo& info = GarageManager::staticClassInfo();
  for (const char* op :
       {"OncekiBtn", "SonrakiBtn", "HangiBuyMode", "SatinAl", "ParaYazdir", "ParaYazdirGec", "Parcalar", "KutuAc",
        "Kutu", "GeriButtonSepetKontrol", "MekanTextDegis", "modifyToggleKapat", "Levelci", "TutorialGonder",
        "SahneGonder", "SetQuality", "HangiSetButton", "HangiSes"})
    EXPECT_NE(info.findOperation(op), nullptr) << op;
  // The count together with the first and last names pins the registered field list; adding or
  // removing a field means changing this number too.
  EXPECT_EQ(info.fields.size(), 33u);
  EXPECT_EQ(info.fields.front().name, "BuyBtn");
  EXPECT_EQ(info.fields.back().name, "menuCamera");
}

}  // namespace
}  // namespace fc::testing
