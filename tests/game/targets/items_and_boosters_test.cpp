/*
 * Checks that what a player buys is kept in the key-value store: items as a bought flag under the
 * object's name, boosters as a count under their kind. The fixtures hand the world an empty
 * in-memory store, and the components reach it through Load, Save, Unlock and ChangeCount. A
 * component knows nothing of earlier purchases until Load has run, so the tests call Load before
 * they read stored state. Items come from template fixtures or are created in the world; boosters
 * are created in the world or loaded from JSON.
 */
#include "engine/scene/resources.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/world.h"
#include "engine/store/key_value_store.h"
#include "game/targets/register.h"
#include "game/targets/shooting_game_booster.h"
#include "game/targets/shooting_item.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>

namespace game {
namespace {

// The world gets a raw pointer, so the store must outlive it. Members are destroyed in reverse
// order of declaration, which is why the store is declared before the world.
class StoreTest : public ::testing::Test {
 protected:
  StoreTest() { world.SetStore(store.get()); }
  std::unique_ptr<engine::KeyValueStore> store = engine::KeyValueStore::OpenInMemory();
  engine::World world;
};

// ---- items -------------------------------------------------------------------------------

class ShootingItemTest : public StoreTest {
 protected:
  // Component types are registered before the first template is read, because the templates name
  // their components. The root then points at the test's own assets.
  void SetUp() override {
    RegisterTargetsComponents();
    engine::Resources::SetRoot(TARGETS_FIXTURES);
  }
  // Templates read from the fixture root are dropped before the root changes back, so that a later
  // test cannot be handed one of them under the same path.
  void TearDown() override {
    engine::TemplateLibrary::Clear();
    engine::Resources::SetRoot(LONGSHOT_SOURCE_ASSETS);
  }
  // Null means that the path gave no template or that its root lacks the component; callers assert
  // on it before use.
  static ShootingItem* Template(const char* path) {
    engine::SceneObject* root = engine::TemplateLibrary::Get(path);
    return root ? root->GetComponent<ShootingItem>() : nullptr;
  }
};

TEST_F(ShootingItemTest, AnAuthoredOpenItemIsUnlockedWithoutAStoreEntry) {
  ShootingItem* open = Template("Items/OpenRifle");
  ASSERT_NE(open, nullptr);
  open->Load();
  // An item counts as unlocked when it is authored open or when it was bought, so isUnlock is true
  // here while playerUnlock stays false.
  EXPECT_TRUE(open->isUnlock());
  EXPECT_FALSE(open->playerUnlock);
  EXPECT_FALSE(store->HasKey("UnlockOpenRifle"));
}

TEST_F(ShootingItemTest, BuyingWritesOneUnderUnlockAndTheTemplateNameAndAFreshTemplateReadsIt) {
  ShootingItem* rifle = Template("Items/TestRifle");
  ASSERT_NE(rifle, nullptr);
  EXPECT_TRUE(rifle->inert());
  EXPECT_EQ(rifle->saveKey, "Unlock");
  EXPECT_EQ(rifle->price, 800);
  EXPECT_EQ(rifle->uiModel.get(), rifle->gameObject()->FindChild("Model"));
  rifle->Load();
  EXPECT_FALSE(rifle->isUnlock());

  rifle->Unlock();
  EXPECT_TRUE(rifle->isUnlock());
  EXPECT_EQ(store->GetInt("UnlockTestRifle", -1), 1);

  engine::TemplateLibrary::Clear();  // as after a restart
  // From here on the old rifle pointer is not used. The fresh template starts with playerUnlock
  // false, so the true seen after Load can come from the store alone.
  ShootingItem* fresh = Template("Items/TestRifle");
  ASSERT_NE(fresh, nullptr);
  EXPECT_FALSE(fresh->playerUnlock);
  fresh->Load();
  EXPECT_TRUE(fresh->playerUnlock);
  EXPECT_TRUE(fresh->isUnlock());
}

TEST_F(ShootingItemTest, StoredValuesOtherThanZeroCountAsBought) {
  struct Case {
    std::optional<int> stored;
    bool bought;
  };
  const Case cases[] = {{std::nullopt, false}, {0, false}, {1, true}, {2, true}, {-1, true}};
  ShootingItem* rifle = Template("Items/TestRifle");
  ASSERT_NE(rifle, nullptr);
  for (const Case& c : cases) {
    // Clearing the store keeps a row from reading the entry written by the row before it.
    store->DeleteAll();
    if (c.stored) store->SetInt("UnlockTestRifle", *c.stored);
    rifle->Load();
    EXPECT_EQ(rifle->playerUnlock, c.bought) << (c.stored ? std::to_string(*c.stored) : "absent");
  }
}

TEST_F(ShootingItemTest, TheObjectNameIsTheIdentitySoSameNamedItemsShareAnEntry) {
  auto* a = world.CreateObject("Sniper")->AddComponent<ShootingItem>();
  auto* b = world.CreateObject("Sniper")->AddComponent<ShootingItem>();
  auto* other = world.CreateObject("Pistol")->AddComponent<ShootingItem>();
  a->Unlock();
  b->Load();
  other->Load();
  EXPECT_TRUE(b->playerUnlock);
  EXPECT_FALSE(other->playerUnlock);
  EXPECT_EQ(a->StoreKey(), "UnlockSniper");
  // Save writes the state as it is: 0 for an item not bought.
  other->Save();
  // The fallback of -1 tells a stored 0 apart from a missing entry.
  EXPECT_EQ(store->GetInt("UnlockPistol", -1), 0);
}

TEST(ShootingPropertyType, NamesAndValues) {
  EXPECT_EQ(static_cast<int>(ShootingPropertyType::BulletSpeed), 0);
  EXPECT_EQ(static_cast<int>(ShootingPropertyType::LoseGoldBounsPlus), 5);
  EXPECT_EQ(engine::EnumToName(ShootingPropertyType::WinGoldBounsPlus), "WinGoldBounsPlus");
  // Enumerators are looked up by their exact spelling, so renaming one breaks data that refers to
  // it by name.
  EXPECT_EQ(engine::EnumFromName<ShootingPropertyType>("RedDotMul"), ShootingPropertyType::RedDotMul);
}

// ---- boosters ----------------------------------------------------------------------------

class BoosterTest : public StoreTest {
 protected:
  // The boosters made here share one object name, so only the type separates their keys. Set the
  // type before Load or ChangeCount, or the wrong entry is used.
  ShootingGameBooster* Make(ShootingGameBooster::BoosterType type) {
    auto* booster = world.CreateObject("Booster")->AddComponent<ShootingGameBooster>();
    booster->type = type;
    return booster;
  }
};

TEST_F(BoosterTest, KeysAreBoosterCountAndTheKindsName) {
  using T = ShootingGameBooster::BoosterType;
  EXPECT_EQ(Make(T::ClearWind)->StoreKey(), "BoosterCountClearWind");
  EXPECT_EQ(Make(T::MaxZoom)->StoreKey(), "BoosterCountMaxZoom");
  EXPECT_EQ(Make(T::ScoreBouns)->StoreKey(), "BoosterCountScoreBouns");
}

TEST_F(BoosterTest, ChangesStartFromTheStoredCountClampAtZeroAndSave) {
  struct Case {
    std::optional<int> stored;
    int change;
    int expected;
  };
  // Both ends are clamped: 1 - 10 stores 0, and max - 1 plus 5 would overflow an int, so the count
  // stops at max. A missing entry counts as 0.
  const Case cases[] = {
      {2, 3, 5},         // buying a pack of 3
      {0, -1, 0},        // spending with none left stores 0, not -1
      {std::nullopt, -1, 0},
      {std::nullopt, 1, 1},
      {4, -1, 3},
      {1, -10, 0},
      {std::numeric_limits<int>::max() - 1, 5, std::numeric_limits<int>::max()},
  };
  for (const Case& c : cases) {
    store->DeleteAll();
    if (c.stored) store->SetInt("BoosterCountMaxZoom", *c.stored);
    ShootingGameBooster* booster = Make(ShootingGameBooster::BoosterType::MaxZoom);
    booster->Load();
    booster->ChangeCount(c.change);
    EXPECT_EQ(booster->count(), c.expected) << c.change;
    // The fallback of -999 matches no expected count, so a change that was never saved fails here.
    EXPECT_EQ(store->GetInt("BoosterCountMaxZoom", -999), c.expected) << c.change;
  }
}

TEST_F(BoosterTest, ANeverBoughtKindReadsZeroAndKindsKeepSeparateCounts) {
  ShootingGameBooster* wind = Make(ShootingGameBooster::BoosterType::ClearWind);
  ShootingGameBooster* bonus = Make(ShootingGameBooster::BoosterType::ScoreBouns);
  wind->Load();
  bonus->Load();
  EXPECT_EQ(wind->count(), 0);
  wind->ChangeCount(2);
  // Loading again after the other kind has stored 2 would show that 2 if both kinds used one key.
  // The missing key below also shows that Load by itself writes nothing.
  bonus->Load();
  EXPECT_EQ(bonus->count(), 0);
  EXPECT_FALSE(store->HasKey("BoosterCountScoreBouns"));
}

TEST_F(BoosterTest, KindLoadsByNameFromData) {
  // This fixture registers no components in its set-up, so it is done here, before the loader has
  // to resolve the type name in the JSON.
  RegisterTargetsComponents();
  ASSERT_TRUE(world.LoadSceneFromJson("Boosters", R"({"objects": [{"name": "Zoom", "components": [
      {"type": "ShootingGameBooster", "fields": {"type": "MaxZoom"}}]}]})", "boosters.json"))
      << (world.lastLoadErrors().empty() ? "" : world.lastLoadErrors().front());
  auto* booster = world.FindFirst<ShootingGameBooster>();
  ASSERT_NE(booster, nullptr);
  EXPECT_EQ(booster->type, ShootingGameBooster::BoosterType::MaxZoom);
  EXPECT_EQ(booster->count(), 0);
}

}  // namespace
}  // namespace game
