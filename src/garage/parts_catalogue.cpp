/*
 * Computes slots, prices, titles and store keys from category, vehicle and item numbers, without
 * changing any state. The slot functions build on one another: itemCount checks the category,
 * blockSize adds the base slot, and baseSlot and slot derive positions from that, so an empty
 * result carries through the chain. Code that dereferences a result directly must have checked its
 * numbers first.
 */
#include "garage/parts_catalogue.h"

#include <array>
#include <cstddef>

#include "progress/keys.h"

namespace fc::parts {
namespace {

// Must run before the casts to size_t, which would turn a negative category into a huge index.
bool validCategory(int category) { return category >= 0 && category < kCategoryCount; }
bool validVehicle(int vehicle) { return vehicle >= 0 && vehicle < kVehicleCount; }

}  // namespace

std::optional<int> itemCount(int category) {
  if (!validCategory(category)) return std::nullopt;
  return keys::kCategoryItems[static_cast<size_t>(category)];
}

std::optional<int> blockSize(int category) {
  if (auto n = itemCount(category)) return *n + 1;
  return std::nullopt;
}

std::optional<int> arrayLength(int category) {
  if (auto s = blockSize(category)) return kVehicleCount * *s;
  return std::nullopt;
}

std::optional<int> baseSlot(int vehicle, int category) {
  if (!validVehicle(vehicle)) return std::nullopt;
  if (auto s = blockSize(category)) return vehicle * *s;
  return std::nullopt;
}

// For vehicle 2, category 0 and item 3, blocks are 6 long, so the base is 12 and the slot 15. Item
// 0 yields nothing here; baseSlot covers it.
std::optional<int> slot(int vehicle, int category, int item) {
  auto n = itemCount(category);
  if (!n || item < 1 || item > *n) return std::nullopt;
  if (auto base = baseSlot(vehicle, category)) return *base + item;
  return std::nullopt;
}

std::optional<std::string> purchaseFlag(int vehicle, int category, int item) {
  return keys::purchaseFlag(vehicle, category, item);
}

// Widening item before the multiplication keeps a large number from overflowing int.
int64_t price(int item) { return int64_t{item} * 1000; }

std::optional<std::string_view> title(int category) {
  static const std::array<std::string_view, kCategoryCount> kTitles = {"Exhaust", "Bumper", "Sunshade",
                                                                       "Acessories", "Beacons"};
  if (!validCategory(category)) return std::nullopt;
  return kTitles[static_cast<size_t>(category)];
}

std::optional<std::string_view> fittedSlotKey(int category) {
  if (!validCategory(category)) return std::nullopt;
  return keys::kFittedSlotKey[static_cast<size_t>(category)];
}

}  // namespace fc::parts
