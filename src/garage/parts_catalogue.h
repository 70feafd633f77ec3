#pragma once
// The fixed catalogue of parts for the four vehicles, as pure functions.
//
// Every part category keeps one object array for all vehicles, cut into four
// blocks in vehicle order. A block is (item count + 1) slots long: the base
// slot (item 0, no part fitted) and then the category's items 1..N. The
// garage's shop and the mission scene both index their arrays by these slots,
// and the fitted-slot keys hold a slot, so one key per category covers all
// vehicles.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace fc::parts {

inline constexpr int kVehicleCount = 4;
inline constexpr int kCategoryCount = 5;

// Number of purchasable items in category 0..4 (5, 7, 8, 4, 6).
std::optional<int> itemCount(int category);
// Slots per vehicle block: item count + 1.
std::optional<int> blockSize(int category);
// Length of the category's object array: four blocks.
std::optional<int> arrayLength(int category);
// Slot of item 0 (no part) of a vehicle: vehicle × block size.
std::optional<int> baseSlot(int vehicle, int category);
// Slot of item 1..N of a vehicle: base slot + item.
std::optional<int> slot(int vehicle, int category, int item);
// Key under which a purchase is recorded: category word, vehicle digit, item
// digit ("Koruma13"). None outside the catalogue.
std::optional<std::string> purchaseFlag(int vehicle, int category, int item);
// Price of an item number: item × 1000.
int64_t price(int item);
// Title shown for an open category ("Exhaust", "Bumper", ...).
std::optional<std::string_view> title(int category);
// Progress-store key holding the category's fitted slot ("GecerliEgzoz", ...).
std::optional<std::string_view> fittedSlotKey(int category);

}  // namespace fc::parts
