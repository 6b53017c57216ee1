/*
 * Runs the LocalSave calls against an in-memory key-value store that the fixture attaches to an
 * engine::World. LocalSave is never handed a store by the tests; it reaches the one set on the
 * world, so a value written through LocalSave can be read back from the store directly and the
 * other way round. The last test uses a world with no store set, where a write has no effect and
 * reads give the caller's default.
 */
#include "game/foundation/local_save.h"

#include "engine/core/log.h"
#include "engine/scene/world.h"
#include "engine/store/key_value_store.h"
#include "game/foundation/send.h"

#include <gtest/gtest.h>

#include <optional>

namespace game {
namespace {

class LocalSaveTest : public ::testing::Test {
 protected:
  // The world gets a raw pointer while the fixture keeps ownership. Members are destroyed in
  // reverse order, so store, declared first, outlives world.
  void SetUp() override { world.SetStore(store.get()); }
  std::unique_ptr<engine::KeyValueStore> store = engine::KeyValueStore::OpenInMemory();
  engine::World world;
};

struct BoolCase {
  std::optional<int> stored;
  bool defaultValue;
  bool expected;
};

TEST_F(LocalSaveTest, GetBoolIsTrueOnlyForOne) {
  // A stored number overrides the default even when it is not a valid flag: 2 with default true
  // reads as false.
  const BoolCase cases[] = {
      {std::nullopt, true, true}, {std::nullopt, false, false}, {1, false, true},
      {0, true, false},           {2, true, false},             {-1, true, false},
  };
  for (const auto& c : cases) {
    store->DeleteAll();
    if (c.stored) store->SetInt("flag", *c.stored);
    EXPECT_EQ(LocalSave::GetBool("flag", c.defaultValue), c.expected)
        << "stored " << (c.stored ? std::to_string(*c.stored) : "nothing") << ", default " << c.defaultValue;
  }
}

TEST_F(LocalSaveTest, SetBoolStoresOneOrZero) {
  LocalSave::SetBool("on", true);
  LocalSave::SetBool("off", false);
  EXPECT_EQ(LocalSave::GetInt("on", 0), 1);
  // The default of 7 tells a stored 0 from a missing key.
  EXPECT_EQ(LocalSave::GetInt("off", 7), 0);
}

TEST_F(LocalSaveTest, EnumerationValueUsesItsNameAsKey) {
  LocalSave::SetInt(SendType::GoldChange, 42);
  EXPECT_EQ(store->GetInt("GoldChange", -1), 42);
  EXPECT_EQ(LocalSave::GetInt(SendType::GoldChange, 0), 42);
  EXPECT_EQ(LocalSave::GetInt("GoldChange", 0), 42);
  // ScoreChange was not written, so its default of 3 comes back.
  EXPECT_EQ(LocalSave::GetInt(SendType::ScoreChange, 3), 3);
}

TEST_F(LocalSaveTest, TypedValuesDefaultsAndDeleteAll) {
  EXPECT_FALSE(LocalSave::HasKey("PlayerGold"));
  EXPECT_EQ(LocalSave::GetInt("PlayerGold", 100), 100);
  EXPECT_FLOAT_EQ(LocalSave::GetFloat("volume", 0.5f), 0.5f);
  EXPECT_EQ(LocalSave::GetString("name", "none"), "none");

  LocalSave::SetInt("PlayerGold", 250);
  LocalSave::SetFloat("volume", 0.25f);
  LocalSave::SetString("name", "Ann");
  EXPECT_TRUE(LocalSave::HasKey("PlayerGold"));
  EXPECT_FALSE(LocalSave::HasKey("playergold"));  // keys are case-sensitive
  EXPECT_EQ(LocalSave::GetInt("PlayerGold", 0), 250);
  EXPECT_FLOAT_EQ(LocalSave::GetFloat("volume", 0), 0.25f);
  EXPECT_EQ(LocalSave::GetString("name", ""), "Ann");

  LocalSave::DeleteAll();
  EXPECT_FALSE(LocalSave::HasKey("PlayerGold"));
  EXPECT_FALSE(LocalSave::HasKey("name"));
}

TEST(LocalSaveWithoutStore, ReadsDefaultsAndLogs) {
  engine::World world;
  engine::LogCapture log;
  LocalSave::SetInt("k", 3);
  EXPECT_EQ(LocalSave::GetInt("k", 9), 9);
  EXPECT_TRUE(LocalSave::GetBool("k", true));
  EXPECT_FALSE(LocalSave::HasKey("k"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "LocalSave: no store for key k"));
}

}  // namespace
}  // namespace game
