// The parts shop: opening a category, previewing, buying, fitting, and going
// back to the fitted parts.
#include <string>

#include <gtest/gtest.h>

#include "garage_scene_fixture.h"

namespace fc::testing {
namespace {

// Runs the parts shop on an opened garage: Parcalar() picks a category, Kutu() shows an item and
// either fits it or offers it for sale, and SatinAl() buys it. The store links these steps,
// holding the current category, the chosen item, a purchase flag per item and a fitted slot per
// category. A preview changes what is visible but stores the base slot as fitted, and going back
// redraws the vehicle from the stored slots. Slots are indexes into arrays shared by the vehicles,
// so a test picks its vehicle first.
class PartsShop : public GarageFixture {
 protected:
  void SetUp() override {
    // Marks the first run as done, so the start does not hand out its 5,000. Since the garage is
    // opened here, whatever a test seeds is written after the start.
    store().setInt(keys::kIlkkit, 1);
    openGarage();
  }
  // Valid for categories 0 to 4 only; outside them the catalogue returns no key and there would be
  // nothing to dereference.
  std::string fittedKey(int c) { return std::string(*parts::fittedSlotKey(c)); }
};

TEST_F(PartsShop, OpeningACategorySetsIconsTitleAndScrollsToTheTop) {
  gm().Parcalar(2);
  EXPECT_EQ(store().getInt(keys::kGecerliParca), 2);
  EXPECT_TRUE(scene.partsPanel->activeSelf());
  EXPECT_FALSE(scene.buyBtn->activeSelf());
  EXPECT_EQ(scene.partsTitle->text, "Sunshade");
  for (Image* icon : scene.icons) EXPECT_EQ(icon->sprite, "icon_sunshade");
  // The top of the list is y = 0. Checking x and z as well would reveal a scroll that moved the
  // content sideways or in depth.
  const Vec3 p = scene.partsContent->transform().position();
  EXPECT_FLOAT_EQ(p.x, 3.0f);
  EXPECT_FLOAT_EQ(p.y, 0.0f);
  EXPECT_FLOAT_EQ(p.z, 7.0f);
}

TEST_F(PartsShop, CategoryWithoutAnIconIsSkippedWithOneErrorAndKeepsTheTitle) {
  // Opens a valid category first, so there is a title and a set of icons that the bad one could
  // wrongly replace.
  gm().Parcalar(0);
  gm().Parcalar(5);
  // The number is stored even though the category has no icon; only the display part is skipped.
  EXPECT_EQ(store().getInt(keys::kGecerliParca), 5);
  EXPECT_EQ(scene.partsTitle->text, "Exhaust");
  for (Image* icon : scene.icons) EXPECT_EQ(icon->sprite, "icon_exhaust");
  EXPECT_EQ(log().errorCount(), 1u);
}

TEST_F(PartsShop, PreviewOfAnItemNotBoughtShowsItsPriceAndUnfitsTheCategory) {
  selectOwnedVehicle(1);
  gm().Parcalar(1);
  gm().Kutu(3);
  // Bumper 3 of vehicle 1 is at slot 8 + 3 = 11. It is shown alone, while the fitted slot stored
  // below falls back to the base, 8.
  EXPECT_EQ(scene.activeSlots(1), std::vector<int>{11});
  EXPECT_TRUE(scene.buyBtn->activeSelf());
  EXPECT_EQ(scene.price->text, "3,000");
  EXPECT_EQ(store().getInt(keys::kGecerliKoruma), 8);
  // The chosen item is kept in the store, where a later purchase finds it.
  EXPECT_EQ(store().getInt(keys::kHangiParca), 3);
}

TEST_F(PartsShop, SelectingABoughtItemFitsIt) {
  selectOwnedVehicle(1);
  // The flag reads vehicle 1, item 3. With it set, the same press fits slot 11 instead of offering
  // it for sale.
  store().setInt("Koruma13", 1);
  gm().Parcalar(1);
  gm().Kutu(3);
  EXPECT_EQ(scene.activeSlots(1), std::vector<int>{11});
  EXPECT_FALSE(scene.buyBtn->activeSelf());
  EXPECT_EQ(scene.price->text, "");
  EXPECT_EQ(store().getInt(keys::kGecerliKoruma), 11);
}

TEST_F(PartsShop, ItemZeroShowsTheBaseSlotWithoutPriceOrBuyButton) {
  selectOwnedVehicle(2);
  // Beacon 2 of vehicle 2 is fitted beforehand, so the return to base slot 14 is a visible change.
  store().setInt(keys::kGecerliSiren, 16);
  gm().Parcalar(4);
  gm().Kutu(0);
  EXPECT_EQ(scene.activeSlots(4), std::vector<int>{14});
  EXPECT_EQ(scene.price->text, "");
  EXPECT_FALSE(scene.buyBtn->activeSelf());
  EXPECT_EQ(store().getInt(keys::kGecerliSiren), 14);
}

TEST_F(PartsShop, FittingStoresTheSlotThePreviewShowedForEveryItem) {
  for (int v = 0; v < parts::kVehicleCount; ++v) {
    selectOwnedVehicle(v);
    for (int c = 0; c < parts::kCategoryCount; ++c) {
      gm().Parcalar(c);
      for (int k = 1; k <= *parts::itemCount(c); ++k) {
        // The flag is set before the press so that Kutu() takes the fitting path. Only then is the
        // stored slot the one on display.
        store().setInt(*parts::purchaseFlag(v, c, k), 1);
        // Cleared for each item, so the message count below belongs to this press alone.
        log().clear();
        gm().Kutu(k);
        const std::vector<int> shown = scene.activeSlots(c);
        // Stops before shown[0] is read when nothing is visible, and rules out an older part still
        // showing beside the new one.
        ASSERT_EQ(shown.size(), 1u) << v << "/" << c << "/" << k;
        EXPECT_EQ(store().getInt(fittedKey(c)), shown[0]) << v << "/" << c << "/" << k;
        EXPECT_EQ(shown[0], *parts::slot(v, c, k));
        // Only vehicle 0's first exhaust announces itself.
        EXPECT_EQ(log().count("Aldi Gecerli"), (v == 0 && c == 0 && k == 1) ? 1u : 0u);
      }
    }
  }
  // Vehicle 3's last items sit in the last slot of each array.
  EXPECT_EQ(store().getInt(keys::kGecerliEgzoz), 23);
  EXPECT_EQ(store().getInt(keys::kGecerliKoruma), 31);
  EXPECT_EQ(store().getInt(keys::kGecerliGuneslik), 35);
  EXPECT_EQ(store().getInt(keys::kGecerliAksesuar), 19);
  EXPECT_EQ(store().getInt(keys::kGecerliSiren), 27);
  EXPECT_EQ(log().errorCount(), 0u);
}

TEST_F(PartsShop, BoughtItemOnAHiddenVehicleKeepsTheFittedSlot) {
  selectOwnedVehicle(1);
  store().setInt("Egzoz12", 1);
  // Slot 3 differs from 8, where exhaust 2 of vehicle 1 would go, so a fit that should not happen
  // would be noticed.
  store().setInt(keys::kGecerliEgzoz, 3);
  gm().Parcalar(0);
  // Hidden only after the category is open, so the press itself meets a vehicle that is not on
  // display. The item still counts as bought, but nothing is fitted.
  scene.vehicles[1]->setActive(false);
  gm().Kutu(2);
  EXPECT_FALSE(scene.buyBtn->activeSelf());
  EXPECT_EQ(scene.price->text, "");
  EXPECT_EQ(store().getInt(keys::kGecerliEgzoz), 3);
}

// The wallet, whether the item is owned already, and whether the press should buy it.
struct BuyCase {
  int wallet;
  bool alreadyBought;
  bool buys;
};

class PartPurchase : public PartsShop, public ::testing::WithParamInterface<BuyCase> {};

TEST_P(PartPurchase, BuysWithTheExactPriceRefusesOneShortAndAnItemAlreadyBought) {
  const BuyCase b = GetParam();
  selectOwnedVehicle(2);
  store().setInt(keys::kPara, b.wallet);
  // The case uses sunshade 5 of vehicle 2: flag "Guneslik25", price 5,000, slot 18 + 5 = 23.
  if (b.alreadyBought) store().setInt("Guneslik25", 1);
  // In mode 1 SatinAl() buys the chosen part instead of a vehicle.
  gm().HangiBuyMode(1);
  gm().Parcalar(2);
  gm().Kutu(5);
  // Kutu() has already stored 18 or 23. Putting 0 there makes sure the value checked later was
  // written by SatinAl().
  store().setInt(keys::kGecerliGuneslik, 0);  // fitted elsewhere before the press
  gm().SatinAl();

  if (b.buys) {
    // The only buying case starts with exactly 5,000, so nothing is left.
    EXPECT_EQ(store().getInt(keys::kPara), 0);
    EXPECT_EQ(store().getInt("Guneslik25"), 1);
    EXPECT_EQ(store().getInt(keys::kGecerliGuneslik), 23);
    EXPECT_FALSE(scene.buyBtn->activeSelf());
    EXPECT_EQ(scene.wallet->text, "0");
    EXPECT_FALSE(scene.adPanel->activeSelf());
    EXPECT_EQ(log().count("Yeterli Paran Yok"), 0u);
  } else {
    EXPECT_EQ(log().count("Yeterli Paran Yok"), 1u);
    EXPECT_TRUE(scene.adPanel->activeSelf());
    EXPECT_EQ(store().getInt(keys::kPara), b.wallet);
    EXPECT_EQ(store().getInt("Guneslik25"), b.alreadyBought ? 1 : 0);
    // The fit that follows: an owned item is fitted, otherwise the base slot is stored.
    EXPECT_EQ(store().getInt(keys::kGecerliGuneslik), b.alreadyBought ? 23 : 18);
  }
}

// The exact price, one unit less, and plenty of money for an item already owned. The last is
// refused like a lack of money, with the same message and advertisement panel, and costs nothing.
INSTANTIATE_TEST_SUITE_P(Cases, PartPurchase,
                         ::testing::Values(BuyCase{5000, false, true}, BuyCase{4999, false, false},
                                           BuyCase{100000, true, false}));

TEST_F(PartsShop, BuyWithoutACatalogueItemBuysNothing) {
  // Enough for any item, so a refusal can only come from the item number.
  store().setInt(keys::kPara, 100000);
  gm().Parcalar(3);
  // Accessories have items 1 to 4. Zero is the base slot, 5 is just past the end and 9 is beyond
  // every category.
  for (int item : {0, 5, 9}) {
    store().setInt(keys::kHangiParca, item);
    gm().BuyButton();
    EXPECT_EQ(store().getInt(keys::kPara), 100000) << item;
    EXPECT_EQ(store().getInt(keys::kGecerliAksesuar), 0) << item;
  }
  // An unknown item is dropped without being reported as too little money.
  EXPECT_EQ(log().count("Yeterli Paran Yok"), 0u);
}

TEST_F(PartsShop, BackRestoresTheFittedPartsAfterAPreview) {
  selectOwnedVehicle(1);
  store().setInt("Koruma12", 1);
  gm().Parcalar(1);
  gm().Kutu(2);  // fit bumper 2 of vehicle 1: slot 10
  store().setInt(keys::kGecerliSiren, 9);  // beacon 2 of vehicle 1 fitted earlier
  gm().Parcalar(0);
  gm().Kutu(4);  // preview an exhaust not bought
  ASSERT_EQ(scene.activeSlots(0), std::vector<int>{10});

  gm().GeriButtonSepetKontrol();
  // The preview stored the base slot as fitted, so the exhaust at slot 10 gives way to slot 6.
  EXPECT_EQ(scene.activeSlots(0), std::vector<int>{6});  // vehicle 1's base slot
  EXPECT_EQ(scene.activeSlots(1), std::vector<int>{10});
  EXPECT_EQ(scene.activeSlots(4), std::vector<int>{9});
  // No sunshade was chosen, so its key still reads 0. The stored slot is shown as it is, not
  // replaced by vehicle 1's base slot 9.
  EXPECT_EQ(scene.activeSlots(2), std::vector<int>{0});
  EXPECT_FALSE(scene.buyBtn->activeSelf());
  // Going back does not reset the chosen item: the 4 from the preview stays in the store.
  EXPECT_EQ(store().getInt(keys::kHangiParca), 4);
}

TEST_F(PartsShop, StoredSlotOutsideItsArrayIsSkippedWithOneError) {
  // Bumpers have slots 0 to 31, so 32 is the first index past the end, and the -1 below tests the
  // other side. The valid exhaust slot must still be shown after both errors.
  store().setInt(keys::kGecerliKoruma, 32);
  store().setInt(keys::kGecerliSiren, -1);
  store().setInt(keys::kGecerliEgzoz, 5);
  gm().GeriButtonSepetKontrol();
  EXPECT_EQ(log().errorCount(), 2u);
  EXPECT_TRUE(scene.activeSlots(1).empty());
  EXPECT_TRUE(scene.activeSlots(4).empty());
  EXPECT_EQ(scene.activeSlots(0), std::vector<int>{5});
}

TEST_F(PartsShop, PreviewPastTheArrayEndIsSkippedWithOneError) {
  selectOwnedVehicle(3);
  gm().Parcalar(0);
  gm().Kutu(8);  // 18 + 8 lies beyond the 24 exhaust slots
  EXPECT_EQ(log().errorCount(), 1u);
  EXPECT_TRUE(scene.activeSlots(0).empty());
  // Item 8 has no purchase flag among exhausts, so it counts as not bought and the base slot is
  // stored.
  EXPECT_EQ(store().getInt(keys::kGecerliEgzoz), 18);
}

TEST_F(PartsShop, KutuAcShowsTheFirstBoxes) {
  gm().KutuAc(3);
  // The argument is the last box to show, not a count: 3 shows boxes 0 to 3. By the same rule -1
  // shows none and is no error.
  for (size_t i = 0; i < scene.boxes.size(); ++i) EXPECT_EQ(scene.boxes[i]->activeSelf(), i <= 3) << i;
  gm().KutuAc(-1);
  for (GameObject* box : scene.boxes) EXPECT_FALSE(box->activeSelf());
  gm().KutuAc(12);  // more boxes than the list has
  for (GameObject* box : scene.boxes) EXPECT_TRUE(box->activeSelf());
  EXPECT_EQ(log().errorCount(), 1u);
}

TEST_F(PartsShop, ModifyToggleSwitchesTheOthersOffAndUnlocksTheCamera) {
  // Both camera values start away from the expected ones, so the call has to change them: dragging
  // allowed again and the pitch aim back at 10.
  scene.camera->CamKilit = false;
  scene.camera->velY = 60.0f;
  gm().modifyToggleKapat(1);
  EXPECT_FALSE(scene.toggles[0]->isOn());
  EXPECT_TRUE(scene.toggles[1]->isOn());
  EXPECT_FALSE(scene.toggles[2]->isOn());
  EXPECT_FALSE(scene.modifyPanel->activeSelf());
  EXPECT_TRUE(scene.camera->CamKilit);
  EXPECT_FLOAT_EQ(scene.camera->velY, 10.0f);
}

TEST_F(PartsShop, ScreenTitle) {
  gm().MekanTextDegis(1);
  EXPECT_EQ(scene.screenTitle->text, "Modify");
  gm().MekanTextDegis(2);
  EXPECT_EQ(scene.screenTitle->text, "Modify");
  // Zero comes last, so the text has to change back from "Modify" and cannot pass on the title the
  // scene began with.
  gm().MekanTextDegis(0);
  EXPECT_EQ(scene.screenTitle->text, "Garage");
}

}  // namespace
}  // namespace fc::testing
