// The parts catalogue against the vehicle tables of the shop: purchase flags,
// slots, base slots, prices, titles and fitted-slot keys.
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "garage/parts_catalogue.h"

namespace fc {
namespace {

// One row per vehicle and category, copied from the catalogue tables: the
// flag prefix (category word and vehicle digit; the item digit follows), the
// base slot, and the slots of items 1..N in order.
struct CatalogueRow {
  int vehicle;
  int category;
  // For vehicle 1 and category 1 the prefix is "Koruma1"; item 3 then has the flag "Koruma13".
  const char* flagPrefix;
  // Each vehicle owns one block of slots per category, its base slot followed by its items. Bumper
  // blocks hold 8 slots, so vehicle 2 starts at 2 * 8 = 16.
  int base;
  std::vector<int> slots;
};

// The rows are built once, on the first call, and stay alive until the program ends, so the
// returned reference remains valid.
const std::vector<CatalogueRow>& catalogueTable() {
  static const std::vector<CatalogueRow> rows = {
      {0, 0, "Egzoz0", 0, {1, 2, 3, 4, 5}},
      {0, 1, "Koruma0", 0, {1, 2, 3, 4, 5, 6, 7}},
      {0, 2, "Guneslik0", 0, {1, 2, 3, 4, 5, 6, 7, 8}},
      {0, 3, "Aksesuar0", 0, {1, 2, 3, 4}},
      {0, 4, "Siren0", 0, {1, 2, 3, 4, 5, 6}},
      {1, 0, "Egzoz1", 6, {7, 8, 9, 10, 11}},
      {1, 1, "Koruma1", 8, {9, 10, 11, 12, 13, 14, 15}},
      {1, 2, "Guneslik1", 9, {10, 11, 12, 13, 14, 15, 16, 17}},
      {1, 3, "Aksesuar1", 5, {6, 7, 8, 9}},
      {1, 4, "Siren1", 7, {8, 9, 10, 11, 12, 13}},
      {2, 0, "Egzoz2", 12, {13, 14, 15, 16, 17}},
      {2, 1, "Koruma2", 16, {17, 18, 19, 20, 21, 22, 23}},
      {2, 2, "Guneslik2", 18, {19, 20, 21, 22, 23, 24, 25, 26}},
      {2, 3, "Aksesuar2", 10, {11, 12, 13, 14}},
      {2, 4, "Siren2", 14, {15, 16, 17, 18, 19, 20}},
      {3, 0, "Egzoz3", 18, {19, 20, 21, 22, 23}},
      {3, 1, "Koruma3", 24, {25, 26, 27, 28, 29, 30, 31}},
      {3, 2, "Guneslik3", 27, {28, 29, 30, 31, 32, 33, 34, 35}},
      {3, 3, "Aksesuar3", 15, {16, 17, 18, 19}},
      {3, 4, "Siren3", 21, {22, 23, 24, 25, 26, 27}},
  };
  return rows;
}

TEST(PartsCatalogue, MatchesTheVehicleTables) {
  // Collects the flags of all rows, so that two items sharing one flag would show up as a smaller
  // count at the end.
  std::set<std::string> flags;
  for (const CatalogueRow& row : catalogueTable()) {
    // Adds the row's prefix to each failure message below, since the loop runs through 20 rows.
    SCOPED_TRACE(row.flagPrefix);
    EXPECT_EQ(parts::baseSlot(row.vehicle, row.category), row.base);
    EXPECT_EQ(parts::itemCount(row.category), static_cast<int>(row.slots.size()));
    for (size_t i = 0; i < row.slots.size(); ++i) {
      // Items are numbered from 1 while the vector starts at 0. In the row for vehicle 2 and
      // category 1, index 2 is item 3, at slot 16 + 3 = 19.
      const int item = static_cast<int>(i) + 1;
      EXPECT_EQ(parts::slot(row.vehicle, row.category, item), row.slots[i]) << item;
      const std::string flag = row.flagPrefix + std::to_string(item);
      EXPECT_EQ(parts::purchaseFlag(row.vehicle, row.category, item), flag);
      flags.insert(flag);
    }
    // The item after the last does not exist.
    const int past = static_cast<int>(row.slots.size()) + 1;
    // Plain addition would give a slot here that belongs to the next vehicle: exhaust 6 of vehicle
    // 0 would be slot 6, vehicle 1's base. The catalogue must answer with nothing instead.
    EXPECT_EQ(parts::slot(row.vehicle, row.category, past), std::nullopt);
    EXPECT_EQ(parts::purchaseFlag(row.vehicle, row.category, past), std::nullopt);
  }
  // Four vehicles with 5 + 7 + 8 + 4 + 6 = 30 items each make 120 different flags.
  EXPECT_EQ(flags.size(), 120u);
}

TEST(PartsCatalogue, ArraysEndWithVehicleThreesLastItem) {
  // Four vehicles times the block size of the category: 4 * 6 = 24 for exhausts, 4 * 9 = 36 for
  // sunshades.
  const int lengths[] = {24, 32, 36, 20, 28};
  for (int c = 0; c < parts::kCategoryCount; ++c) {
    EXPECT_EQ(parts::arrayLength(c), lengths[c]);
    // Vehicle 3's last exhaust is 18 + 5 = 23, the last index of a 24-slot array. A longer
    // category or another vehicle would need longer arrays in the scene.
    EXPECT_EQ(parts::slot(3, c, *parts::itemCount(c)), lengths[c] - 1);
    // The extra slot is the base slot, which is not counted as an item.
    EXPECT_EQ(parts::blockSize(c), *parts::itemCount(c) + 1);
  }
}

TEST(PartsCatalogue, PricesTitlesAndFittedSlotKeys) {
  // The price depends only on the item number, not on vehicle or category. Eight is the highest
  // number, reached by sunshades alone.
  for (int item = 1; item <= 8; ++item) EXPECT_EQ(parts::price(item), item * 1000);
  const char* titles[] = {"Exhaust", "Bumper", "Sunshade", "Acessories", "Beacons"};
  // A key names the category but no vehicle, so the value stored under it is a slot of the whole
  // array, which by itself tells which vehicle it belongs to.
  const char* fitted[] = {"GecerliEgzoz", "GecerliKoruma", "GecerliGuneslik", "GecerliAksesuar", "GecerliSiren"};
  for (int c = 0; c < parts::kCategoryCount; ++c) {
    EXPECT_EQ(parts::title(c), titles[c]);
    EXPECT_EQ(parts::fittedSlotKey(c), fitted[c]);
  }
}

TEST(PartsCatalogue, NothingOutsideTheCatalogue) {
  struct Case {
    int vehicle, category, item;
  };
  // Each case breaks one bound: vehicle, category or item. Item 0 is among them, since the base
  // slot is neither sold nor returned by slot(). The limit follows the category: item 6 is too
  // high for exhausts, though bumpers have one.
  for (Case c : {Case{-1, 0, 1}, Case{4, 0, 1}, Case{0, -1, 1}, Case{0, 5, 1}, Case{0, 0, 0}, Case{0, 2, 9},
                 Case{1, 3, -1}, Case{2, 0, 6}, Case{3, 4, 7}}) {
    EXPECT_EQ(parts::purchaseFlag(c.vehicle, c.category, c.item), std::nullopt);
    EXPECT_EQ(parts::slot(c.vehicle, c.category, c.item), std::nullopt);
  }
  EXPECT_EQ(parts::baseSlot(4, 0), std::nullopt);
  for (int c : {-1, 5}) {
    EXPECT_EQ(parts::itemCount(c), std::nullopt);
    EXPECT_EQ(parts::blockSize(c), std::nullopt);
    EXPECT_EQ(parts::title(c), std::nullopt);
    EXPECT_EQ(parts::fittedSlotKey(c), std::nullopt);
  }
}

}  // namespace
}  // namespace fc
