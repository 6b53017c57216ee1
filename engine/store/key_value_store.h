// Persistent key-value store: one typed value (32-bit int, float or text) per key, in SQLite.
//
// Contract:
// - Main thread only; nothing is locked. The store owns its database connection.
// - Every write is committed when it is made (autocommit), in WAL mode with synchronous=NORMAL:
//   a killed process loses nothing committed and a power cut never leaves a half-written value.
//   The browser build uses a rollback journal instead (no shared memory there) and keeps the
//   file in the page's storage, copied there after commits (SetCommitListener).
// - A Batch groups every write made through the store while it is open into one transaction,
//   committed when the outermost batch ends; a process that dies before that leaves none of them.
//   A batch is all or nothing: if it cannot get the write lock, or one of its writes or its
//   commit fails, none of its writes are kept (one error line) and the stored values stay as they
//   were. Batches must end before their store dies.
// - Other connections (processes) may share the file; a write, or the start of a batch, that
//   meets another's write lock waits once, up to the lock wait (a second), then fails as below.
// - Get of a missing key, or of a key stored with another type, returns the fallback. Set of
//   another type replaces the value and its type.
// - Keys and values are arbitrary byte strings (UTF-8 expected; quotes and NULs are kept).
// - Failures never throw: a failed write is logged as an error naming the key (never the value,
//   which may be a secret) and the store goes on. A key or text longer than SQLite can hold is
//   refused the same way; the old value stays.
#pragma once

#include <array>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class KeyValueStore {
 public:
  // Opens or creates the database file, creating its parent folders. Only a really bad file —
  // SQLite finds it damaged or not a database, its quick check fails, or it is another
  // program's database (its own tables, none of ours) — is renamed
  // "<file>.corrupt-<YYYYmmdd-HHMMSS>" together with its -wal/-shm/-journal side files, never
  // deleted, with an error line naming both paths, and a fresh store starts. A file another
  // connection has open is never moved, however it reads.
  // Any other failure (read-only file, folder or mount, full disk, I/O errors, a path SQLite
  // refuses, a lock held too long, a folder that cannot be made) leaves the file exactly as it
  // is: the store runs in memory, on a copy of the file's values when it can be read, and one
  // error line says why and that progress will not be saved. Such a store has an empty file().
  // Returns nullptr (logged) only when not even a store in memory can be made.
  static std::unique_ptr<KeyValueStore> Open(const std::filesystem::path& file);
  // A store that lives only as long as the object; for tests.
  static std::unique_ptr<KeyValueStore> OpenInMemory();

  ~KeyValueStore();
  KeyValueStore(const KeyValueStore&) = delete;
  KeyValueStore& operator=(const KeyValueStore&) = delete;

  bool HasKey(std::string_view key) const;
  int GetInt(std::string_view key, int fallback = 0) const;
  float GetFloat(std::string_view key, float fallback = 0.0f) const;
  std::string GetString(std::string_view key, std::string_view fallback = {}) const;

  void SetInt(std::string_view key, int value);
  void SetFloat(std::string_view key, float value);  // NaN and infinities are kept
  void SetString(std::string_view key, std::string_view value);
  void DeleteKey(std::string_view key);
  void DeleteAll();

  // How long a write or the start of a batch waits for another process's lock (default 1 s).
  void SetLockWait(std::chrono::milliseconds wait);

  // Called after every commit that reaches the database: each write made outside a batch and
  // each outermost batch that commits (not a failed write, a dropped batch or a read). The
  // browser build copies the database into the page's storage from here. Null: none.
  void SetCommitListener(std::function<void()> listener) { commit_listener_ = std::move(listener); }

  // Writes are already committed; this also moves them from the log into the database file with
  // a sync, so a power cut after it loses nothing either (call it when the app is paused).
  void Save();

  // Absolute path of the database file; empty for an in-memory store.
  const std::filesystem::path& file() const { return file_; }

  class Batch {
   public:
    explicit Batch(KeyValueStore& store);
    ~Batch();  // commits if Commit() was not called
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

    // Ends this batch. Only the end of the outermost batch commits; later calls do nothing.
    void Commit();

   private:
    KeyValueStore* store_;
  };

 private:
  // Cached for the store's life: no call compiles SQL.
  enum Statement { kGet, kUpsert, kDelete, kDeleteAll, kBegin, kCommit, kRollback, kCount };
  struct Attempt;
  struct Value;

  KeyValueStore(sqlite3* db, std::filesystem::path file);
  static Attempt Finish(sqlite3* checked, std::filesystem::path file);
  static std::unique_ptr<KeyValueStore> ReadOnlyCopy(const std::filesystem::path& path,
                                                     const std::string& reason);
  static std::unique_ptr<KeyValueStore> InMemoryInstead(const std::filesystem::path& path,
                                                        const std::string& reason);
  bool PrepareStatements();

  void Upsert(std::string_view key, const Value& value);
  void WriteFailed(std::string_view action, std::string_view key);
  void DropBatch();
  bool BatchDropped() const;
  void BeginBatch();
  void EndBatch();
  void Committed();  // a write outside a batch, or a batch, has just committed

  sqlite3* db_;
  std::filesystem::path file_;
  std::array<sqlite3_stmt*, kCount> statements_{};
  int batch_depth_ = 0;
  bool in_transaction_ = false;
  bool batch_dropped_ = false;  // the open batch failed: its writes are skipped until it ends
  std::function<void()> commit_listener_;
};

}  // namespace engine
