// Store write costs on a real file: one write, 15 writes one by one, 15 in one batch, and the
// same 15 upserts as one hand-written SQLite transaction (the floor a batch can reach).
// The file lives in $LONGSHOT_BENCH_DIR, else the system temp folder: point it at a disk, not
// a memory file system, for figures that mean anything.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/log.h"
#include "engine/store/key_value_store.h"

namespace {

namespace fs = std::filesystem;

// Measures integer writes and reads through the key-value store, then the same 15 upserts issued
// straight to SQLite. Each benchmark makes its own temporary folder, so it starts with a new
// database file, and the folder is deleted when the benchmark returns. The folder must be declared
// before the store or database that uses it: locals are destroyed in reverse order, so the store
// closes its file before the folder goes.
class BenchFolder {
 public:
  BenchFolder() {
    const char* base = std::getenv("LONGSHOT_BENCH_DIR");
    std::string pattern =
        ((base && *base) ? fs::path(base) : fs::temp_directory_path()) / "longshot-bench-XXXXXX";
    // mkdtemp replaces the X characters inside pattern itself, so the string holds the real folder
    // name only after it succeeds.
    if (mkdtemp(pattern.data())) path_ = pattern;
  }
  ~BenchFolder() {
    std::error_code ec;
    // The error_code overload reports failure without throwing, which matters in a destructor.
    if (!path_.empty()) fs::remove_all(path_, ec);
  }
  fs::path File() const { return path_ / "prefs.db"; }

 private:
  fs::path path_;
};

// A profile save's worth of keys.
const std::array<std::string, 15> kKeys = {
    "PlayerGold",
    "PlayerWinCount",
    "PlayerChooseGunID",
    "PlayerChooseSnipeMirrorID",
    "PlayerChooseBulletID",
    "BoosterCountWind",
    "BoosterCountZoom",
    "BoosterCountScore",
    "levelID",
    "LastOpenAppTime",
    "LastGetEnergyTime",
    "StarCount:GroupID0LevelID0",
    "StarCount:GroupID0LevelID1",
    "UnlockGun01",
    "AudionSetting_MusiceOff",
};

// Returns null after marking the benchmark as skipped; callers must return at once, before they
// use the pointer.
std::unique_ptr<engine::KeyValueStore> OpenStore(const BenchFolder& folder,
                                                 benchmark::State& state) {
  engine::log::SetConsoleEnabled(false);
  auto store = engine::KeyValueStore::Open(folder.File());
  if (!store) state.SkipWithError("cannot open the store");
  return store;
}

void BM_SetInt(benchmark::State& state) {
  BenchFolder folder;
  auto store = OpenStore(folder, state);
  if (!store) return;
  int value = 0;
  // The value changes each time, so no write repeats what is already stored.
  for (auto _ : state) store->SetInt("PlayerGold", ++value);
}
BENCHMARK(BM_SetInt);

void BM_GetInt(benchmark::State& state) {
  BenchFolder folder;
  auto store = OpenStore(folder, state);
  if (!store) return;
  // Stores the key first, so the loop times a lookup that finds a value.
  store->SetInt("PlayerGold", 5);
  for (auto _ : state) benchmark::DoNotOptimize(store->GetInt("PlayerGold"));
}
BENCHMARK(BM_GetInt);

void BM_Single15(benchmark::State& state) {
  BenchFolder folder;
  auto store = OpenStore(folder, state);
  if (!store) return;
  int value = 0;
  // One iteration is 15 separate writes, so its time compares directly with an iteration of the
  // batch and raw versions.
  for (auto _ : state) {
    ++value;
    for (const std::string& key : kKeys) store->SetInt(key, value);
  }
}
BENCHMARK(BM_Single15);

void BM_Batch15(benchmark::State& state) {
  BenchFolder folder;
  auto store = OpenStore(folder, state);
  if (!store) return;
  int value = 0;
  for (auto _ : state) {
    ++value;
    // The batch lives for one iteration, so whatever it does on closing is inside the measured
    // time.
    engine::KeyValueStore::Batch batch(*store);
    for (const std::string& key : kKeys) store->SetInt(key, value);
  }
}
BENCHMARK(BM_Batch15);

// The same schema, settings and upsert, prepared once, straight on SQLite.
void BM_RawTransaction15(benchmark::State& state) {
  BenchFolder folder;
  sqlite3* db = nullptr;
  // The plain CREATE TABLE relies on the database being new; it would fail if kv already existed.
  if (sqlite3_open(folder.File().c_str(), &db) != SQLITE_OK ||
      sqlite3_exec(db,
                   "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; "
                   "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) "
                   "WITHOUT ROWID",
                   nullptr, nullptr, nullptr) != SQLITE_OK) {
    state.SkipWithError("cannot set up the database");
    // SQLite can hand back a handle even when opening fails, so it is closed on this path too.
    sqlite3_close(db);
    return;
  }
  sqlite3_stmt* begin = nullptr;
  sqlite3_stmt* commit = nullptr;
  sqlite3_stmt* upsert = nullptr;
  // IMMEDIATE takes the write lock at the start instead of at the first upsert.
  sqlite3_prepare_v2(db, "BEGIN IMMEDIATE", -1, &begin, nullptr);
  sqlite3_prepare_v2(db, "COMMIT", -1, &commit, nullptr);
  sqlite3_prepare_v2(db,
                     "INSERT INTO kv(key, type, value) VALUES(?1, ?2, ?3) "
                     "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value",
                     -1, &upsert, nullptr);
  // The first iteration inserts 15 rows with value 1; the second finds the keys present and
  // updates them to 2, as do later ones with 3 and up.
  int value = 0;
  for (auto _ : state) {
    ++value;
    sqlite3_step(begin);
    // A prepared statement must be reset before it can run again, which is what lets one
    // preparation serve every iteration.
    sqlite3_reset(begin);
    for (const std::string& key : kKeys) {
      // SQLITE_STATIC makes SQLite use the key's bytes without copying them; kKeys lives for the
      // whole program, so they stay valid.
      sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
      sqlite3_bind_int(upsert, 2, 1);
      sqlite3_bind_int64(upsert, 3, value);
      if (sqlite3_step(upsert) != SQLITE_DONE) state.SkipWithError("upsert failed");
      // Must come before the next key is bound, since binding to a statement that has not been
      // reset fails.
      sqlite3_reset(upsert);
    }
    if (sqlite3_step(commit) != SQLITE_DONE) state.SkipWithError("commit failed");
    sqlite3_reset(commit);
  }
  // Statements are finalized before the close, because sqlite3_close refuses a connection that
  // still has any.
  sqlite3_finalize(begin);
  sqlite3_finalize(commit);
  sqlite3_finalize(upsert);
  sqlite3_close(db);
}
BENCHMARK(BM_RawTransaction15);

}  // namespace

BENCHMARK_MAIN();
