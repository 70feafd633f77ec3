/*
 * Keeps integers and strings in separate maps, so one key can hold both kinds. A missing key reads
 * as 0 or an empty string and is not created. saturatingAdd uses neither map.
 */
#include "engine/memory_store.h"

#include <limits>

namespace fc {

int32_t MemoryStore::getInt(std::string_view key) const {
  auto it = ints_.find(key);
  return it == ints_.end() ? 0 : it->second;
}

void MemoryStore::setInt(std::string_view key, int32_t value) { ints_.insert_or_assign(std::string(key), value); }

std::string MemoryStore::getString(std::string_view key) const {
  auto it = strings_.find(key);
  return it == strings_.end() ? std::string() : it->second;
}

void MemoryStore::setString(std::string_view key, std::string_view value) {
  strings_.insert_or_assign(std::string(key), std::string(value));
}

int32_t saturatingAdd(int32_t a, int64_t b) {
  // The 64-bit sum can pass the int32_t limits and be compared with them: 2147483647 + 1 gives
  // 2147483648, which becomes 2147483647.
  const int64_t sum = int64_t{a} + b;
  if (sum > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (sum < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(sum);
}

}  // namespace fc
