/*
 * Checks when writes to the key-value store reach the file: at once outside a batch, together when
 * the outermost batch ends, and not at all when a batch fails. A second connection plays the
 * outside observer, since the writer also sees its own uncommitted values. Failures are provoked
 * through raw SQLite, either by a trigger that refuses one key or by a foreign connection holding
 * the write lock. The crash tests fork a child that dies after writing and then reopen the file in
 * the parent.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <functional>
#include <string>

#include "engine/core/log.h"
#include "engine/store/key_value_store.h"
#include "store_test_support.h"

namespace engine {
namespace {

using testing::TempFolderTest;

// `writer` makes the writes; `reader` is a second connection to the same file, standing for
// whoever opens the file after a crash: it sees only what has been committed.
class StoreBatch : public TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    writer = KeyValueStore::Open(Path("prefs.db"));
    reader = KeyValueStore::Open(Path("prefs.db"));
    // A fatal failure in SetUp keeps the test body from running, so the tests use both pointers
    // without checking them.
    ASSERT_NE(writer, nullptr);
    ASSERT_NE(reader, nullptr);
  }
  void TearDown() override {
    // Both connections are closed before the base class tears down the folder that holds their
    // file.
    reader.reset();
    writer.reset();
    TempFolderTest::TearDown();
  }
  std::unique_ptr<KeyValueStore> writer;
  std::unique_ptr<KeyValueStore> reader;
};

TEST_F(StoreBatch, WritesLandTogetherWhenTheBatchEnds) {
  {
    // The batch commits in its destructor, so the closing brace is the moment when the reader's
    // view changes.
    KeyValueStore::Batch batch(*writer);
    writer->SetInt("PlayerGold", 300);
    writer->SetFloat("Volume", 0.5f);
    writer->SetString("Name", "Ann");
    writer->DeleteKey("Name");
    // Set, deleted and set again: the writes must be applied in order for "Bea" to remain.
    writer->SetString("Name", "Bea");
    EXPECT_EQ(writer->GetInt("PlayerGold"), 300);  // the writer reads its own batch
    EXPECT_FALSE(reader->HasKey("PlayerGold"));
    EXPECT_FALSE(reader->HasKey("Volume"));
    EXPECT_FALSE(reader->HasKey("Name"));
  }
  EXPECT_EQ(reader->GetInt("PlayerGold"), 300);
  EXPECT_EQ(reader->GetFloat("Volume"), 0.5f);
  EXPECT_EQ(reader->GetString("Name"), "Bea");
}

TEST_F(StoreBatch, ExplicitCommitEndsTheBatchOnceAndLaterWritesAutocommit) {
  LogCapture log;
  KeyValueStore::Batch batch(*writer);
  writer->SetInt("a", 1);
  batch.Commit();
  EXPECT_EQ(reader->GetInt("a"), 1);
  writer->SetInt("b", 2);
  EXPECT_EQ(reader->GetInt("b"), 2);
  // The batch has already ended, so this must do nothing; SQLite rejects a COMMIT without an open
  // transaction, and a rejected one would be an error in the log.
  batch.Commit();
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST_F(StoreBatch, NestedBatchesCommitWithTheOutermost) {
  {
    KeyValueStore::Batch outer(*writer);
    writer->SetInt("outer", 1);
    {
      KeyValueStore::Batch inner(*writer);
      writer->SetInt("inner", 2);
      // Wipes the pending writes of both levels, outer = 1 and inner = 2, so the values 3 and 4
      // found at the end come from the writes after it.
      writer->DeleteAll();
      writer->SetInt("inner", 3);
    }
    // The inner batch has ended here, but its writes still wait for the outer one.
    EXPECT_FALSE(reader->HasKey("inner"));
    writer->SetInt("outer", 4);
    EXPECT_FALSE(reader->HasKey("outer"));
  }
  EXPECT_EQ(reader->GetInt("inner"), 3);
  EXPECT_EQ(reader->GetInt("outer"), 4);
}

// Makes the database refuse writes of one key, the way a full disk or a broken file would.
void InstallRefusal(const std::filesystem::path& file, const char* action) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  // action becomes the first argument of RAISE, so it must be one of SQLite's keywords for it,
  // such as ABORT. Writes of other keys do not match the WHEN clause and go through.
  const std::string sql =
      "CREATE TRIGGER refuse BEFORE INSERT ON kv WHEN NEW.key = 'poison' BEGIN SELECT RAISE(" +
      std::string(action) + ", 'refused'); END";
  ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(db);
}

TEST_F(StoreBatch, AFailedWriteDropsTheWholeBatchAndTheStoredValuesStay) {
  // ROLLBACK ends the transaction inside SQLite; ABORT fails only the one statement.
  for (const char* action : {"ROLLBACK", "ABORT"}) {
    SCOPED_TRACE(action);
    writer->DeleteAll();
    // The two keys are written on either side of the refused one in the batch, to check both the
    // writes that came before the failure and those that come after it.
    writer->SetInt("before", 1);
    writer->SetInt("after", 1);
    InstallRefusal(Path("prefs.db"), action);

    LogCapture log;
    {
      KeyValueStore::Batch batch(*writer);
      writer->SetInt("before", 2);
      // After ROLLBACK the transaction is gone, so the writes below would be stored one by one
      // unless the batch remembers that it failed. After ABORT the transaction is still open, and
      // the earlier write of "before" has to be undone when the batch ends.
      writer->SetInt("poison", 2);
      writer->SetInt("after", 2);
      writer->DeleteKey("before");
    }
    // Two more writes follow the refused one, yet the batch reports a single error.
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "\"poison\""));
    EXPECT_EQ(reader->GetInt("before"), 1);
    EXPECT_EQ(reader->GetInt("after"), 1);
    EXPECT_EQ(writer->GetInt("after"), 1);
    EXPECT_FALSE(reader->HasKey("poison"));

    writer->SetInt("later", 5);  // the store goes on
    EXPECT_EQ(reader->GetInt("later"), 5);
    {
      // The failure must end with its batch: this one has to commit normally.
      KeyValueStore::Batch next(*writer);
      writer->SetInt("after", 3);
    }
    EXPECT_EQ(reader->GetInt("after"), 3);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(Path("prefs.db").c_str(), &db), SQLITE_OK);
    // The next pass creates a trigger of the same name, which SQLite refuses while this one
    // exists.
    sqlite3_exec(db, "DROP TRIGGER refuse", nullptr, nullptr, nullptr);
    sqlite3_close(db);
  }
}

// The listener hears each commit once the committed values are readable by another
// connection: every write outside a batch, each outermost batch, and nothing that failed.
TEST_F(StoreBatch, TheCommitListenerHearsEachCommitAndNoFailure) {
  int commits = 0;
  bool visibleAtEachCommit = true;
  writer->SetCommitListener([&] {
    ++commits;
    // n is always set to the number of the commit that will store it, so the reader must find it
    // equal to the count. The &= keeps a single miss from being overwritten by a later hit.
    visibleAtEachCommit &= reader->GetInt("n") == commits;
  });
  writer->SetInt("n", 1);
  EXPECT_EQ(commits, 1);
  {
    KeyValueStore::Batch outer(*writer);
    writer->SetString("name", "Ann");
    {
      KeyValueStore::Batch inner(*writer);
      writer->DeleteKey("name");
    }
    writer->SetInt("n", 2);
    // The end of the inner batch is not a commit, so the listener has not been called again.
    EXPECT_EQ(commits, 1);
  }
  EXPECT_EQ(commits, 2);
  EXPECT_EQ(writer->GetInt("n"), 2);  // reads are not commits
  EXPECT_TRUE(visibleAtEachCommit);

  InstallRefusal(Path("prefs.db"), "ABORT");
  LogCapture log;
  writer->SetInt("poison", 1);
  {
    KeyValueStore::Batch dropped(*writer);
    writer->SetInt("n", 9);
    writer->SetInt("poison", 2);
  }
  EXPECT_EQ(commits, 2);
  // One error for the single refused write and one for the dropped batch.
  EXPECT_EQ(log.Count(LogLevel::Error), 2u);

  // A null listener switches the calls off, and writing still works without one.
  writer->SetCommitListener(nullptr);
  writer->SetInt("n", 3);
  EXPECT_EQ(commits, 2);
}

TEST_F(StoreBatch, ABatchThatCannotGetTheWriteLockFailsWholeAfterOneWait) {
  constexpr int kKeys = 15;
  for (int i = 0; i < kKeys; ++i) writer->SetInt("profile/" + std::to_string(i), 1);
  // A short wait keeps the test quick, as the lock is held well past it in any case.
  writer->SetLockWait(std::chrono::milliseconds(20));

  // Another process's connection holds the write lock, and lets go in the middle of the batch.
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(Path("prefs.db").c_str(), &other), SQLITE_OK);
  // BEGIN IMMEDIATE takes the write lock at once, without having to write anything.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  LogCapture log;
  {
    KeyValueStore::Batch batch(*writer);
    for (int i = 0; i < kKeys; ++i) {
      // 15 / 2 is 7, so keys 0 to 6 are written under the lock and 7 to 14 after its release. A
      // batch that gave up on single writes would store those last eight.
      if (i == kKeys / 2) {
        ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
      }
      writer->SetInt("profile/" + std::to_string(i), 2);
    }
  }
  sqlite3_close(other);
  int old_values = 0;
  // Each comparison adds 1 when the key still has its old value, so 15 means that no write got
  // through.
  for (int i = 0; i < kKeys; ++i) old_values += reader->GetInt("profile/" + std::to_string(i)) == 1;
  EXPECT_EQ(old_values, kKeys) << "the batch was applied in part";
  EXPECT_EQ(log.Count(LogLevel::Error), 1u);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "none of its writes are saved"));

  {
    KeyValueStore::Batch again(*writer);  // the lock is free now
    for (int i = 0; i < kKeys; ++i) writer->SetInt("profile/" + std::to_string(i), 3);
  }
  for (int i = 0; i < kKeys; ++i) EXPECT_EQ(reader->GetInt("profile/" + std::to_string(i)), 3);
}

// A child process writes and is then killed without closing anything; the parent reopens.
class StoreCrash : public TempFolderTest {
 protected:
  // Runs work on a store in a forked child, which then dies by SIGKILL or by _exit. Neither runs
  // the store's destructor, so nothing gets a chance to tidy up. The parent waits for the death
  // and checks its kind, so callers reopen the file after the child is gone.
  void RunAndKill(const std::function<void(KeyValueStore&)>& work, bool sigkill) {
    pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
      // The child opens its own connection, because SQLite connections must not be carried across
      // a fork.
      auto store = KeyValueStore::Open(Path("prefs.db"));
      if (store) work(*store);
      if (sigkill) raise(SIGKILL);
      // _exit also skips the exit handlers and buffered output inherited from the test process.
      _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    if (sigkill) {
      ASSERT_TRUE(WIFSIGNALED(status));
      EXPECT_EQ(WTERMSIG(status), SIGKILL);
    } else {
      ASSERT_TRUE(WIFEXITED(status));
    }
  }
};

TEST_F(StoreCrash, CommittedWritesSurviveAKilledProcess) {
  for (bool sigkill : {true, false}) {
    SCOPED_TRACE(sigkill ? "SIGKILL" : "_exit");
    RunAndKill(
        [](KeyValueStore& store) {
          store.SetInt("PlayerGold", 900);
          store.SetString("LastOpenAppTime", "2024-01-01");
          {
            // This batch ends, and so commits, before the process is killed.
            KeyValueStore::Batch batch(store);
            store.SetFloat("Volume", 0.25f);
          }
        },
        sigkill);
    auto store = KeyValueStore::Open(Path("prefs.db"));
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetInt("PlayerGold"), 900);
    EXPECT_EQ(store->GetString("LastOpenAppTime"), "2024-01-01");
    EXPECT_EQ(store->GetFloat("Volume"), 0.25f);
    // The second pass must start empty, or it would find the first pass's values and succeed
    // without storing any.
    store->DeleteAll();
  }
}

TEST_F(StoreCrash, ABatchCutShortByAKilledProcessLeavesNothing) {
  RunAndKill(
      [](KeyValueStore& store) {
        store.SetInt("PlayerGold", 100);
        KeyValueStore::Batch batch(store);
        store.SetInt("PlayerGold", 400);
        store.SetInt("PlayerWinCount", 3);
        // Raised while batch is still alive, so its destructor never commits. The 100 was stored
        // on its own before the batch began and is what must remain.
        raise(SIGKILL);
      },
      true);
  auto store = KeyValueStore::Open(Path("prefs.db"));
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->GetInt("PlayerGold"), 100);
  EXPECT_FALSE(store->HasKey("PlayerWinCount"));
}

}  // namespace
}  // namespace engine
