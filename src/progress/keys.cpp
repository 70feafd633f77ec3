/*
 * Builds purchase-flag keys from range-checked indices and lists the whole catalogue through the
 * same builder, so both spell keys alike.
 */
#include "progress/keys.h"

namespace fc::keys {

std::optional<std::string> purchaseFlag(int vehicle, int category, int item) {
  if (vehicle < 0 || vehicle > 3 || category < 0 || category >= kCategoryCount) return std::nullopt;
  if (item < 1 || item > kCategoryItems[static_cast<size_t>(category)]) return std::nullopt;
  std::string key(kCategoryWord[static_cast<size_t>(category)]);
  key += static_cast<char>('0' + vehicle);
  // A single character holds the item only while no category has more than 9.
  key += static_cast<char>('0' + item);
  return key;
}

const std::array<std::string, 120>& allPurchaseFlags() {
  static const std::array<std::string, 120> flags = [] {
    // 4 vehicles times 5+7+8+4+6 items fill exactly 120 slots; changing an item count must change
    // this size.
    std::array<std::string, 120> out;
    size_t n = 0;
    for (int v = 0; v < 4; ++v)
      for (int c = 0; c < kCategoryCount; ++c)
        for (int i = 1; i <= kCategoryItems[static_cast<size_t>(c)]; ++i) out[n++] = *purchaseFlag(v, c, i);
    return out;
  }();
  return flags;
}

}  // namespace fc::keys
