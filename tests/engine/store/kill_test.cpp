// A writing process killed with SIGKILL at random moments, many times over one file: after each
// kill the store opens without moving anything aside, the file passes SQLite's integrity check,
// every write the writer saw committed is there and no batch is half applied.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>

#include "engine/core/log.h"
#include "engine/store/key_value_store.h"
#include "store_test_support.h"

namespace engine {
namespace {

using testing::AsideFiles;
using testing::TempFolderTest;

constexpr int kBatchKeys = 12;

std::string BatchKey(int i) { return "batch/" + std::to_string(i); }
std::size_t TextSize(int batch) { return 1 + static_cast<std::size_t>(batch) * 37 % 9000; }

// What the writer says it has committed: a kind byte and a number, one pipe write each (atomic).
struct Report {
  char kind;  // 'c' a single write, 'b' a batch
  std::int32_t value;
};

[[noreturn]] void Write(const std::filesystem::path& file, int report_fd) {
  auto store = KeyValueStore::Open(file);
  if (!store) _exit(2);
  int counter = store->GetInt("counter");
  int batch = store->GetInt(BatchKey(0));
  auto report = [&](char kind, int value) {
    char bytes[sizeof(Report)] = {kind};
    std::memcpy(bytes + 1, &value, sizeof value);
    if (write(report_fd, bytes, 1 + sizeof value) <= 0) _exit(3);
  };
  for (;;) {
    store->SetInt("counter", ++counter);
    report('c', counter);
    {
      KeyValueStore::Batch together(*store);
      ++batch;
      for (int i = 0; i < kBatchKeys; ++i) store->SetInt(BatchKey(i), batch);
      store->SetString("batch/text", std::string(TextSize(batch), 'x'));  // spills onto more pages
      if (batch % 5 == 0) store->DeleteKey("batch/extra");
      else store->SetFloat("batch/extra", static_cast<float>(batch));
    }
    report('b', batch);
  }
}

std::string IntegrityCheck(const std::filesystem::path& file) {
  sqlite3* db = nullptr;
  std::string result = "cannot open";
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &statement, nullptr);
    result = sqlite3_step(statement) == SQLITE_ROW
                 ? reinterpret_cast<const char*>(sqlite3_column_text(statement, 0))
                 : sqlite3_errmsg(db);
    sqlite3_finalize(statement);
  }
  sqlite3_close(db);
  return result;
}

class StoreKill : public TempFolderTest {};

TEST_F(StoreKill, KilledWritersNeverLoseCommittedWritesOrTearABatch) {
  constexpr int kKills = 40;
  std::mt19937 random(20261224);
  const auto file = Path("prefs.db");
  int committed_counter = 0;
  int committed_batch = 0;
  for (int kill_number = 0; kill_number < kKills; ++kill_number) {
    SCOPED_TRACE("kill " + std::to_string(kill_number));
    int reports[2];
    ASSERT_EQ(pipe(reports), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(reports[0]);
      Write(file, reports[1]);
    }
    close(reports[1]);

    // Kill after a random number of reports: the writer runs on meanwhile, so the kill lands
    // anywhere in a write, a batch or a commit.
    auto read_report = [&](Report& out) {
      char bytes[1 + sizeof(std::int32_t)];
      std::size_t got = 0;
      while (got < sizeof bytes) {
        ssize_t n = read(reports[0], bytes + got, sizeof bytes - got);
        if (n <= 0) return false;
        got += static_cast<std::size_t>(n);
      }
      out.kind = bytes[0];
      std::memcpy(&out.value, bytes + 1, sizeof out.value);
      return true;
    };
    auto note = [&](const Report& r) {
      if (r.kind == 'c') committed_counter = r.value;
      if (r.kind == 'b') committed_batch = r.value;
    };
    const int reports_before_kill = std::uniform_int_distribution<int>(1, 120)(random);
    Report r{};
    for (int i = 0; i < reports_before_kill && read_report(r); ++i) note(r);
    ASSERT_EQ(kill(child, SIGKILL), 0);
    while (read_report(r)) note(r);  // reported before it died: committed
    close(reports[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "writer ended with status " << status;

    LogCapture log;
    auto store = KeyValueStore::Open(file);
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(AsideFiles(file).empty());
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    EXPECT_EQ(IntegrityCheck(file), "ok");
    EXPECT_GE(store->GetInt("counter"), committed_counter);
    const int batch = store->GetInt(BatchKey(0));
    EXPECT_GE(batch, committed_batch);
    for (int i = 1; i < kBatchKeys; ++i) ASSERT_EQ(store->GetInt(BatchKey(i)), batch) << BatchKey(i);
    EXPECT_EQ(store->GetString("batch/text").size(), batch ? TextSize(batch) : 0);
    EXPECT_EQ(store->HasKey("batch/extra"), batch % 5 != 0);
    if (store->HasKey("batch/extra")) {
      EXPECT_EQ(store->GetFloat("batch/extra"), static_cast<float>(batch));
    }
    if (HasFailure()) break;
  }
  EXPECT_GT(committed_batch, kKills) << "the writers hardly wrote";
}

}  // namespace
}  // namespace engine
