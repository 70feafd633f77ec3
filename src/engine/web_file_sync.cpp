// The browser's side of platform/file_sync.h: the page (web/page.js) copies
// the in-memory files into IndexedDB soon after a write.
#include <emscripten.h>

#include "platform/file_sync.h"

namespace fc {

void filesWritten() {
  EM_ASM({
    if (Module.fcFilesWritten) Module.fcFilesWritten();
  });
}

}  // namespace fc
