// Processes sharing one data folder: a store another process is creating or using is never taken
// for corruption.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "engine/core/log.h"
#include "engine/store/key_value_store.h"
#include "store_test_support.h"

namespace engine {
namespace {

using testing::AsideFiles;
using testing::TempFolderTest;

class StoreConcurrency : public TempFolderTest {};

// Exit codes of a starting process.
enum StartResult { kStarted = 0, kNoStore = 2, kWriteLost = 3, kErrorLogged = 4 };

TEST_F(StoreConcurrency, TwoProcessesStartingOnANewFolderAtOnceShareOneStore) {
  constexpr int kTrials = 40;
  int moved_aside = 0;
  for (int trial = 0; trial < kTrials; ++trial) {
    const auto file = Path("trial" + std::to_string(trial)) / "data" / "prefs.db";
    int gate[2];
    ASSERT_EQ(pipe(gate), 0);
    pid_t children[2];
    for (int i = 0; i < 2; ++i) {
      children[i] = fork();
      ASSERT_GE(children[i], 0);
      if (children[i] == 0) {
        close(gate[1]);
        char byte;
        [[maybe_unused]] ssize_t got = read(gate[0], &byte, 1);  // returns when the gate closes
        LogCapture log;
        auto store = KeyValueStore::Open(file);
        if (!store) _exit(kNoStore);
        const std::string key = "player" + std::to_string(i);
        store->SetInt(key, 10 + i);
        if (store->GetInt(key) != 10 + i) _exit(kWriteLost);
        _exit(log.Count(LogLevel::Error) == 0 ? kStarted : kErrorLogged);
      }
    }
    close(gate[0]);
    close(gate[1]);  // both start now
    for (pid_t child : children) {
      int status = 0;
      ASSERT_EQ(waitpid(child, &status, 0), child);
      ASSERT_TRUE(WIFEXITED(status));
      EXPECT_EQ(WEXITSTATUS(status), kStarted) << "trial " << trial;
    }
    if (!AsideFiles(file).empty()) ++moved_aside;
    auto store = KeyValueStore::Open(file);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetInt("player0"), 10) << "trial " << trial;
    EXPECT_EQ(store->GetInt("player1"), 11) << "trial " << trial;
  }
  EXPECT_EQ(moved_aside, 0) << "of " << kTrials << " trials";
}

// A file another connection has open is not ours to move, however it reads to us: here another
// program runs on its own database where the store expects its file.
TEST_F(StoreConcurrency, AFileAnotherConnectionHasOpenIsNeverMovedAside) {
  const auto file = Path("prefs.db");
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other,
                         "PRAGMA journal_mode=WAL; CREATE TABLE users(id INTEGER PRIMARY KEY);"
                         "INSERT INTO users DEFAULT VALUES;",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  {
    LogCapture log;
    auto store = KeyValueStore::Open(file);
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(AsideFiles(file).empty());
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "another connection has it open"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "will not be saved"));
  }
  sqlite3_close(other);
  auto store = KeyValueStore::Open(file);  // once it is closed, it is moved aside as not ours
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(AsideFiles(file).size(), 1u);
}

}  // namespace
}  // namespace engine
