#include "platform/file_sync.h"

namespace fc {

// A written file is in the file system already: nothing to do.
void filesWritten() {}

}  // namespace fc
