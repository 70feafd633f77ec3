#pragma once
// Where the game's files live may need telling that a write is complete.
// On the desktop a file is on disk once written and this does nothing; in
// the browser the files live in memory and are copied into the page's
// IndexedDB, which this asks for (the page copies at most a few times a
// second, and again when the page is hidden). Called after each committed
// write of the progress store, the consent answer and the settings.
namespace fc {

void filesWritten();

}  // namespace fc
