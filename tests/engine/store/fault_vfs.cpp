/*
 * Slips a layer between SQLite and the platform's default file system that forwards calls and
 * fails those picked by g_fault. The constructor copies the default, swaps in Open and registers
 * the copy as the new default. Open then gives each file the kMethods table, through which later
 * calls reach the real file object. The fault and both file systems are globals shared by all
 * connections.
 */
#include "fault_vfs.h"

#include <sqlite3.h>

#include <cstddef>

namespace engine::testing {
namespace {

Fault g_fault;
sqlite3_vfs* g_real = nullptr;
// SQLite keeps a pointer to a registered file system, not a copy, so this needs static storage.
sqlite3_vfs g_vfs;

// Our header, followed in the same allocation by the real file object.
struct FaultFile {
  // Must stay the first member: SQLite passes a sqlite3_file pointer, which is cast back to
  // FaultFile.
  sqlite3_file base;
  sqlite3_file* real;
  // Limits the open and read faults to the database itself; logs, journals and temporary files
  // work normally.
  bool main_db;
};

sqlite3_file* Real(sqlite3_file* file) { return reinterpret_cast<FaultFile*>(file)->real; }
bool MainDb(sqlite3_file* file) { return reinterpret_cast<FaultFile*>(file)->main_db; }

int Close(sqlite3_file* f) { return Real(f)->pMethods->xClose(Real(f)); }
int Read(sqlite3_file* f, void* out, int n, sqlite3_int64 at) {
  if (g_fault == Fault::kReadError && MainDb(f)) return SQLITE_IOERR_READ;
  return Real(f)->pMethods->xRead(Real(f), out, n, at);
}
int Write(sqlite3_file* f, const void* in, int n, sqlite3_int64 at) {
  return Real(f)->pMethods->xWrite(Real(f), in, n, at);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) { return Real(f)->pMethods->xTruncate(Real(f), size); }
int Sync(sqlite3_file* f, int flags) { return Real(f)->pMethods->xSync(Real(f), flags); }
int FileSize(sqlite3_file* f, sqlite3_int64* size) { return Real(f)->pMethods->xFileSize(Real(f), size); }
int Lock(sqlite3_file* f, int level) { return Real(f)->pMethods->xLock(Real(f), level); }
int Unlock(sqlite3_file* f, int level) { return Real(f)->pMethods->xUnlock(Real(f), level); }
int CheckReservedLock(sqlite3_file* f, int* out) {
  return Real(f)->pMethods->xCheckReservedLock(Real(f), out);
}
int FileControl(sqlite3_file* f, int op, void* arg) {
  return Real(f)->pMethods->xFileControl(Real(f), op, arg);
}
int SectorSize(sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); }
int DeviceCharacteristics(sqlite3_file* f) {
  return Real(f)->pMethods->xDeviceCharacteristics(Real(f));
}
int ShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
  // Returning before the real call means that no shared memory is created or grown.
  if (g_fault == Fault::kSharedMemoryFull) return SQLITE_IOERR_SHMSIZE;
  return Real(f)->pMethods->xShmMap(Real(f), region, size, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
  return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags);
}
void ShmBarrier(sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); }
int ShmUnmap(sqlite3_file* f, int remove) { return Real(f)->pMethods->xShmUnmap(Real(f), remove); }

// Version 2: no memory-mapped reads, so that every read goes through Read above.
const sqlite3_io_methods kMethods = {
    2,        Close,        Read,    Write,      Truncate,    Sync,
    FileSize, Lock,         Unlock,  CheckReservedLock,       FileControl,
    SectorSize, DeviceCharacteristics, ShmMap, ShmLock, ShmBarrier, ShmUnmap,
    nullptr,  nullptr,
};

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* out_flags) {
  auto* ours = reinterpret_cast<FaultFile*>(file);
  // SQLite calls xClose after a failed open if pMethods is set, so it must be null before the
  // early return below.
  ours->base.pMethods = nullptr;
  // On a 64-bit build the header is 8 + 8 + 1 bytes padded to 24, so the real object starts at
  // byte 24, still aligned for pointers.
  ours->real = reinterpret_cast<sqlite3_file*>(reinterpret_cast<char*>(file) + sizeof(FaultFile));
  ours->main_db = (flags & SQLITE_OPEN_MAIN_DB) != 0;
  if (ours->main_db && g_fault == Fault::kCannotOpen) return SQLITE_CANTOPEN;
  if (ours->main_db && g_fault == Fault::kReadOnlyMount) {
    // For example 0x106 (read-write, create, main database) becomes 0x101 (read-only, main
    // database).
    flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
  }
  int rc = g_real->xOpen(g_real, name, ours->real, flags, out_flags);
  // Follows the real object's pMethods, not rc: a failed open that set them still needs its Close.
  if (ours->real->pMethods) ours->base.pMethods = &kMethods;
  return rc;
}

}  // namespace

FaultVfs::FaultVfs(Fault fault) {
  g_fault = fault;
  // Must come before the registration below, or it would find g_vfs and forward to itself.
  g_real = sqlite3_vfs_find(nullptr);
  g_vfs = *g_real;
  g_vfs.zName = "longshot-fault";
  // SQLite allocates this many bytes per file, so it must cover the header and the real object
  // behind it.
  g_vfs.szOsFile = static_cast<int>(sizeof(FaultFile)) + g_real->szOsFile;
  g_vfs.xOpen = Open;
  sqlite3_vfs_register(&g_vfs, 1);
}

FaultVfs::~FaultVfs() {
  sqlite3_vfs_unregister(&g_vfs);
  // Registering a file system that is already known is allowed; the 1 makes it the default again.
  sqlite3_vfs_register(g_real, 1);
}

}  // namespace engine::testing
