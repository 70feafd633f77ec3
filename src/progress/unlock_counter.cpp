/*
 * Passes a counter of 0 or more straight through, so a store without the key causes neither a
 * write nor a log line.
 */
#include "progress/unlock_counter.h"

#include <fmt/format.h>

#include "progress/keys.h"

namespace fc::progress {

int unlockCounter(ProgressStore& store, Log& log) {
  const int unlocked = store.getInt(keys::kKilitliGorev);
  if (unlocked >= 0) return unlocked;
  log.error(fmt::format("KilitliGorev was {}, below 0; it counts as 0 so that mission 0 stays open", unlocked));
  store.setInt(keys::kKilitliGorev, 0);
  return 0;
}

}  // namespace fc::progress
