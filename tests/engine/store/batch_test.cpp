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
    ASSERT_NE(writer, nullptr);
    ASSERT_NE(reader, nullptr);
  }
  void TearDown() override {
    reader.reset();
    writer.reset();
    TempFolderTest::TearDown();
  }
  std::unique_ptr<KeyValueStore> writer;
  std::unique_ptr<KeyValueStore> reader;
};

TEST_F(StoreBatch, WritesLandTogetherWhenTheBatchEnds) {
  {
    KeyValueStore::Batch batch(*writer);
    writer->SetInt("PlayerGold", 300);
    writer->SetFloat("Volume", 0.5f);
    writer->SetString("Name", "Ann");
    writer->DeleteKey("Name");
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
      writer->DeleteAll();
      writer->SetInt("inner", 3);
    }
    EXPECT_FALSE(reader->HasKey("inner"));
    writer->SetInt("outer", 4);
    EXPECT_FALSE(reader->HasKey("outer"));
  }
  EXPECT_EQ(reader->GetInt("inner"), 3);
  EXPECT_EQ(reader->GetInt("outer"), 4);
}

TEST_F(StoreBatch, AFailureThatRollsTheBatchBackLeavesTheRestOfItTogether) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(Path("prefs.db").c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db,
                         "CREATE TRIGGER refuse BEFORE INSERT ON kv WHEN NEW.key = 'poison' "
                         "BEGIN SELECT RAISE(ROLLBACK, 'refused'); END",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);

  LogCapture log;
  {
    KeyValueStore::Batch batch(*writer);
    writer->SetInt("before", 1);
    writer->SetInt("poison", 2);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "\"poison\""));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "earlier writes are lost"));
    writer->SetInt("after1", 3);
    writer->SetInt("after2", 4);
    EXPECT_FALSE(reader->HasKey("after1"));
  }
  EXPECT_FALSE(reader->HasKey("before"));
  EXPECT_EQ(reader->GetInt("after1"), 3);
  EXPECT_EQ(reader->GetInt("after2"), 4);
  writer->SetInt("later", 5);
  EXPECT_EQ(reader->GetInt("later"), 5);
}

// A child process writes and is then killed without closing anything; the parent reopens.
class StoreCrash : public TempFolderTest {
 protected:
  void RunAndKill(const std::function<void(KeyValueStore&)>& work, bool sigkill) {
    pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
      auto store = KeyValueStore::Open(Path("prefs.db"));
      if (store) work(*store);
      if (sigkill) raise(SIGKILL);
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
