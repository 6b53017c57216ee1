/*
 * Hands unusable files to KeyValueStore::Open and checks that each one ends up, byte for byte,
 * under a new name beside the old path while an empty working store takes its place. The fixture's
 * builders produce the bad bytes, the tests write them to a path and open it, and AsideFiles lists
 * what was moved. ExpectFreshWorkingStore then proves that the new store is empty and really
 * writes to disk. An empty file is the exception: it is simply used.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>
#include <random>
#include <string>

#include "engine/core/log.h"
#include "engine/store/key_value_store.h"
#include "store_test_support.h"

namespace engine {
namespace {

using testing::AsideFiles;
using testing::ReadBytes;
using testing::TempFolderTest;
using testing::WriteBytes;

class StoreCorruption : public TempFolderTest {
 protected:
  // A real store with enough data to span many pages, closed cleanly (log merged into the file).
  std::string RealStoreBytes() {
    const auto source = Path("source.db");
    {
      // The inner scope closes the store before the file is read. A second call in one test
      // reopens source.db and writes the same 400 keys again, so it may be called repeatedly.
      auto store = KeyValueStore::Open(source);
      for (int i = 0; i < 400; ++i)
        store->SetString("key" + std::to_string(i), std::string(200, 'v'));
    }
    return ReadBytes(source);
  }

  std::string RandomBytes(std::size_t size) {
    // The fixed seed gives the same bytes on every run, so a failure can be repeated.
    std::mt19937 random(1234);
    std::string bytes(size, '\0');
    for (char& c : bytes) c = static_cast<char>(random() & 0xff);
    return bytes;
  }

  // A sound SQLite database whose table is named kv but has the columns name and data, so only a
  // look at the schema can reject it. Call it once per test: on an existing foreign.db the CREATE
  // TABLE would fail.
  std::string WrongSchemaBytes() {
    const auto source = Path("foreign.db");
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open(source.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(
        sqlite3_exec(db,
                     "CREATE TABLE kv(name TEXT, data BLOB); INSERT INTO kv VALUES('key0', x'01');",
                     nullptr, nullptr, nullptr),
        SQLITE_OK);
    sqlite3_close(db);
    return ReadBytes(source);
  }

  // A database of some other program: its own tables, none of ours.
  std::string ForeignBytes() {
    const auto source = Path("other.db");
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open(source.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db,
                           "CREATE TABLE users(id INTEGER PRIMARY KEY, name TEXT);"
                           "INSERT INTO users(name) VALUES('key0');",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    return ReadBytes(source);
  }

  // The fresh store works and keeps what it is given.
  void ExpectFreshWorkingStore(KeyValueStore& store, const std::filesystem::path& file) {
    // The real, wrong-schema and foreign databases all contain key0, so finding it here would mean
    // old content had leaked into the new store.
    EXPECT_FALSE(store.HasKey("key0"));
    store.SetInt("fresh", 5);
    EXPECT_EQ(store.GetInt("fresh"), 5);
    LogCapture log;
    // The first store is still open, so this second one can see the value only if it reached the
    // file. A store running in memory would fail here.
    auto again = KeyValueStore::Open(file);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->GetInt("fresh"), 5);
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
  }
};

TEST_F(StoreCorruption, BadFilesAreMovedAsideWithTheirBytesAndAFreshStoreStarts) {
  struct Case {
    const char* name;
    // A function rather than a string, so that each case's bytes are built inside the loop, under
    // its own trace.
    std::function<std::string()> bytes;
  };
  const Case cases[] = {
      {"random bytes", [&] { return RandomBytes(8192); }},
      {"text", [] { return std::string("PlayerGold=100\n"); }},
      {"truncated to half",
       [&] {
         auto b = RealStoreBytes();
         return b.substr(0, b.size() / 2);
       }},
      {"truncated inside the header", [&] { return RealStoreBytes().substr(0, 60); }},
      {"damaged pages",
       [&] {
         auto b = RealStoreBytes();
         // Starting at 4096 leaves SQLite's 100-byte header intact, so the file still looks like a
         // database. A step of 7 does not divide 4096, so the damage falls on different offsets
         // from page to page.
         for (std::size_t i = 4096; i < b.size(); i += 7) b[i] = '\x5a';
         return b;
       }},
      {"wrong schema", [&] { return WrongSchemaBytes(); }},
      {"another program's database", [&] { return ForeignBytes(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A file per case keeps one case's asides out of the next one's count.
    const auto file = Path(std::string(c.name) + ".db");
    const std::string original = c.bytes();
    WriteBytes(file, original);

    LogCapture log;
    auto store = KeyValueStore::Open(file);
    ASSERT_NE(store, nullptr);

    auto asides = AsideFiles(file);
    ASSERT_EQ(asides.size(), 1u);
    EXPECT_TRUE(ReadBytes(asides[0]) == original);
    EXPECT_TRUE(log.Contains(LogLevel::Error, file.string()));
    EXPECT_TRUE(log.Contains(LogLevel::Error, asides[0].string()));
    ExpectFreshWorkingStore(*store, file);
  }
}

TEST_F(StoreCorruption, EmptyFileIsAFreshStore) {
  const auto file = Path("prefs.db");
  WriteBytes(file, "");
  LogCapture log;
  auto store = KeyValueStore::Open(file);
  ASSERT_NE(store, nullptr);
  // SQLite reads a zero-length file as an empty database, so there is nothing to preserve and
  // nothing to report.
  EXPECT_TRUE(AsideFiles(file).empty());
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
  ExpectFreshWorkingStore(*store, file);
}

TEST_F(StoreCorruption, SideFilesMoveWithTheirDatabase) {
  const auto file = Path("prefs.db");
  WriteBytes(file, RandomBytes(4096));
  WriteBytes(Path("prefs.db-wal"), "old log");
  WriteBytes(Path("prefs.db-shm"), std::string(32768, '\0'));

  auto store = KeyValueStore::Open(file);
  ASSERT_NE(store, nullptr);
  auto asides = AsideFiles(file);
  // Three files move, but AsideFiles skips the -wal and -shm names, so the count is one.
  ASSERT_EQ(asides.size(), 1u);
  EXPECT_EQ(ReadBytes(asides[0].string() + "-wal"), "old log");
  // The shared-memory index is rebuilt by whoever opens a file next; only its move matters.
  EXPECT_TRUE(std::filesystem::exists(asides[0].string() + "-shm"));
  // ReadBytes gives an empty string for a missing file, so this holds whether or not the new store
  // has a log of its own.
  EXPECT_NE(ReadBytes(Path("prefs.db-wal")), "old log");
  ExpectFreshWorkingStore(*store, file);
}

TEST_F(StoreCorruption, RepeatedCorruptionNeverOverwritesAnEarlierAside) {
  const auto file = Path("prefs.db");
  const std::string first = RandomBytes(4096);
  const std::string second = "second broken file";
  WriteBytes(file, first);
  // The temporary store is destroyed at the end of this statement, so the file is closed before
  // the next WriteBytes replaces it.
  ASSERT_NE(KeyValueStore::Open(file), nullptr);
  WriteBytes(file, second);
  ASSERT_NE(KeyValueStore::Open(file), nullptr);

  auto asides = AsideFiles(file);
  ASSERT_EQ(asides.size(), 2u);
  std::vector<std::string> contents = {ReadBytes(asides[0]), ReadBytes(asides[1])};
  // Directory iteration has no set order, so either aside may come first.
  EXPECT_THAT(contents, ::testing::UnorderedElementsAre(first, second));
}

}  // namespace
}  // namespace engine
