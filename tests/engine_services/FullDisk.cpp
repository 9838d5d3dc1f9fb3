/*
 * An SQLite file system that stands in front of the default one and forwards its calls, failing
 * some of them while one process-wide flag is set. Opening a file places a small header ahead of
 * the real file's state and points SQLite at the method table here; each method then steps from
 * the header to the real file. Install must have run before a database is opened, since files
 * opened earlier do not pass through here. FullDisk objects hold no state and only switch the
 * shared flag.
 */
#include "FullDisk.h"

#include <sqlite3.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace engine::testing {
namespace {

// Atomic, so a test can switch it while another thread is using a database.
std::atomic<bool> full{false};
// Set once by Install and used by every forwarding function, so none of them may run before it.
sqlite3_vfs* real = nullptr;

// Our file, with the real one's state right behind it.
struct File {
  // Must stay the first member: SQLite hands back a pointer to it, which Of casts to the whole
  // File.
  sqlite3_file base;
  // One more than the highest -shm region mapped through this file, or 0 when none is.
  int mappedRegions;
  // The real state begins one File further on, in the extra bytes requested through szOsFile.
  sqlite3_file* Real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};

File* Of(sqlite3_file* f) {
  return reinterpret_cast<File*>(f);
}
sqlite3_file* RealOf(sqlite3_file* f) {
  return Of(f)->Real();
}

int Close(sqlite3_file* f) {
  return RealOf(f)->pMethods->xClose(RealOf(f));
}
int Read(sqlite3_file* f, void* buffer, int amount, sqlite3_int64 offset) {
  return RealOf(f)->pMethods->xRead(RealOf(f), buffer, amount, offset);
}
int Write(sqlite3_file* f, const void* buffer, int amount, sqlite3_int64 offset) {
  // Refused before the real file is touched, so not even part of the data is written. Reads,
  // truncation and syncs still go through.
  if (full) return SQLITE_FULL;
  return RealOf(f)->pMethods->xWrite(RealOf(f), buffer, amount, offset);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) {
  return RealOf(f)->pMethods->xTruncate(RealOf(f), size);
}
int Sync(sqlite3_file* f, int flags) {
  return RealOf(f)->pMethods->xSync(RealOf(f), flags);
}
int FileSize(sqlite3_file* f, sqlite3_int64* size) {
  return RealOf(f)->pMethods->xFileSize(RealOf(f), size);
}
int Lock(sqlite3_file* f, int level) {
  return RealOf(f)->pMethods->xLock(RealOf(f), level);
}
int Unlock(sqlite3_file* f, int level) {
  return RealOf(f)->pMethods->xUnlock(RealOf(f), level);
}
int CheckReservedLock(sqlite3_file* f, int* out) {
  return RealOf(f)->pMethods->xCheckReservedLock(RealOf(f), out);
}
int FileControl(sqlite3_file* f, int op, void* arg) {
  return RealOf(f)->pMethods->xFileControl(RealOf(f), op, arg);
}
int SectorSize(sqlite3_file* f) {
  return RealOf(f)->pMethods->xSectorSize(RealOf(f));
}
int DeviceCharacteristics(sqlite3_file* f) {
  return RealOf(f)->pMethods->xDeviceCharacteristics(RealOf(f));
}
int ShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
  // A full disk cannot give a new -shm index its pages; regions already mapped stay.
  if (full && region >= Of(f)->mappedRegions) {
    *out = nullptr;
    return SQLITE_IOERR_SHMSIZE;
  }
  const int rc = RealOf(f)->pMethods->xShmMap(RealOf(f), region, size, extend, out);
  // Without extend, SQLite's mapping call can succeed and give a null pointer for a region that
  // does not exist, so only a non-null result counts as mapped.
  if (rc == SQLITE_OK && *out && region >= Of(f)->mappedRegions) Of(f)->mappedRegions = region + 1;
  return rc;
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
  return RealOf(f)->pMethods->xShmLock(RealOf(f), offset, n, flags);
}
void ShmBarrier(sqlite3_file* f) {
  RealOf(f)->pMethods->xShmBarrier(RealOf(f));
}
int ShmUnmap(sqlite3_file* f, int deleteFlag) {
  // After this, even region 0 counts as new and is refused while the disk is full.
  Of(f)->mappedRegions = 0;
  return RealOf(f)->pMethods->xShmUnmap(RealOf(f), deleteFlag);
}
int Fetch(sqlite3_file* f, sqlite3_int64 offset, int amount, void** out) {
  return RealOf(f)->pMethods->xFetch(RealOf(f), offset, amount, out);
}
int Unfetch(sqlite3_file* f, sqlite3_int64 offset, void* page) {
  return RealOf(f)->pMethods->xUnfetch(RealOf(f), offset, page);
}

// The entries are positional and must follow the order of SQLite's struct; swapping two with the
// same signature, such as Lock and Unlock, would still compile. Version 3 announces the shared
// memory and fetch methods, which forward unchecked, so the real file must have them too.
const sqlite3_io_methods kMethods = {
    3,
    Close,
    Read,
    Write,
    Truncate,
    Sync,
    FileSize,
    Lock,
    Unlock,
    CheckReservedLock,
    FileControl,
    SectorSize,
    DeviceCharacteristics,
    ShmMap,
    ShmLock,
    ShmBarrier,
    ShmUnmap,
    Fetch,
    Unfetch,
};

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
  File* file = Of(f);
  // SQLite calls xClose even after a failed open if this pointer is set, so it stays null until
  // the real open has succeeded.
  file->base.pMethods = nullptr;
  file->mappedRegions = 0;
  // The real functions get their own file system object, not ours, since they may read their
  // private data from it.
  const int rc = real->xOpen(real, name, file->Real(), flags, outFlags);
  if (rc == SQLITE_OK) file->base.pMethods = &kMethods;
  return rc;
}
int Delete(sqlite3_vfs*, const char* name, int syncDir) {
  return real->xDelete(real, name, syncDir);
}
int Access(sqlite3_vfs*, const char* name, int flags, int* out) {
  return real->xAccess(real, name, flags, out);
}
int FullPathname(sqlite3_vfs*, const char* name, int size, char* out) {
  return real->xFullPathname(real, name, size, out);
}
void* DlOpen(sqlite3_vfs*, const char* name) {
  return real->xDlOpen(real, name);
}
void DlError(sqlite3_vfs*, int size, char* out) {
  real->xDlError(real, size, out);
}
void (*DlSym(sqlite3_vfs*, void* handle, const char* symbol))(void) {
  return real->xDlSym(real, handle, symbol);
}
void DlClose(sqlite3_vfs*, void* handle) {
  real->xDlClose(real, handle);
}
int Randomness(sqlite3_vfs*, int size, char* out) {
  return real->xRandomness(real, size, out);
}
int Sleep(sqlite3_vfs*, int micros) {
  return real->xSleep(real, micros);
}
int CurrentTime(sqlite3_vfs*, double* out) {
  return real->xCurrentTime(real, out);
}
int GetLastError(sqlite3_vfs*, int size, char* out) {
  // Reports the full disk as the system error without touching the message buffer.
  if (full) return ENOSPC;
  return real->xGetLastError(real, size, out);
}
int CurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out) {
  return real->xCurrentTimeInt64(real, out);
}

// Static, because SQLite keeps the pointer after registration.
sqlite3_vfs vfs;

void Install() {
  static const bool installed = [] {
    // Looked up before registering: afterwards the default would be this file system, and
    // forwarding would call itself without end.
    real = sqlite3_vfs_find(nullptr);
    if (!real) std::abort();
    std::memset(&vfs, 0, sizeof vfs);
    // Version 2 covers xCurrentTimeInt64; the system call hooks of version 3 are not provided.
    vfs.iVersion = 2;
    vfs.szOsFile = static_cast<int>(sizeof(File)) + real->szOsFile;
    vfs.mxPathname = real->mxPathname;
    vfs.zName = "full-disk";
    vfs.xOpen = Open;
    vfs.xDelete = Delete;
    vfs.xAccess = Access;
    vfs.xFullPathname = FullPathname;
    vfs.xDlOpen = DlOpen;
    vfs.xDlError = DlError;
    vfs.xDlSym = DlSym;
    vfs.xDlClose = DlClose;
    vfs.xRandomness = Randomness;
    vfs.xSleep = Sleep;
    vfs.xCurrentTime = CurrentTime;
    vfs.xGetLastError = GetLastError;
    vfs.xCurrentTimeInt64 = CurrentTimeInt64;
    return sqlite3_vfs_register(&vfs, 1) == SQLITE_OK;
  }();
  if (!installed) std::abort();
}

}  // namespace

FullDisk::FullDisk() {
  Install();
  full = false;
}
FullDisk::~FullDisk() {
  // The file system stays registered, so the flag must be cleared for databases used later in the
  // process.
  full = false;
}
void FullDisk::Fill() {
  // Also affects files that are already open, as the flag is read on each call.
  full = true;
}
void FullDisk::Free() {
  full = false;
}

}  // namespace engine::testing
