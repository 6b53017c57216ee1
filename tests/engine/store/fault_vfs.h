// A SQLite file system that wraps the real one and injects one kind of failure, for tests of what
// the store does when the disk, the folder or the file lets it down.
//
// While a FaultVfs lives it is SQLite's default file system, so every connection opened in the
// process meets the fault; the destructor puts the real one back. One at a time, main thread only.
#pragma once

namespace engine::testing {

enum class Fault {
  kSharedMemoryFull,  // creating the shared-memory index fails: SQLITE_IOERR_SHMSIZE (disk full)
  kReadError,         // every read of the database file fails: SQLITE_IOERR_READ
  kReadOnlyMount,     // the database file opens, but only for reading
  kCannotOpen,        // the database file cannot be opened at all: SQLITE_CANTOPEN
};

class FaultVfs {
 public:
  explicit FaultVfs(Fault fault);
  ~FaultVfs();
  FaultVfs(const FaultVfs&) = delete;
  FaultVfs& operator=(const FaultVfs&) = delete;
};

}  // namespace engine::testing
