/*
 * Checks what the store gives back for what was put in: values by type, missing and deleted keys,
 * awkward text, refused writes and data that must reach the file. Tests of persistence write in an
 * inner scope or through a second store on the same path, so that the reads come from the file and
 * not from the writer's memory. Tests of types alone use a store in memory. LogCapture shows which
 * operations report errors, and that the others stay silent.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <bit>
#include <climits>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <string>

#include "engine/core/log.h"
#include "engine/store/key_value_store.h"
#include "store_test_support.h"

namespace engine {
namespace {

using namespace std::string_literals;
using testing::TempFolderTest;
using testing::WriteBytes;

class StoreValues : public TempFolderTest {};

TEST_F(StoreValues, SurviveReopeningInCreatedFolders) {
  // Neither a nor a/b exists yet, so Open has to create both folders.
  const auto file = Path("a/b/prefs.db");
  {
    auto store = KeyValueStore::Open(file);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->file(), file);
    store->SetInt("PlayerGold", 1234);
    store->SetFloat("Volume", 0.75f);
    // The s suffix keeps the whole literal, including the NUL and the text after it; a plain C
    // string would end at the NUL. The value also mixes both kinds of quote with a three-byte
    // UTF-8 character.
    store->SetString("Name", "O'Brien \"\xe5\xb0\x84\" \0tail"s);
  }
  auto store = KeyValueStore::Open(file);
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->GetInt("PlayerGold"), 1234);
  EXPECT_EQ(store->GetFloat("Volume"), 0.75f);
  EXPECT_EQ(store->GetString("Name"), "O'Brien \"\xe5\xb0\x84\" \0tail"s);
}

// Every getter on the key after `set`; nullopt means the getter must return its fallback.
struct TypeCase {
  const char* name;
  std::function<void(KeyValueStore&)> set;
  // Each case in the table sets exactly one of these three, the one matching the type written
  // last.
  std::optional<int> as_int;
  std::optional<float> as_float;
  std::optional<std::string> as_string;
};

// None of the three fallbacks occurs as a stored value below, and none is zero or empty, so a
// returned fallback cannot be mistaken for a value or for a getter's default.
constexpr int kIntFallback = -1;
constexpr float kFloatFallback = -1.5f;
const std::string kStringFallback = "fallback";

// Compares bits because == treats -0.0f and 0.0f as equal, though their bits are 0x80000000 and 0.
// For NaN, which never equals itself, any NaN is accepted, since its payload need not survive.
void ExpectSameFloat(float expected, float actual, const char* name) {
  if (std::isnan(expected)) {
    EXPECT_TRUE(std::isnan(actual)) << name;
  } else {
    EXPECT_EQ(std::bit_cast<std::uint32_t>(expected), std::bit_cast<std::uint32_t>(actual))
        << name << ": " << expected << " vs " << actual;
  }
}

TEST(StoreTypes, GettersReturnTheStoredValueOnlyForItsType) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  const float smallest = std::numeric_limits<float>::denorm_min();
  const float largest = std::numeric_limits<float>::max();
  // clang-format off
  const TypeCase cases[] = {
      {"int", [](auto& s) { s.SetInt("k", 42); }, 42, {}, {}},
      {"int zero", [](auto& s) { s.SetInt("k", 0); }, 0, {}, {}},
      {"int min", [](auto& s) { s.SetInt("k", INT_MIN); }, INT_MIN, {}, {}},
      {"int max", [](auto& s) { s.SetInt("k", INT_MAX); }, INT_MAX, {}, {}},
      {"float", [](auto& s) { s.SetFloat("k", 0.1f); }, {}, 0.1f, {}},
      {"float whole", [](auto& s) { s.SetFloat("k", 3.0f); }, {}, 3.0f, {}},
      {"float negative zero", [](auto& s) { s.SetFloat("k", -0.0f); }, {}, -0.0f, {}},
      {"float smallest", [&](auto& s) { s.SetFloat("k", smallest); }, {}, smallest, {}},
      {"float largest", [&](auto& s) { s.SetFloat("k", largest); }, {}, largest, {}},
      {"float infinity", [&](auto& s) { s.SetFloat("k", -inf); }, {}, -inf, {}},
      {"float nan", [&](auto& s) { s.SetFloat("k", nan); }, {}, nan, {}},
      {"text", [](auto& s) { s.SetString("k", "12"); }, {}, {}, "12"},
      {"empty text is a value", [](auto& s) { s.SetString("k", ""); }, {}, {}, ""},
      {"text with NUL", [](auto& s) { s.SetString("k", "a\0b"s); }, {}, {}, "a\0b"s},
      {"int replaced by text",
       [](auto& s) { s.SetInt("k", 5); s.SetString("k", "x"); }, {}, {}, "x"},
      {"text replaced by float",
       [](auto& s) { s.SetString("k", "x"); s.SetFloat("k", 2.5f); }, {}, 2.5f, {}},
      {"float replaced by int",
       [](auto& s) { s.SetFloat("k", 2.5f); s.SetInt("k", 7); }, 7, {}, {}},
      {"same type overwritten", [](auto& s) { s.SetInt("k", 1); s.SetInt("k", 2); }, 2, {}, {}},
  };
  // clang-format on
  for (const TypeCase& c : cases) {
    // A new store per case lets all of them use the key "k" without seeing an earlier case's value
    // or type.
    auto store = KeyValueStore::OpenInMemory();
    ASSERT_NE(store, nullptr);
    c.set(*store);
    EXPECT_TRUE(store->HasKey("k")) << c.name;
    // All three getters run on every case. After SetString("k", "12"), GetInt must give -1 and
    // GetFloat -1.5, because text is not parsed; after SetFloat("k", 3.0f), GetInt must give -1
    // too, because a whole float is not turned into an int.
    EXPECT_EQ(store->GetInt("k", kIntFallback), c.as_int.value_or(kIntFallback)) << c.name;
    ExpectSameFloat(c.as_float.value_or(kFloatFallback), store->GetFloat("k", kFloatFallback),
                    c.name);
    EXPECT_EQ(store->GetString("k", kStringFallback), c.as_string.value_or(kStringFallback))
        << c.name;
  }
}

TEST(StoreTypes, MissingKeyReturnsFallbackOrZero) {
  auto store = KeyValueStore::OpenInMemory();
  EXPECT_FALSE(store->HasKey("missing"));
  EXPECT_EQ(store->GetInt("missing", 9), 9);
  EXPECT_EQ(store->GetFloat("missing", 9.5f), 9.5f);
  EXPECT_EQ(store->GetString("missing", "nine"), "nine");
  // Without a fallback argument a missing key reads as zero or an empty string, so only HasKey can
  // tell it from a stored zero or empty text.
  EXPECT_EQ(store->GetInt("missing"), 0);
  EXPECT_EQ(store->GetFloat("missing"), 0.0f);
  EXPECT_EQ(store->GetString("missing"), "");
}

TEST_F(StoreValues, DeleteKeyAndDeleteAllLastAcrossReopening) {
  const auto file = Path("prefs.db");
  // Declared before the first Open, so the final count covers all three sessions, including the
  // deletion of a key that was never set.
  LogCapture log;
  {
    auto store = KeyValueStore::Open(file);
    store->SetInt("a", 1);
    store->SetFloat("b", 2.0f);
    store->SetString("c", "3");
    store->DeleteKey("b");
    store->DeleteKey("never-set");
    EXPECT_TRUE(store->HasKey("a"));
    EXPECT_FALSE(store->HasKey("b"));
    EXPECT_EQ(store->GetFloat("b", -1.0f), -1.0f);
  }
  {
    auto store = KeyValueStore::Open(file);
    EXPECT_TRUE(store->HasKey("a"));
    EXPECT_FALSE(store->HasKey("b"));
    store->DeleteAll();
    EXPECT_FALSE(store->HasKey("a"));
    EXPECT_FALSE(store->HasKey("c"));
    // Written after DeleteAll in the same session, to show that the store stays usable and that
    // the clearing does not swallow later writes.
    store->SetInt("after", 4);
  }
  auto store = KeyValueStore::Open(file);
  EXPECT_FALSE(store->HasKey("a"));
  EXPECT_FALSE(store->HasKey("c"));
  EXPECT_EQ(store->GetInt("after"), 4);
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST_F(StoreValues, HostileKeysAndValuesAreJustData) {
  const std::string keys[] = {
      "'; DROP TABLE kv; --",
      "\" OR 1=1 --",
      "') ON CONFLICT DO NOTHING; DELETE FROM kv; --",
      "key",
      "key\0tail"s,
      "\0"s,
      "",
      "%s %n {0} {}",
      "?1",
      "kv",
      "\xff\xfe not utf-8",
      std::string(10000, 'x'),
  };
  const auto file = Path("prefs.db");
  {
    auto store = KeyValueStore::Open(file);
    // All writes come before any read, so two keys that collapse into one show up as a wrong
    // number. If keys were cut at a NUL, "key" (3) and "key\0tail" (4) would be the same key and
    // index 3 would read back 4.
    for (int i = 0; i < static_cast<int>(std::size(keys)); ++i) {
      store->SetInt(keys[i], i);
      // Each string also serves as a value, stored under the key before it. With 12 keys, index 11
      // wraps round to keys[0].
      store->SetString(keys[i] + "/text", keys[(i + 1) % std::size(keys)]);
    }
  }
  auto store = KeyValueStore::Open(file);
  for (int i = 0; i < static_cast<int>(std::size(keys)); ++i) {
    EXPECT_EQ(store->GetInt(keys[i], -1), i) << "key " << i;
    EXPECT_EQ(store->GetString(keys[i] + "/text"), keys[(i + 1) % std::size(keys)]) << "key " << i;
  }
  // Deletion must match the full length as well: cut at the NUL, it would remove "key" instead.
  store->DeleteKey("key\0tail"s);
  EXPECT_TRUE(store->HasKey("key"));
  EXPECT_FALSE(store->HasKey("key\0tail"s));
}

// Makes the database refuse writes of one key, the way a full disk or a broken file would.
void InstallRefusal(const std::filesystem::path& file, const char* key, const char* action) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  std::string sql = std::string("CREATE TRIGGER refuse BEFORE INSERT ON kv WHEN NEW.key = '") +
                    key + "' BEGIN SELECT RAISE(" + action + ", 'refused'); END";
  EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK)
      << sqlite3_errmsg(db);
  sqlite3_close(db);
}

TEST_F(StoreValues, FailedWriteLogsTheKeyButNeverTheValueAndGoesOn) {
  const auto file = Path("prefs.db");
  auto store = KeyValueStore::Open(file);
  // Has to be written before the trigger exists, or this value would be refused as well.
  store->SetString("Token", "old");
  InstallRefusal(file, "Token", "ABORT");

  LogCapture log;
  store->SetString("Token", "hunter2-secret");
  EXPECT_TRUE(log.Contains(LogLevel::Error, "\"Token\""));
  for (const LogEntry& entry : log.Entries()) {
    // Looks for the start of the value only, so a shortened quotation of it in the log would be
    // caught too.
    EXPECT_EQ(entry.text.find("hunter2"), std::string::npos) << entry.text;
  }
  // ABORT undoes just the refused statement, so the earlier value remains.
  EXPECT_EQ(store->GetString("Token"), "old");

  store->SetInt("Other", 3);
  EXPECT_EQ(store->GetInt("Other"), 3);
  // Opens the file a second time while the first store is alive, which shows that the write after
  // the failure was committed and not merely remembered.
  EXPECT_EQ(KeyValueStore::Open(file)->GetInt("Other"), 3);
}

TEST_F(StoreValues, AKeyOrValueTooLongToStoreIsRefusedAndTheOldValueStays) {
  const auto file = Path("prefs.db");
  auto store = KeyValueStore::Open(file);
  store->SetString("Profile", "old");
  // Views far longer than their text: past its first bytes (an error line may quote a key's
  // start) a refused length must never be read.
  char text[256] = "abcde";
  const std::size_t sizes[] = {
      std::size_t{1'000'000'001},     // beyond SQLite's longest value
      (std::size_t{1} << 32) + 5,     // would wrap to 5 as an int
  };
  for (std::size_t size : sizes) {
    SCOPED_TRACE(size);
    // A new capture for each size, so the count of two below covers one refused value and one
    // refused key.
    LogCapture log;
    store->SetString("Profile", std::string_view(text, size));
    EXPECT_EQ(store->GetString("Profile"), "old");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "\"Profile\""));
    store->SetInt(std::string_view(text, size), 1);
    // Cut to 32 bits, the second size becomes 5, exactly the length of "abcde", so a narrowed
    // length would have stored the number under that key.
    EXPECT_FALSE(store->HasKey("abcde"));
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);
  }
  EXPECT_EQ(KeyValueStore::Open(file)->GetString("Profile"), "old");
}

TEST_F(StoreValues, SaveMovesCommittedWritesIntoTheDatabaseFile) {
  const auto file = Path("prefs.db");
  auto store = KeyValueStore::Open(file);
  store->SetInt("PlayerGold", 77);
  // The store stays open until the end of the test, so this call, not a clean close, has to move
  // the data. A value left in the -wal file would be missing from the copy, and GetInt would
  // return 0.
  store->Save();
  // The main file alone, as a power cut that lost the log would leave it.
  std::filesystem::copy_file(file, Path("copy.db"));
  auto copy = KeyValueStore::Open(Path("copy.db"));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetInt("PlayerGold"), 77);
}

}  // namespace
}  // namespace engine
