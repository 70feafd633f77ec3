/*
 * Puts a layer between SQLite and its default VFS that can make chosen calls fail and can act out
 * a power cut. SQLite calls the file and VFS functions here; those that can fail ask the owning
 * FaultVfs first and then forward to the real file. While recording is on, writes and truncations
 * are also noted per file name until a successful sync or a delete drops them. powerCut then
 * undoes what is still noted and replays a random part of it. A fault takes effect between arm and
 * disarm, and its counts start afresh with each arm.
 */
#include "engine/fault_vfs.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <stdexcept>
#include <string_view>

namespace fc::testing {
namespace {

// The shim's file: SQLite's file object of the default VFS follows it.
struct ShimFile {
  // Must stay the first member: SQLite hands back a pointer to this base, and shim() casts it to
  // the whole struct.
  sqlite3_file base;
  FaultVfs* owner;
  const char* name;  // SQLite keeps the name it opened with until the close
};

// Rounds the shim's size up to a multiple of 16, so that the real file object behind it is
// suitably aligned. A shim of 24 bytes puts it at offset 32.
constexpr size_t kRealOffset = (sizeof(ShimFile) + 15) / 16 * 16;

sqlite3_file* realOf(sqlite3_file* f) { return reinterpret_cast<sqlite3_file*>(reinterpret_cast<char*>(f) + kRealOffset); }
ShimFile* shim(sqlite3_file* f) { return reinterpret_cast<ShimFile*>(f); }
// pAppData is the two-pointer array made in the constructor: the FaultVfs in slot 0 and the
// default VFS in slot 1. This function and ownerOf depend on that order.
sqlite3_vfs* rootVfs(sqlite3_vfs* vfs) { return static_cast<sqlite3_vfs*>(static_cast<void**>(vfs->pAppData)[1]); }
FaultVfs* ownerOf(sqlite3_vfs* vfs) { return static_cast<FaultVfs*>(static_cast<void**>(vfs->pAppData)[0]); }

// ---- file methods: each forwards to the real file after the fault check ----

int xClose(sqlite3_file* f) {
  // Closing does not drop the noted changes: data that was never synced can still be lost after
  // the file is closed.
  sqlite3_file* real = realOf(f);
  return real->pMethods ? real->pMethods->xClose(real) : SQLITE_OK;
}

int xRead(sqlite3_file* f, void* buf, int amount, sqlite3_int64 offset) {
  // A nonzero result is the armed error code. It goes back to SQLite without the real file being
  // touched.
  if (int rc = shim(f)->owner->check(FaultVfs::Op::Read, shim(f)->name)) return rc;
  sqlite3_file* real = realOf(f);
  return real->pMethods->xRead(real, buf, amount, offset);
}

int xWrite(sqlite3_file* f, const void* buf, int amount, sqlite3_int64 offset) {
  ShimFile* s = shim(f);
  sqlite3_file* real = realOf(f);
  if (const int rc = s->owner->check(FaultVfs::Op::Write, s->name)) {
    if (s->owner->shortWrites()) {  // half of it lands, then the failure
      // With a 4096-byte write, 2048 bytes reach the file and SQLite still sees the error. The
      // half that lands is noted like any other write, so a later power cut can undo it.
      s->owner->noteWrite(s->name, real, buf, amount / 2, offset);
      real->pMethods->xWrite(real, buf, amount / 2, offset);
    }
    return rc;
  }
  // Has to come before the real write, because it reads the bytes and the file size that the write
  // is about to change.
  s->owner->noteWrite(s->name, real, buf, amount, offset);
  return real->pMethods->xWrite(real, buf, amount, offset);
}

int xTruncate(sqlite3_file* f, sqlite3_int64 size) {
  if (int rc = shim(f)->owner->check(FaultVfs::Op::Truncate, shim(f)->name)) return rc;
  sqlite3_file* real = realOf(f);
  // Noted before the cut, while the tail that is about to go can still be read.
  shim(f)->owner->noteTruncate(shim(f)->name, real, size);
  return real->pMethods->xTruncate(real, size);
}

int xSync(sqlite3_file* f, int flags) {
  if (int rc = shim(f)->owner->check(FaultVfs::Op::Sync, shim(f)->name)) return rc;
  sqlite3_file* real = realOf(f);
  const int rc = real->pMethods->xSync(real, flags);
  // Only a sync that really succeeded makes the changes durable. After an injected or real failure
  // they stay noted and can be lost.
  if (rc == SQLITE_OK) shim(f)->owner->noteSync(shim(f)->name);
  return rc;
}

int xFileSize(sqlite3_file* f, sqlite3_int64* size) {
  sqlite3_file* real = realOf(f);
  return real->pMethods->xFileSize(real, size);
}

int xLock(sqlite3_file* f, int level) {
  if (int rc = shim(f)->owner->check(FaultVfs::Op::Lock, shim(f)->name)) return rc;
  sqlite3_file* real = realOf(f);
  return real->pMethods->xLock(real, level);
}

int xUnlock(sqlite3_file* f, int level) {
  sqlite3_file* real = realOf(f);
  return real->pMethods->xUnlock(real, level);
}

int xCheckReservedLock(sqlite3_file* f, int* out) {
  sqlite3_file* real = realOf(f);
  return real->pMethods->xCheckReservedLock(real, out);
}

int xFileControl(sqlite3_file* f, int op, void* arg) {
  sqlite3_file* real = realOf(f);
  return real->pMethods->xFileControl(real, op, arg);
}

int xSectorSize(sqlite3_file* f) {
  sqlite3_file* real = realOf(f);
  return real->pMethods->xSectorSize(real);
}

int xDeviceCharacteristics(sqlite3_file* f) {
  sqlite3_file* real = realOf(f);
  return real->pMethods->xDeviceCharacteristics(real);
}

int xShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
  if (int rc = shim(f)->owner->check(FaultVfs::Op::ShmMap, shim(f)->name)) return rc;
  sqlite3_file* real = realOf(f);
  return real->pMethods->xShmMap(real, region, size, extend, out);
}

int xShmLock(sqlite3_file* f, int offset, int n, int flags) {
  // Exclusive locks of the write-ahead log are the writer's and the checkpointer's.
  if ((flags & SQLITE_SHM_LOCK) && (flags & SQLITE_SHM_EXCLUSIVE))
    if (int rc = shim(f)->owner->check(FaultVfs::Op::WriteLock, shim(f)->name)) return rc;
  sqlite3_file* real = realOf(f);
  return real->pMethods->xShmLock(real, offset, n, flags);
}

void xShmBarrier(sqlite3_file* f) {
  sqlite3_file* real = realOf(f);
  real->pMethods->xShmBarrier(real);
}

int xShmUnmap(sqlite3_file* f, int deleteFlag) {
  sqlite3_file* real = realOf(f);
  return real->pMethods->xShmUnmap(real, deleteFlag);
}

int xFetch(sqlite3_file* f, sqlite3_int64 offset, int amount, void** out) {
  sqlite3_file* real = realOf(f);
  // Mapped pages come straight from the real file, without passing the Read check in xRead.
  return real->pMethods->xFetch(real, offset, amount, out);
}

int xUnfetch(sqlite3_file* f, sqlite3_int64 offset, void* p) {
  sqlite3_file* real = realOf(f);
  return real->pMethods->xUnfetch(real, offset, p);
}

// Version 3 tells SQLite that the shared-memory and the fetch methods are both present. The
// entries are positional and must keep the order of the struct's fields.
const sqlite3_io_methods kMethods = {
    3,        xClose,    xRead,      xWrite,     xTruncate, xSync,      xFileSize,
    xLock,    xUnlock,   xCheckReservedLock,     xFileControl,          xSectorSize,
    xDeviceCharacteristics,          xShmMap,    xShmLock,  xShmBarrier, xShmUnmap,
    xFetch,   xUnfetch,
};

// ---- the VFS: open is wrapped, everything else is the default VFS's ----

int vOpen(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
  ShimFile* s = shim(f);
  // SQLite calls xClose after a failed open whenever the methods are set. Clearing them first
  // means that an injected open failure leaves nothing to close.
  s->base.pMethods = nullptr;
  s->owner = ownerOf(vfs);
  // Temporary files may come without a name. The empty string keeps the suffix check working, and
  // the note functions skip such files.
  s->name = name ? name : "";
  if (int rc = s->owner->check(FaultVfs::Op::Open, s->name)) return rc;
  sqlite3_vfs* root = rootVfs(vfs);
  sqlite3_file* real = realOf(f);
  // Starts the real object with null methods, so that the test after xOpen sees just what the
  // default VFS has set.
  std::memset(real, 0, static_cast<size_t>(root->szOsFile));
  const int rc = root->xOpen(root, name, real, flags, outFlags);
  // Decided by the real methods and not by rc: if a failed open left them set, the close still has
  // to reach the real file.
  if (real->pMethods) s->base.pMethods = &kMethods;
  return rc;
}

int vDelete(sqlite3_vfs* vfs, const char* name, int syncDir) {
  ownerOf(vfs)->noteSync(name);  // a deleted file has nothing left to lose
  return rootVfs(vfs)->xDelete(rootVfs(vfs), name, syncDir);
}
int vAccess(sqlite3_vfs* vfs, const char* name, int flags, int* out) {
  return rootVfs(vfs)->xAccess(rootVfs(vfs), name, flags, out);
}
int vFullPathname(sqlite3_vfs* vfs, const char* name, int n, char* out) {
  return rootVfs(vfs)->xFullPathname(rootVfs(vfs), name, n, out);
}
void* vDlOpen(sqlite3_vfs* vfs, const char* name) { return rootVfs(vfs)->xDlOpen(rootVfs(vfs), name); }
void vDlError(sqlite3_vfs* vfs, int n, char* out) { rootVfs(vfs)->xDlError(rootVfs(vfs), n, out); }
// The declarator reads from the inside: a function that returns a pointer to a function, as the
// VFS's xDlSym field requires.
void (*vDlSym(sqlite3_vfs* vfs, void* h, const char* sym))(void) { return rootVfs(vfs)->xDlSym(rootVfs(vfs), h, sym); }
void vDlClose(sqlite3_vfs* vfs, void* h) { rootVfs(vfs)->xDlClose(rootVfs(vfs), h); }
int vRandomness(sqlite3_vfs* vfs, int n, char* out) { return rootVfs(vfs)->xRandomness(rootVfs(vfs), n, out); }
int vSleep(sqlite3_vfs* vfs, int micros) { return rootVfs(vfs)->xSleep(rootVfs(vfs), micros); }
int vCurrentTime(sqlite3_vfs* vfs, double* out) { return rootVfs(vfs)->xCurrentTime(rootVfs(vfs), out); }
int vGetLastError(sqlite3_vfs* vfs, int n, char* out) { return rootVfs(vfs)->xGetLastError(rootVfs(vfs), n, out); }
int vCurrentTimeInt64(sqlite3_vfs* vfs, sqlite3_int64* out) {
  return rootVfs(vfs)->xCurrentTimeInt64(rootVfs(vfs), out);
}

// A suffix longer than the name never matches, and an empty suffix matches every name. The size
// test also keeps the subtraction from wrapping round.
bool endsWith(std::string_view s, std::string_view suffix) {
  return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

void writeAt(int fd, const std::string& bytes, int64_t offset) {
  size_t done = 0;
  while (done < bytes.size()) {
    // pwrite may store fewer bytes than asked, so each round carries on from what has been done,
    // in both the buffer and the file.
    const ssize_t n = ::pwrite(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(offset) + static_cast<off_t>(done));
    if (n <= 0) throw std::runtime_error("power cut: cannot restore a file");
    done += static_cast<size_t>(n);
  }
}

}  // namespace

FaultVfs::FaultVfs() {
  sqlite3_vfs* root = sqlite3_vfs_find(nullptr);
  if (!root) throw std::runtime_error("no default SQLite VFS");
  auto* vfs = new sqlite3_vfs{};
  auto** app = new void*[2]{this, root};
  // Version 2 covers xCurrentTimeInt64. The system-call fields that come with version 3 stay null
  // and are not offered.
  vfs->iVersion = 2;
  // SQLite allocates this many bytes for each open file, so it must hold the shim, its padding and
  // the default VFS's own object.
  vfs->szOsFile = static_cast<int>(kRealOffset) + root->szOsFile;
  vfs->mxPathname = root->mxPathname;
  vfs->zName = kName;
  vfs->pAppData = app;
  vfs->xOpen = vOpen;
  vfs->xDelete = vDelete;
  vfs->xAccess = vAccess;
  vfs->xFullPathname = vFullPathname;
  vfs->xDlOpen = vDlOpen;
  vfs->xDlError = vDlError;
  vfs->xDlSym = vDlSym;
  vfs->xDlClose = vDlClose;
  vfs->xRandomness = vRandomness;
  vfs->xSleep = vSleep;
  vfs->xCurrentTime = vCurrentTime;
  vfs->xGetLastError = vGetLastError;
  vfs->xCurrentTimeInt64 = vCurrentTimeInt64;
  // The 0 keeps the default VFS as the default: a connection passes through the faults only if it
  // asks for kName.
  if (sqlite3_vfs_register(vfs, 0) != SQLITE_OK) throw std::runtime_error("cannot register the fault VFS");
  vfs_ = vfs;
}

FaultVfs::~FaultVfs() {
  auto* vfs = static_cast<sqlite3_vfs*>(vfs_);
  // Unregistered before its memory is freed, so SQLite cannot find it by name any more. Files
  // opened through it must be closed by then, as they still point to this owner.
  sqlite3_vfs_unregister(vfs);
  delete[] static_cast<void**>(vfs->pAppData);
  delete vfs;
}

void FaultVfs::arm(const Fault& fault) {
  fault_ = fault;
  armed_ = true;
  calls_ = 0;
  fired_ = 0;
}

void FaultVfs::disarm() { armed_ = false; }

int FaultVfs::check(Op op, const char* fileName) {
  if (!armed_ || op != fault_.op || !endsWith(fileName ? fileName : "", fault_.file)) return SQLITE_OK;
  ++calls_;
  // Only calls with the right operation and file suffix are counted. With nth = 3 the first two
  // pass and the third fails; the fourth passes again unless the fault is sticky, in which case it
  // and all later ones fail.
  if (calls_ < fault_.nth || (calls_ > fault_.nth && !fault_.sticky)) return SQLITE_OK;
  ++fired_;
  return fault_.code;
}

void FaultVfs::noteWrite(const char* fileName, sqlite3_file* real, const void* data, int amount, int64_t offset) {
  if (!record_ || !fileName || !*fileName || amount <= 0) return;
  Change c;
  c.offset = offset;
  sqlite3_int64 size = 0;
  real->pMethods->xFileSize(real, &size);
  c.sizeBefore = size;
  // Only the part of the write that covers existing bytes has old content to save. In a 100-byte
  // file, 50 bytes written at 80 overlap by 20; written at 120 the difference is negative and
  // clamps to 0.
  const int64_t overlap = std::clamp<int64_t>(size - offset, 0, amount);
  c.before.resize(static_cast<size_t>(overlap));
  if (overlap > 0) real->pMethods->xRead(real, c.before.data(), static_cast<int>(overlap), offset);
  // A copy of its own, since the caller's buffer need not outlive the call and the replay comes
  // much later.
  c.after.assign(static_cast<const char*>(data), static_cast<size_t>(amount));
  unsynced_[fileName].push_back(std::move(c));
}

void FaultVfs::noteTruncate(const char* fileName, sqlite3_file* real, int64_t size) {
  if (!record_ || !fileName || !*fileName) return;
  Change c;
  c.truncate = true;
  c.truncateTo = size;
  sqlite3_int64 old = 0;
  real->pMethods->xFileSize(real, &old);
  c.sizeBefore = old;
  // The lost tail began at the new size, so undoing the change writes it back from there.
  c.offset = size;
  // A truncation that does not shorten the file has no tail to save; the old size alone is enough
  // to undo it.
  if (old > size) {
    c.before.resize(static_cast<size_t>(old - size));
    real->pMethods->xRead(real, c.before.data(), static_cast<int>(old - size), size);
  }
  unsynced_[fileName].push_back(std::move(c));
}

void FaultVfs::noteSync(const char* fileName) {
  if (fileName) unsynced_.erase(fileName);
}

// Counts the new bytes of each write and the cut-off bytes of each truncation. Places written
// twice count twice.
size_t FaultVfs::unsyncedBytes() const {
  size_t n = 0;
  for (const auto& [name, changes] : unsynced_)
    for (const Change& c : changes) n += c.truncate ? c.before.size() : c.after.size();
  return n;
}

void FaultVfs::powerCut(double keepOdds, uint32_t seed) {
  std::mt19937 random(seed);
  // The distribution requires odds between 0 and 1, so values outside are brought to the nearer
  // end.
  std::bernoulli_distribution keep(std::clamp(keepOdds, 0.0, 1.0));
  for (auto& [name, changes] : unsynced_) {
    const int fd = ::open(name.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) continue;  // deleted since: nothing of it is left to lose
    // Back to the file as it was at its last sync...
    for (auto it = changes.rbegin(); it != changes.rend(); ++it) {
      // Goes from newest to oldest, because each saved piece shows the file as the earlier changes
      // had left it. For 50 bytes written at 80 into a 100-byte file, the 20 old bytes go back
      // first, and the cut to 100 then removes the 30 that were added.
      writeAt(fd, it->before, it->offset);
      if (::ftruncate(fd, static_cast<off_t>(it->sizeBefore)) != 0) throw std::runtime_error("power cut: truncate");
    }
    // ...then the changes the disk happened to keep, in their order.
    if (keepOdds > 0.0)
      for (const Change& c : changes) {
        // Each change is drawn on its own, so a later write can survive where an earlier one is
        // lost, as when a disk stores blocks out of order.
        if (!keep(random)) continue;
        if (c.truncate) {
          if (::ftruncate(fd, static_cast<off_t>(c.truncateTo)) != 0) throw std::runtime_error("power cut: truncate");
        } else {
          writeAt(fd, c.after, c.offset);
        }
      }
    ::close(fd);
  }
  // What is on disk now is the new starting point, and a second cut must not undo the same changes
  // again.
  unsynced_.clear();
}

}  // namespace fc::testing
