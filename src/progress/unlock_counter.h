#pragma once
// The unlock counter "KilitliGorev" as every reader takes it. The game never
// writes a value below 0, but a store edited by hand or by another tool may
// hold one, which would lock even mission 0 for good (and a finished mission
// would only climb back one step at a time): such a value counts as 0.
#include "platform/log.h"
#include "platform/progress_store.h"

namespace fc::progress {

// The counter; a value below 0 is written back as 0 with one error line, so
// the next read is clean.
int unlockCounter(ProgressStore& store, Log& log);

}  // namespace fc::progress
