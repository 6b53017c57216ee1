#include "engine/store/key_value_store.h"

#include <fmt/format.h>

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <ctime>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// The type column says which getter may read a value, so an int never reads as a float. A float
// NaN is stored as NULL (SQLite cannot hold a NaN double) and reads back as NaN.
enum ValueType : int { kInt = 1, kFloat = 2, kText = 3 };

constexpr int kBusyTimeoutMs = 1000;
constexpr int kJournalRetryMs = 5;
#if defined(__EMSCRIPTEN__)
// The browser's file system has no shared memory for WAL's index, and the page is the only
// connection; the page's storage (IndexedDB) is written from the committed file as a whole.
constexpr const char* kJournalModeSql = "PRAGMA journal_mode=DELETE";
constexpr const char* kJournalMode = "delete";
#else
constexpr const char* kJournalModeSql = "PRAGMA journal_mode=WAL";
constexpr const char* kJournalMode = "wal";
#endif

// IF NOT EXISTS: another process starting on the same new folder may have just made it.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) "
    "WITHOUT ROWID";

constexpr std::array kStatementSql = {
    "SELECT type, value FROM kv WHERE key = ?1",
    "INSERT INTO kv(key, type, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value",
    "DELETE FROM kv WHERE key = ?1",
    "DELETE FROM kv",
    // Immediate: take the write lock up front so that no write of the batch can meet a busy file.
    "BEGIN IMMEDIATE",
    "COMMIT",
    "ROLLBACK",
};

// Runs one statement to the end; collects column 0 of each row when asked. Open-time use only.
int Exec(sqlite3* db, const char* sql, std::vector<std::string>* rows = nullptr) {
  sqlite3_stmt* statement = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
  if (rc != SQLITE_OK) return rc;
  while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
    if (rows) {
      const unsigned char* text = sqlite3_column_text(statement, 0);
      rows->emplace_back(text ? reinterpret_cast<const char*>(text) : "");
    }
  }
  sqlite3_finalize(statement);
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// Resets a cached statement when the call using it ends, whatever the path out.
class StatementUse {
 public:
  explicit StatementUse(sqlite3_stmt* statement) : statement_(statement) {}
  ~StatementUse() {
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
  }
  StatementUse(const StatementUse&) = delete;
  StatementUse& operator=(const StatementUse&) = delete;

 private:
  sqlite3_stmt* statement_;
};

// Explicit 64-bit length: texts may hold NULs, and a length beyond SQLite's limit is refused
// (SQLITE_TOOBIG) before anything is read. SQLITE_STATIC is safe, the binding is cleared on reset.
int BindText(sqlite3_stmt* statement, int index, std::string_view text) {
  return sqlite3_bind_text64(statement, index, text.empty() ? "" : text.data(),
                             static_cast<sqlite3_uint64>(text.size()), SQLITE_STATIC, SQLITE_UTF8);
}

// A key as an error line shows it: quoted, and cut short when it is too long to be useful.
std::string KeyForLog(std::string_view key) {
  constexpr std::size_t kShown = 80;
  // fmt rather than operator+: GCC 12 reports a false -Wrestrict on the concatenation at -O3.
  if (key.size() <= kShown) return fmt::format("\"{}\"", key);
  return fmt::format("\"{}...\" ({} bytes)", key.substr(0, kShown), key.size());
}

std::string TimeStamp() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

constexpr std::array<const char*, 3> kSideSuffixes = {"-wal", "-shm", "-journal"};

fs::path WithSuffix(const fs::path& file, std::string_view suffix) {
  return fs::path(file.string() + std::string(suffix));
}

bool AnyExists(const fs::path& base) {
  std::error_code ec;
  if (fs::exists(base, ec)) return true;
  for (const char* suffix : kSideSuffixes) {
    if (fs::exists(WithSuffix(base, suffix), ec)) return true;
  }
  return false;
}

// Renames the file and its side files aside. An existing aside name is never reused (a rename
// would replace it): a second corruption within the same second gets "-1", "-2", ...
std::optional<fs::path> MoveAside(const fs::path& file, std::string& error) {
  const std::string base = file.string() + ".corrupt-" + TimeStamp();
  fs::path aside = base;
  for (int n = 1; AnyExists(aside); ++n) aside = base + "-" + std::to_string(n);

  std::error_code ec;
  fs::rename(file, aside, ec);
  if (ec) {
    error = "it could not be moved aside to " + aside.string() + ": " + ec.message();
    return std::nullopt;
  }
  for (const char* suffix : kSideSuffixes) {
    fs::path side = WithSuffix(file, suffix);
    if (!fs::exists(side, ec)) continue;
    // A log left beside a fresh file would be replayed into it, so failing here stops the open.
    fs::rename(side, WithSuffix(aside, suffix), ec);
    if (ec) {
      error = side.string() + " could not be moved aside to " + WithSuffix(aside, suffix).string() +
              ": " + ec.message();
      return std::nullopt;
    }
  }
  return aside;
}

// Why an open did not give a working store. Only Corrupt and Foreign ever move a file aside.
enum class Outcome {
  Ok,
  Corrupt,   // SQLite says the file is damaged or not a database, or its check fails
  Foreign,   // a sound database of another program: tables, none of them ours
  Busy,      // another connection holds a lock longer than we wait
  Unusable,  // anything else: read-only, full disk, I/O, a path SQLite refuses
};

Outcome Classify(int code) {
  switch (code & 0xff) {
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB: return Outcome::Corrupt;
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return Outcome::Busy;
    default: return Outcome::Unusable;
  }
}

struct CloseConnection {
  void operator()(sqlite3* db) const { sqlite3_close(db); }
};
using Connection = std::unique_ptr<sqlite3, CloseConnection>;

// A connection whose file has been checked, reading only: nothing is written before this passes,
// so a file that turns out bad is moved aside byte for byte, its log too.
struct Checked {
  Outcome outcome = Outcome::Ok;
  Connection db;
  std::string reason;
  bool read_only = false;
  bool has_table = false;  // our table is there (else a fresh, empty database)
};

std::string Reason(sqlite3* db, int code) {
  std::string text = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
  return text + " (SQLite code " + std::to_string(code) + ")";
}

// The table names of the database, ours and others', without SQLite's own.
int UserTables(sqlite3* db, std::vector<std::string>& names) {
  return Exec(db,
              "SELECT name FROM sqlite_schema WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' "
              "ESCAPE '\\'",
              &names);
}

Checked OpenChecked(const std::string& name, int flags, bool existed) {
  Checked c;
  sqlite3* raw = nullptr;
  int rc = sqlite3_open_v2(name.c_str(), &raw, flags, nullptr);
  c.db.reset(raw);
  auto fail = [&](int code, std::string reason) {
    c.outcome = Classify(code);
    // Only a file that was there before can be corrupt; a new one that fails is a plain failure.
    if (c.outcome == Outcome::Corrupt && !existed) c.outcome = Outcome::Unusable;
    c.reason = std::move(reason);
    return std::move(c);
  };
  if (rc != SQLITE_OK) return fail(rc, Reason(raw, rc));
  sqlite3_extended_result_codes(raw, 1);
  sqlite3_busy_timeout(raw, kBusyTimeoutMs);
  sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  c.read_only = sqlite3_db_readonly(raw, "main") == 1;

  std::vector<std::string> rows;
  if ((rc = Exec(raw, "PRAGMA quick_check", &rows)) != SQLITE_OK) return fail(rc, Reason(raw, rc));
  if (rows.size() != 1 || rows.front() != "ok") {
    return fail(SQLITE_CORRUPT, "check failed: " + (rows.empty() ? std::string() : rows.front()));
  }
  std::vector<std::string> tables;
  if ((rc = UserTables(raw, tables)) != SQLITE_OK) return fail(rc, Reason(raw, rc));
  c.has_table = std::find(tables.begin(), tables.end(), "kv") != tables.end();
  if (!c.has_table && !tables.empty()) {
    c.outcome = Outcome::Foreign;
    c.reason = "it holds tables of another program (" + tables.front() + "), none of ours";
    return c;
  }
  if (c.has_table) {
    // table_info rows, column 1 = name, 5 = primary-key position.
    sqlite3_stmt* info = nullptr;
    if ((rc = sqlite3_prepare_v2(raw, "PRAGMA table_info(kv)", -1, &info, nullptr)) != SQLITE_OK)
      return fail(rc, Reason(raw, rc));
    std::vector<std::pair<std::string, int>> columns;
    while ((rc = sqlite3_step(info)) == SQLITE_ROW) {
      const unsigned char* column = sqlite3_column_text(info, 1);
      columns.emplace_back(column ? reinterpret_cast<const char*>(column) : "",
                           sqlite3_column_int(info, 5));
    }
    sqlite3_finalize(info);
    if (rc != SQLITE_DONE) return fail(rc, Reason(raw, rc));
    if (columns != std::vector<std::pair<std::string, int>>{{"key", 1}, {"type", 0}, {"value", 0}}) {
      c.outcome = Outcome::Foreign;
      c.reason = "its table kv has another schema";
      return c;
    }
  }
  return c;
}

// Whether another connection (another process, or another store in this one) has the file open:
// a WAL connection keeps a shared lock on it for as long as it is open, so the file cannot be
// locked exclusively. Such a file is never moved aside, however it reads to us.
bool OpenElsewhere(const fs::path& path) {
  sqlite3* raw = nullptr;
  int rc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr);
  Connection db(raw);
  sqlite3_file* file = nullptr;
  if (rc != SQLITE_OK ||
      sqlite3_file_control(raw, "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK || !file ||
      !file->pMethods) {
    return false;
  }
  if (file->pMethods->xLock(file, SQLITE_LOCK_SHARED) != SQLITE_OK) return true;
  const bool alone = file->pMethods->xLock(file, SQLITE_LOCK_EXCLUSIVE) == SQLITE_OK;
  file->pMethods->xUnlock(file, SQLITE_LOCK_NONE);
  return !alone;
}

// "file:" URI of an absolute path, for the read-only fallbacks.
std::string FileUri(const fs::path& path, const char* query) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string uri = "file:";
  for (unsigned char ch : path.string()) {
    if (std::isalnum(ch) || ch == '/' || ch == '-' || ch == '_' || ch == '.' || ch == '~') {
      uri += static_cast<char>(ch);
    } else {
      uri += '%';
      uri += kHex[ch >> 4];
      uri += kHex[ch & 15];
    }
  }
  return uri + query;
}

}  // namespace

struct KeyValueStore::Value {
  int type;
  std::int64_t integer = 0;
  double real = 0.0;
  std::string_view text;
};

struct KeyValueStore::Attempt {
  Outcome outcome;
  std::unique_ptr<KeyValueStore> store;
  std::string reason;
};

KeyValueStore::KeyValueStore(sqlite3* db, fs::path file) : db_(db), file_(std::move(file)) {}

KeyValueStore::~KeyValueStore() {
  if (batch_depth_ > 0) {
    log::Error("Store: closed with {0} batch(es) still open; committing them", batch_depth_);
    batch_depth_ = 1;
    EndBatch();
  }
  for (sqlite3_stmt* statement : statements_) sqlite3_finalize(statement);
  sqlite3_close(db_);
}

bool KeyValueStore::PrepareStatements() {
  static_assert(kStatementSql.size() == kCount);
  for (int i = 0; i < kCount; ++i) {
    if (sqlite3_prepare_v3(db_, kStatementSql[static_cast<std::size_t>(i)], -1,
                           SQLITE_PREPARE_PERSISTENT, &statements_[static_cast<std::size_t>(i)],
                           nullptr) != SQLITE_OK) {
      return false;
    }
  }
  return true;
}

// Makes a checked, writable connection a store: log mode, our table (another process starting
// at the same moment may have made it already), cached statements.
KeyValueStore::Attempt KeyValueStore::Finish(sqlite3* checked, fs::path file) {
  // From here the store owns the connection and closes it on every failure path.
  auto store = std::unique_ptr<KeyValueStore>(new KeyValueStore(checked, std::move(file)));
  sqlite3* db = store->db_;
  auto fail = [&](int code) { return Attempt{Classify(code), nullptr, Reason(db, code)}; };
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  // Switching to WAL needs the file to itself and does not wait for it by itself: a process
  // starting at the same moment may be reading it. Wait as long as for any other lock.
  std::vector<std::string> rows;
  int rc;
  for (int waited = 0;; waited += kJournalRetryMs) {
    rows.clear();
    rc = Exec(db, kJournalModeSql, &rows);
    if ((rc & 0xff) != SQLITE_BUSY || waited >= kBusyTimeoutMs) break;
    sqlite3_sleep(kJournalRetryMs);
  }
  if (rc != SQLITE_OK) return fail(rc);
  if (!store->file_.empty() && (rows.empty() || rows.front() != kJournalMode)) {
    log::Warning("Store: {0} could not use {1} journal mode (journal mode {2})", store->file_.string(),
                 kJournalMode, rows.empty() ? std::string("unknown") : rows.front());
  }
  if ((rc = Exec(db, "PRAGMA synchronous=NORMAL")) != SQLITE_OK) return fail(rc);
  if ((rc = Exec(db, kCreateTable)) != SQLITE_OK) return fail(rc);
  if (!store->PrepareStatements()) return fail(sqlite3_errcode(db));
  return Attempt{Outcome::Ok, std::move(store), {}};
}

std::unique_ptr<KeyValueStore> KeyValueStore::Open(const fs::path& file) {
  std::error_code ec;
  // Absolute, so that a name can never read as ":memory:" or a "file:" URI.
  fs::path path = fs::absolute(file, ec);
  if (ec) path = file;
  if (path.has_parent_path()) {
    fs::create_directories(path.parent_path(), ec);
    if (ec) {
      return InMemoryInstead(path, "its folder " + path.parent_path().string() +
                                       " cannot be made: " + ec.message());
    }
  }
  const bool existed = fs::is_regular_file(path, ec);

  Checked checked = OpenChecked(path.string(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, existed);
  if (checked.outcome == Outcome::Ok && checked.read_only) {
    checked.outcome = Outcome::Unusable;
    checked.reason = "the file or its folder is read-only";
  }
  if (checked.outcome == Outcome::Ok) {
    Attempt attempt = Finish(checked.db.release(), path);
    if (attempt.outcome == Outcome::Ok) return std::move(attempt.store);
    checked.outcome = attempt.outcome;
    checked.reason = attempt.reason;
  }
  checked.db.reset();
  if ((checked.outcome == Outcome::Corrupt || checked.outcome == Outcome::Foreign) &&
      OpenElsewhere(path)) {
    checked.outcome = Outcome::Busy;
    checked.reason += "; but another connection has it open, so it stays where it is";
  }
  if (checked.outcome != Outcome::Corrupt && checked.outcome != Outcome::Foreign) {
    return ReadOnlyCopy(path, checked.reason);
  }

  std::string move_error;
  std::optional<fs::path> aside = MoveAside(path, move_error);
  if (!aside) return InMemoryInstead(path, checked.reason + ", and " + move_error);
  log::Error("Store: {0} {1} ({2}); moved it aside to {3} and started a fresh store",
             path.string(),
             checked.outcome == Outcome::Foreign ? "is not a store of this game" : "is corrupt",
             checked.reason, aside->string());

  Checked fresh = OpenChecked(path.string(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, false);
  if (fresh.outcome == Outcome::Ok && !fresh.read_only) {
    Attempt attempt = Finish(fresh.db.release(), path);
    if (attempt.outcome == Outcome::Ok) return std::move(attempt.store);
    fresh.reason = attempt.reason;
  }
  return InMemoryInstead(path, "a fresh file cannot be made: " + fresh.reason);
}

// The file cannot be written: its values are copied into memory if it can be read at all (first
// honouring other processes' locks, then, for a folder where not even the lock index can be made,
// as a file nobody changes), and the session runs on the copy. The file is never touched.
std::unique_ptr<KeyValueStore> KeyValueStore::ReadOnlyCopy(const fs::path& path,
                                                            const std::string& reason) {
  std::error_code ec;
  const auto log_size = fs::file_size(WithSuffix(path, "-wal"), ec);
  const bool has_log = !ec && log_size > 0;
  for (const char* query : {"?mode=ro", "?immutable=1"}) {
    // An immutable read ignores the log, so it would show older values than were saved.
    if (has_log && std::string_view(query) == "?immutable=1") break;
    Checked source = OpenChecked(FileUri(path, query), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, true);
    if (source.outcome != Outcome::Ok || !source.has_table) continue;
    sqlite3* memory = nullptr;
    if (sqlite3_open_v2(":memory:", &memory, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
      sqlite3_close(memory);
      break;
    }
    sqlite3_backup* copy = sqlite3_backup_init(memory, "main", source.db.get(), "main");
    const bool copied = copy && sqlite3_backup_step(copy, -1) == SQLITE_DONE;
    if (sqlite3_backup_finish(copy) != SQLITE_OK || !copied) {
      sqlite3_close(memory);
      continue;
    }
    Attempt attempt = Finish(memory, {});
    if (attempt.outcome != Outcome::Ok) continue;
    log::Error(
        "Store: {0} cannot be written ({1}); playing on with its saved values, but progress will "
        "not be saved this session",
        path.string(), reason);
    return std::move(attempt.store);
  }
  return InMemoryInstead(path, reason);
}

std::unique_ptr<KeyValueStore> KeyValueStore::InMemoryInstead(const fs::path& path,
                                                               const std::string& reason) {
  log::Error(
      "Store: cannot use {0} ({1}); playing on with an empty store in memory, progress will not be "
      "saved this session",
      path.string(), reason);
  return OpenInMemory();
}

std::unique_ptr<KeyValueStore> KeyValueStore::OpenInMemory() {
  sqlite3* memory = nullptr;
  if (sqlite3_open_v2(":memory:", &memory, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    log::Error("Store: cannot open an in-memory store: {0}", Reason(memory, SQLITE_NOMEM));
    sqlite3_close(memory);
    return nullptr;
  }
  Attempt attempt = Finish(memory, {});
  if (attempt.outcome != Outcome::Ok) {
    log::Error("Store: cannot open an in-memory store: {0}", attempt.reason);
    return nullptr;
  }
  return std::move(attempt.store);
}

// --- Reads -------------------------------------------------------------------------------------

namespace {

// One lookup on the cached select; the row stays readable while this lives.
class Row {
 public:
  Row(sqlite3* db, sqlite3_stmt* statement, std::string_view key)
      : statement_(statement), use_(statement) {
    int rc = BindText(statement, 1, key);
    if (rc == SQLITE_OK) rc = sqlite3_step(statement);
    found_ = rc == SQLITE_ROW;
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
      log::Error("Store: could not read key {0}: {1}", KeyForLog(key), sqlite3_errmsg(db));
    }
  }
  bool Holds(int type) const { return found_ && sqlite3_column_int(statement_, 0) == type; }
  bool found() const { return found_; }
  int value_type() const { return sqlite3_column_type(statement_, 1); }
  sqlite3_stmt* statement() const { return statement_; }

 private:
  sqlite3_stmt* statement_;
  StatementUse use_;
  bool found_ = false;
};

}  // namespace

bool KeyValueStore::HasKey(std::string_view key) const {
  return Row(db_, statements_[kGet], key).found();
}

int KeyValueStore::GetInt(std::string_view key, int fallback) const {
  Row row(db_, statements_[kGet], key);
  if (!row.Holds(kInt) || row.value_type() != SQLITE_INTEGER) return fallback;
  std::int64_t value = sqlite3_column_int64(row.statement(), 1);
  // Only an outside edit can leave a wider integer; it is not ours to truncate.
  if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
    return fallback;
  }
  return static_cast<int>(value);
}

float KeyValueStore::GetFloat(std::string_view key, float fallback) const {
  Row row(db_, statements_[kGet], key);
  if (!row.Holds(kFloat)) return fallback;
  switch (row.value_type()) {
    case SQLITE_NULL: return std::numeric_limits<float>::quiet_NaN();
    case SQLITE_FLOAT:
    case SQLITE_INTEGER: return static_cast<float>(sqlite3_column_double(row.statement(), 1));
    default: return fallback;
  }
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view fallback) const {
  Row row(db_, statements_[kGet], key);
  if (!row.Holds(kText) || row.value_type() != SQLITE_TEXT) return std::string(fallback);
  const unsigned char* text = sqlite3_column_text(row.statement(), 1);
  int size = sqlite3_column_bytes(row.statement(), 1);
  return text ? std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(size))
              : std::string();
}

// --- Writes ------------------------------------------------------------------------------------

void KeyValueStore::SetInt(std::string_view key, int value) { Upsert(key, Value{kInt, value}); }

void KeyValueStore::SetFloat(std::string_view key, float value) {
  Upsert(key, Value{kFloat, 0, static_cast<double>(value)});
}

void KeyValueStore::SetString(std::string_view key, std::string_view value) {
  Upsert(key, Value{kText, 0, 0.0, value});
}

void KeyValueStore::Upsert(std::string_view key, const Value& value) {
  if (BatchDropped()) return;
  sqlite3_stmt* statement = statements_[kUpsert];
  StatementUse use(statement);
  int rc = BindText(statement, 1, key);
  if (rc == SQLITE_OK) rc = sqlite3_bind_int(statement, 2, value.type);
  if (rc == SQLITE_OK) {
    switch (value.type) {
      case kInt: rc = sqlite3_bind_int64(statement, 3, value.integer); break;
      case kFloat:
        rc = std::isnan(value.real) ? sqlite3_bind_null(statement, 3)
                                    : sqlite3_bind_double(statement, 3, value.real);
        break;
      default: rc = BindText(statement, 3, value.text); break;
    }
  }
  if (rc == SQLITE_OK) rc = sqlite3_step(statement);
  if (rc != SQLITE_DONE) WriteFailed("write", key);
  else Committed();
}

void KeyValueStore::DeleteKey(std::string_view key) {
  if (BatchDropped()) return;
  sqlite3_stmt* statement = statements_[kDelete];
  StatementUse use(statement);
  int rc = BindText(statement, 1, key);
  if (rc == SQLITE_OK) rc = sqlite3_step(statement);
  if (rc != SQLITE_DONE) WriteFailed("delete", key);
  else Committed();
}

void KeyValueStore::DeleteAll() {
  if (BatchDropped()) return;
  sqlite3_stmt* statement = statements_[kDeleteAll];
  StatementUse use(statement);
  if (sqlite3_step(statement) != SQLITE_DONE) WriteFailed("delete all keys", {});
  else Committed();
}

void KeyValueStore::Committed() {
  if (batch_depth_ == 0 && commit_listener_) commit_listener_();
}

// Called before the statement is reset, while the error message is still the statement's. In a
// batch the failure drops the whole batch: its earlier writes are rolled back and its later ones
// skipped, so that the stored values stay as they were before it.
void KeyValueStore::WriteFailed(std::string_view action, std::string_view key) {
  const std::string what =
      key.data() ? std::string(action) + " key " + KeyForLog(key) : std::string(action);
  if (batch_depth_ == 0) {
    log::Error("Store: could not {0}: {1}", what, sqlite3_errmsg(db_));
    return;
  }
  log::Error("Store: could not {0}: {1}; the whole batch is dropped", what, sqlite3_errmsg(db_));
  DropBatch();
}

void KeyValueStore::DropBatch() {
  batch_dropped_ = true;
  in_transaction_ = false;
  if (!sqlite3_get_autocommit(db_)) {
    sqlite3_stmt* statement = statements_[kRollback];
    StatementUse use(statement);
    sqlite3_step(statement);
  }
}

bool KeyValueStore::BatchDropped() const { return batch_depth_ > 0 && batch_dropped_; }

void KeyValueStore::SetLockWait(std::chrono::milliseconds wait) {
  sqlite3_busy_timeout(db_, static_cast<int>(wait.count()));
}

void KeyValueStore::Save() {
  if (file_.empty() || in_transaction_) return;
  int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
  if (rc != SQLITE_OK)
    log::Warning("Store: checkpoint of {0} failed: {1}", file_.string(), sqlite3_errmsg(db_));
}

// --- Batches -----------------------------------------------------------------------------------

// Takes the write lock for the whole batch, waiting once (the lock wait) for another process to
// let go of it; past that the batch fails whole, and none of its writes wait again.
void KeyValueStore::BeginBatch() {
  if (batch_depth_++ > 0) return;
  batch_dropped_ = false;
  sqlite3_stmt* statement = statements_[kBegin];
  StatementUse use(statement);
  in_transaction_ = sqlite3_step(statement) == SQLITE_DONE;
  if (!in_transaction_) {
    log::Error("Store: could not start a batch: {0}; none of its writes are saved",
               sqlite3_errmsg(db_));
    DropBatch();
  }
}

void KeyValueStore::EndBatch() {
  if (batch_depth_ == 0 || --batch_depth_ > 0) return;
  if (batch_dropped_ || !in_transaction_) {
    batch_dropped_ = false;
    return;
  }
  in_transaction_ = false;
  {
    sqlite3_stmt* statement = statements_[kCommit];
    StatementUse use(statement);
    if (sqlite3_step(statement) == SQLITE_DONE) {
      Committed();
      return;
    }
    log::Error("Store: could not commit a batch: {0}; none of its writes are saved",
               sqlite3_errmsg(db_));
  }
  DropBatch();
  batch_dropped_ = false;
}

KeyValueStore::Batch::Batch(KeyValueStore& store) : store_(&store) { store_->BeginBatch(); }

KeyValueStore::Batch::~Batch() { Commit(); }

void KeyValueStore::Batch::Commit() {
  if (!store_) return;
  store_->EndBatch();
  store_ = nullptr;
}

}  // namespace engine
