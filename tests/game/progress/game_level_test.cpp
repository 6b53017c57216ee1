/*
 * Checks how levels unlock, store progress and find their successors, first on levels built in
 * code and then on a template loaded from fixture assets. Progress lives in two places, the
 * key-value store and each level's fields, and many tests turn on which of them a call reads or
 * writes. LoadData carries the store's values into the fields, so a test that changes the store
 * usually loads again before it asks. The built levels hang on one shared manager, which Build
 * must create before Level can look anything up.
 */
#include "game/progress/game_level.h"

#include "engine/core/log.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene_loader.h"
#include "game/progress/register.h"
#include "progress_fixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

namespace game {
namespace {

using namespace game::testing;
using ::testing::ElementsAre;

// A manager with groups of the given sizes; levels numbered 1.. in play order, the very first
// open from the start. Built live in the world: level rules do not care where levels live.
class GameLevelTest : public ProgressTest {
 protected:
  GameLevelManager* Build(const std::vector<int>& groupSizes) {
    manager = world().CreateObject("GameLevelManager")->AddComponent<GameLevelManager>();
    // The number runs on across groups while the in-group index restarts: sizes {3, 1, 0, 2} give
    // level IDs 1 to 6, and the last level is index 1 of group 3.
    int number = 1;
    for (std::size_t g = 0; g < groupSizes.size(); ++g) {
      GameLevelGroup* group = manager->AddGroup();
      group->m_ID = static_cast<int>(g);
      for (int l = 0; l < groupSizes[g]; ++l) {
        auto* level = world().CreateObject("Level" + std::to_string(number))->AddComponent<GameLevel>();
        level->m_levelManager = manager;
        level->SetMyGroupID(static_cast<int>(g));
        level->SetLevelInGroupID(l);
        level->SetLevelID(number++);
        group->AddLevel(level);
      }
    }
    // Sets the level's own field and writes no key to the store. If the first group is empty,
    // Level gives null and nothing starts open.
    if (GameLevel* first = Level(0, 0)) first->m_isUnlock = true;
    return manager;
  }
  GameLevel* Level(int group, int index) {
    GameLevelGroup* g = manager->GetGroup(group);
    return g ? g->GetLevel(index) : nullptr;
  }
  // Plays a Bullet level to completion with a score, as the game controller does.
  void Complete(GameLevel* level, int score) {
    // Brings the stored stars and best score into the fields before the new results are set
    // against them.
    level->LoadData();
    int stars = 0;
    // Tests the highest threshold first: with {100, 200, 300}, a score of 250 fails 300 and passes
    // 200, giving two stars. Thresholds left at 0 are met by a score of 0, which then earns three.
    if (score >= level->GetStarScore(3)) stars = 3;
    else if (score >= level->GetStarScore(2)) stars = 2;
    else if (score >= level->GetStarScore(1)) stars = 1;
    level->SetStar(stars);
    level->UnlockNextLevel();
    level->SetBestScore(score);
  }
  bool Opens(GameLevel* level) {
    // Needed because Unlock writes to the store and leaves the field isUnlock reads as it was.
    level->LoadData();
    return level->isUnlock();
  }

  // Null until Build runs. Level uses it unchecked.
  GameLevelManager* manager = nullptr;
};

TEST_F(GameLevelTest, KeysJoinGroupAndInGroupIndexWithoutSeparators) {
  struct Case {
    int group, inGroup, levelID;
    const char* stars;
    const char* unlock;
    const char* best;
  };
  // In each case the level ID differs from the in-group index (3 and 2, 99 and 0, 7 and 10), so a
  // key built from the wrong number fails.
  const Case cases[] = {
      {0, 2, 3, "StarCount:GroupID0LevelID2", "LevelUnlock:GroupID0LevelID2", "LevelBestScore:GroupID0LevelID2"},
      {12, 0, 99, "StarCount:GroupID12LevelID0", "LevelUnlock:GroupID12LevelID0", "LevelBestScore:GroupID12LevelID0"},
      {1, 10, 7, "StarCount:GroupID1LevelID10", "LevelUnlock:GroupID1LevelID10", "LevelBestScore:GroupID1LevelID10"},
  };
  for (const Case& c : cases) {
    auto* level = world().CreateObject("L")->AddComponent<GameLevel>();
    level->SetMyGroupID(c.group);
    level->SetLevelInGroupID(c.inGroup);
    level->SetLevelID(c.levelID);  // not part of any key
    EXPECT_EQ(level->StarKey(), c.stars);
    EXPECT_EQ(level->UnlockKey(), c.unlock);
    EXPECT_EQ(level->BestScoreKey(), c.best);
  }
}

TEST_F(GameLevelTest, DefaultsOfANewLevel) {
  auto* level = world().CreateObject("L")->AddComponent<GameLevel>();
  EXPECT_EQ(level->gameMode(), ShootingGameMode::Bullet);
  EXPECT_EQ(level->timeLimit(), 60);
  EXPECT_EQ(level->targetDistance(), 20);
  EXPECT_FLOAT_EQ(level->minWindIntensity(), 0.5f);
  EXPECT_FLOAT_EQ(level->maxWindIntensity(), 1.0f);
  EXPECT_THAT(level->starScores, ElementsAre(0, 0, 0));
  EXPECT_FALSE(level->isUnlock());
  // This level was given no manager, and the lookup has to cope with that.
  EXPECT_EQ(level->GetNextLevel(), nullptr);
}

TEST_F(GameLevelTest, AbsentProgressReadsAsNothingEarned) {
  Build({2});
  GameLevel* level = Level(0, 1);
  // Stale values go into the fields so that the zeros below prove LoadData resets them when keys
  // are absent, rather than leaving them alone.
  level->getStarCount = 3;
  level->m_bestScore = 99;
  level->m_isPlayerUnlock = true;
  level->LoadData();
  EXPECT_EQ(level->starCount(), 0);
  EXPECT_EQ(level->bestScore(), 0);
  EXPECT_FALSE(level->m_isPlayerUnlock);
}

TEST_F(GameLevelTest, StarScoresOutsideOneToTheirCountAreZero) {
  auto* level = world().CreateObject("L")->AddComponent<GameLevel>();
  level->starScores = {100, 200, 300};
  EXPECT_EQ(level->GetStarScore(1), 100);
  EXPECT_EQ(level->GetStarScore(3), 300);
  // Stars count from one, so star 1 reads entry 0. Both 0 and 4 lie just outside the three
  // entries.
  for (int star : {0, 4, -1}) EXPECT_EQ(level->GetStarScore(star), 0) << star;
  // The upper bound follows the list's size, not a fixed three.
  level->starScores = {50};
  EXPECT_EQ(level->GetStarScore(2), 0);
}

TEST_F(GameLevelTest, StarsNeverDecreaseAndOnlyABetterScoreIsStored) {
  Build({2});
  GameLevel* level = Level(0, 0);
  level->starScores = {100, 200, 300};
  Complete(level, 250);
  // The default of -1 tells a missing key from a stored zero.
  EXPECT_EQ(store->GetInt("StarCount:GroupID0LevelID0", -1), 2);
  EXPECT_EQ(store->GetInt("LevelBestScore:GroupID0LevelID0", -1), 250);

  level->LoadData();
  EXPECT_FALSE(level->SetBestScore(150));
  // An equal score is not an improvement, so it is refused like a lower one.
  EXPECT_FALSE(level->SetBestScore(250));
  level->SetStar(1);
  EXPECT_EQ(store->GetInt("StarCount:GroupID0LevelID0", -1), 2);
  EXPECT_EQ(store->GetInt("LevelBestScore:GroupID0LevelID0", -1), 250);
  EXPECT_EQ(level->starCount(), 2);

  EXPECT_TRUE(level->SetBestScore(251));
  EXPECT_EQ(level->bestScore(), 251);
  level->SetStar(3);
  EXPECT_EQ(level->starCount(), 3);
  EXPECT_EQ(store->GetInt("StarCount:GroupID0LevelID0", -1), 3);
}

TEST_F(GameLevelTest, NextLevelRunsThroughTheGroupsAndStopsAtTheEnd) {
  // The sizes cover a step inside a group, a step into the next one, an empty group in the way and
  // the very last level. The search does not jump over group 2 to reach group 3.
  Build({3, 1, 0, 2});
  EXPECT_EQ(Level(0, 0)->GetNextLevel(), Level(0, 1));
  EXPECT_EQ(Level(0, 2)->GetNextLevel(), Level(1, 0));
  EXPECT_EQ(Level(1, 0)->GetNextLevel(), nullptr);  // the following group is empty: the chain ends
  EXPECT_EQ(Level(3, 0)->GetNextLevel(), Level(3, 1));
  EXPECT_EQ(Level(3, 1)->GetNextLevel(), nullptr);
}

TEST_F(GameLevelTest, CompletingTheLastLevelOfAGroupUnlocksTheFirstOfTheNext) {
  Build({2, 2});
  EXPECT_TRUE(Opens(Level(0, 0)));
  EXPECT_FALSE(Opens(Level(0, 1)));
  // A score of 0 still unlocks the follower; unlocking does not depend on points.
  Complete(Level(0, 0), 0);
  EXPECT_EQ(store->GetString("LevelUnlock:GroupID0LevelID1", ""), "True");
  EXPECT_TRUE(Opens(Level(0, 1)));
  EXPECT_FALSE(Opens(Level(1, 0)));

  Complete(Level(0, 1), 0);
  EXPECT_EQ(store->GetString("LevelUnlock:GroupID1LevelID0", ""), "True");
  EXPECT_TRUE(Opens(Level(1, 0)));
  EXPECT_TRUE(manager->GetGroup(1)->isUnlock());
}

TEST_F(GameLevelTest, CompletingTheLastLevelOfTheLastGroupUnlocksNothing) {
  Build({1, 2});
  Complete(Level(1, 1), 10);
  // The keys a wrong step could write: the first level of a group past the end, the next index in
  // the last group, and a wrap to the very first level.
  for (const auto& key : {"LevelUnlock:GroupID2LevelID0", "LevelUnlock:GroupID1LevelID2", "LevelUnlock:GroupID0LevelID0"})
    EXPECT_FALSE(store->HasKey(key)) << key;
}

TEST_F(GameLevelTest, UnlockWritesTheStoreButNotTheLevelUntilItLoads) {
  Build({2});
  GameLevel* second = Level(0, 1);
  second->Unlock();
  EXPECT_FALSE(second->isUnlock());
  second->LoadData();
  EXPECT_TRUE(second->isUnlock());
}

TEST_F(GameLevelTest, OnlyTheExactTextTrueCountsAsUnlocked) {
  Build({2});
  GameLevel* level = Level(0, 1);
  // Case and trailing spaces matter: "true" and "True " must both leave the level locked.
  for (const char* text : {"true", "TRUE", "True ", "1", "yes", ""}) {
    store->SetString(level->UnlockKey(), text);
    EXPECT_FALSE(Opens(level)) << '"' << text << '"';
  }
  store->SetInt(level->UnlockKey(), 1);  // an integer is not the text either
  EXPECT_FALSE(Opens(level));
  store->SetString(level->UnlockKey(), "True");
  EXPECT_TRUE(Opens(level));
}

TEST_F(GameLevelTest, APremiseChainDecidesAndTheLevelsOwnFlagsAreIgnored) {
  Build({4});
  GameLevel* a = Level(0, 0);  // open from the start
  GameLevel* b = Level(0, 1);
  GameLevel* c = Level(0, 2);
  GameLevel* d = Level(0, 3);
  // The chain runs d to c to b. Since b has no premise, its own state decides for all three.
  c->m_unlockPremise = b;
  d->m_unlockPremise = c;

  // Own key "True" but the premise is locked: locked.
  store->SetString(d->UnlockKey(), "True");
  // With the key and this flag both set, d would be open by its own data, so a locked result can
  // come from the premise alone.
  d->m_isUnlock = true;
  EXPECT_FALSE(Opens(d));
  EXPECT_FALSE(Opens(c));

  // The end of the chain opens through the store; the premise's data is loaded on the way.
  store->SetString(b->UnlockKey(), "True");
  // The field predates the store write above. Asking d has to read b again from the store, which
  // is why the field is true two lines on.
  EXPECT_FALSE(b->m_isPlayerUnlock);
  EXPECT_TRUE(d->isUnlock());
  EXPECT_TRUE(b->m_isPlayerUnlock);
  EXPECT_TRUE(c->isUnlock());

  // An authored-open premise opens its followers.
  c->m_unlockPremise = a;
  EXPECT_TRUE(c->isUnlock());
}

TEST_F(GameLevelTest, APremiseLoopIsLockedAndLoggedInsteadOfRecursingForever) {
  Build({3});
  GameLevel* a = Level(0, 0);
  GameLevel* b = Level(0, 1);
  GameLevel* c = Level(0, 2);
  // Gives a its own stored unlock, so that the locked result comes from the loop and not from
  // missing progress.
  store->SetString(a->UnlockKey(), "True");
  a->m_unlockPremise = b;
  b->m_unlockPremise = c;
  c->m_unlockPremise = a;
  // Must exist before isUnlock runs, or the error is logged with nothing capturing it.
  engine::LogCapture log;
  EXPECT_FALSE(a->isUnlock());
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "unlock premise chain loops"));
  // The shortest loop, a level that is its own premise.
  b->m_unlockPremise = b;
  EXPECT_FALSE(b->isUnlock());
}

TEST_F(GameLevelTest, GroupIsUnlockFollowsItsFirstLevel) {
  Build({0, 2});
  EXPECT_FALSE(manager->GetGroup(0)->isUnlock());  // no levels
  EXPECT_FALSE(manager->GetGroup(1)->isUnlock());
  store->SetString(Level(1, 0)->UnlockKey(), "True");
  EXPECT_TRUE(manager->GetGroup(1)->isUnlock());  // loads the first level's data itself
}

TEST_F(GameLevelTest, LoadSceneNamePrefersTheLevelThenTheGroup) {
  Build({1, 1});
  GameLevel* level = Level(0, 0);
  EXPECT_EQ(level->loadSceneName(), "");  // callers then load "Scene01"
  // The name is looked up on each request: the level sees the group's change without loading
  // again.
  manager->GetGroup(0)->m_sceneName = "Desert";
  EXPECT_EQ(level->groupSceneName(), "Desert");
  EXPECT_EQ(level->loadSceneName(), "Desert");
  level->m_sceneName = "Snow";
  EXPECT_EQ(level->loadSceneName(), "Snow");
  // With its own name gone the level falls back to its group, but index 5 matches neither of the
  // two groups, so both lookups end empty.
  level->m_sceneName.clear();
  level->SetMyGroupID(5);  // beyond the groups
  EXPECT_EQ(level->groupSceneName(), "");
  EXPECT_EQ(level->loadSceneName(), "");
}

TEST_F(GameLevelTest, GroupNamesNameEmptyOnesUnnamed) {
  Build({0, 0, 0});
  manager->GetGroup(0)->name = "Forest";
  manager->GetGroup(2)->name = "Harbour";
  // An unnamed group keeps its place in the list, so positions still equal group indices.
  EXPECT_THAT(manager->groupNames(), ElementsAre("Forest", "Unnamed", "Harbour"));
}

TEST_F(GameLevelTest, LookupsBeyondTheEndGiveNone) {
  Build({2});
  // Index 2 is the first past a group of two; -1 covers the negative side.
  for (int i : {2, 3, -1}) EXPECT_EQ(manager->GetGroup(0)->GetLevel(i), nullptr) << i;
  for (int i : {1, -1}) EXPECT_EQ(manager->GetGroup(i), nullptr) << i;
}

TEST_F(GameLevelTest, AuthoringOperationsKeepIndicesAndTheStore) {
  Build({3});
  GameLevelGroup* group = manager->GetGroup(0);
  GameLevel* a = Level(0, 0);
  GameLevel* b = Level(0, 1);
  GameLevel* c = Level(0, 2);

  group->AddLevel(b);  // already held
  EXPECT_EQ(group->levelCount(), 3);
  group->RemoveLevel(b);
  EXPECT_EQ(group->levelCount(), 2);
  EXPECT_EQ(group->GetLevel(1), c);
  // Now at position 1 but still numbered 2. The store keys are built from this number, so c's
  // saved progress stays its own when a neighbour is removed.
  EXPECT_EQ(c->levelInGroupID(), 2);  // not renumbered
  group->RemoveLevel(b);              // not held any more
  group->RemoveLevelAt(2);            // beyond the end
  EXPECT_EQ(group->levelCount(), 2);
  group->RemoveLevelAt(0);
  EXPECT_EQ(group->GetLevel(0), c);
  group->AddLevel(a);
  // Adding appends: a, once first, now stands behind c.
  EXPECT_EQ(group->GetLevel(1), a);

  GameLevelGroup* added = manager->AddGroup();
  EXPECT_EQ(manager->groupCount(), 2);
  EXPECT_TRUE(added->isInGame());
  EXPECT_EQ(added->levelCount(), 0);
  EXPECT_EQ(added->m_levelManager.get(), manager);
  manager->RemoveGroup(manager->GetGroup(0));
  EXPECT_EQ(manager->groupCount(), 1);
  // The added, empty group has moved down from index 1 to 0.
  EXPECT_EQ(manager->GetGroup(0)->levelCount(), 0);
  manager->RemoveGroup(nullptr);
  EXPECT_EQ(manager->groupCount(), 1);
  // Adding and removing levels and groups leaves no progress behind in the store.
  EXPECT_EQ(store->HasKey(a->UnlockKey()), false);
}

// The authored layout: the manager at the root of one template, the levels as its children.
class LevelTemplateTest : public ProgressTest {
 protected:
  void SetUp() override {
    // Registered before the template is fetched, so that the loader can create the level
    // components it names.
    RegisterProgressComponents();
    engine::Resources::SetRoot(PROGRESS_FIXTURES);
  }
  void TearDown() override {
    // The library and the resource root are shared by the whole process, so both are reset for the
    // tests that follow.
    engine::TemplateLibrary::Clear();
    engine::Resources::SetRoot(LONGSHOT_SOURCE_ASSETS);
  }
};

TEST_F(LevelTemplateTest, LevelsLoadFromATemplateAndChainAcrossGroups) {
  engine::SceneObject* root = engine::TemplateLibrary::Get("Levels/TestLevels");
  ASSERT_NE(root, nullptr);
  auto* levels = root->GetComponent<GameLevelManager>();
  ASSERT_NE(levels, nullptr);
  ASSERT_EQ(levels->groupCount(), 2);
  EXPECT_THAT(levels->groupNames(), ElementsAre("Beginner", "Unnamed"));

  GameLevel* first = levels->GetGroup(0)->GetLevel(0);
  GameLevel* battle = levels->GetGroup(0)->GetLevel(1);
  GameLevel* timed = levels->GetGroup(1)->GetLevel(0);
  GameLevel* premised = levels->GetGroup(1)->GetLevel(1);
  ASSERT_TRUE(first && battle && timed && premised);
  // The levels are used straight from the template and stay inert, yet the premise checks and
  // store writes below work on them.
  EXPECT_TRUE(first->inert());
  EXPECT_EQ(first->levelManager(), levels);
  EXPECT_THAT(first->starScores, ElementsAre(100, 200, 300));
  EXPECT_EQ(battle->gameMode(), ShootingGameMode::Battle);
  EXPECT_EQ(timed->gameMode(), ShootingGameMode::TimeGame);
  EXPECT_EQ(timed->timeLimit(), 45);
  EXPECT_TRUE(timed->haveWind());
  EXPECT_EQ(timed->loadSceneName(), "Scene02");  // from its group
  EXPECT_EQ(battle->loadSceneName(), "");
  EXPECT_EQ(premised->unlockPremise(), battle);

  EXPECT_TRUE(first->isUnlock());
  EXPECT_EQ(battle->GetNextLevel(), timed);
  // As the last level of group 0, battle hands on to index 0 of group 1, hence the key below.
  battle->UnlockNextLevel();
  EXPECT_EQ(store->GetString("LevelUnlock:GroupID1LevelID0", ""), "True");
  // Completing battle does not open premised; what counts is whether battle itself is unlocked,
  // and it is not yet.
  EXPECT_FALSE(premised->isUnlock());
  // Writes battle's unlock key. The check on premised then reads battle from the store, with no
  // explicit LoadData here.
  first->UnlockNextLevel();
  EXPECT_TRUE(premised->isUnlock());
}

}  // namespace
}  // namespace game
