/*
 * Checks how a count of wins is turned into a stage on a ladder made of groups, and how many of
 * those wins fall inside that stage. Ladder builds a manager from plain lists of numbers, and the
 * tests then ask GetStage and GroupOf about it. Both return a pointer and write a second result
 * through a reference, which they leave untouched when they find nothing. The last test loads a
 * ladder from scene JSON instead.
 */
#include "game/core/battle_stage.h"

#include "engine/scene/world.h"
#include "game/core/register.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace game {
namespace {

// Each inner list is one group's wins per stage; stage ids count 1.. along the ladder.
BattleStageManager* Ladder(engine::World& world, const std::vector<std::vector<int>>& groups) {
  // The id runs on across groups, so the first stage of a later group follows the last of the one
  // before. Each group is filled before the next is added, because growing m_battleStages may move
  // its elements and leave the group reference dangling.
  auto* manager = world.CreateObject("Stages")->AddComponent<BattleStageManager>();
  int id = 1;
  for (const auto& counts : groups) {
    BattleStage& group = manager->m_battleStages.emplace_back();
    for (int count : counts) {
      BattleStage::Stage& stage = group.m_stages.emplace_back();
      stage.m_stageID = id++;
      stage.m_starCount = count;
    }
  }
  return manager;
}

// Wins are used up stage by stage, and an exact fill moves on to the next stage with 0. With {2},
// {2, 4} and 5 wins, 5 - 2 - 2 = 1 win lies in stage 3. With {3, 3, 5} and 20 wins, 20 - 3 - 3 =
// 14 stay in the last stage, although it asks for only 5.
TEST(BattleStageManager, FindsTheStageAndTheWinsInsideIt) {
  struct Case {
    std::vector<std::vector<int>> ladder;
    int wins;
    int stageID;
    int startCount;
  };
  const Case cases[] = {
      {{{3, 3, 5}}, 0, 1, 0},
      {{{3, 3, 5}}, 2, 1, 2},
      {{{3, 3, 5}}, 3, 2, 0},
      {{{3, 3, 5}}, 6, 3, 0},
      {{{3, 3, 5}}, 20, 3, 14},  // the last stage takes every count beyond the ladder
      {{{3, 0, 5}}, 3, 3, 0},    // the empty middle stage is passed over
      {{{3, 0}}, 3, 2, 0},       // unless it is the very last one
      {{{3, 0}}, 9, 2, 6},
      {{{2}, {2, 4}}, 2, 2, 0},  // groups continue one another
      {{{2}, {2, 4}}, 5, 3, 1},
      {{{2}, {2, 4}}, 100, 3, 96},
      {{{2, 2}, {}}, 7, 2, 5},   // an empty last group leaves the last stage before it
  };
  for (const Case& c : cases) {
    engine::World world;
    BattleStageManager* manager = Ladder(world, c.ladder);
    // No row expects -1, so a start count that is never written shows up as a failure.
    int startCount = -1;
    const BattleStage::Stage* stage = manager->GetStage(c.wins, startCount);
    ASSERT_NE(stage, nullptr) << c.wins;
    EXPECT_EQ(stage->stageID(), c.stageID) << c.wins;
    EXPECT_EQ(startCount, c.startCount) << c.wins;
  }
}

// Two ladders without a stage: one with no groups at all, one with two empty groups.
TEST(BattleStageManager, NoStagesGiveNoneAndLeaveStartCountAlone) {
  for (const std::vector<std::vector<int>>& ladder : {std::vector<std::vector<int>>{}, {{}, {}}}) {
    engine::World world;
    int startCount = 42;
    EXPECT_EQ(Ladder(world, ladder)->GetStage(3, startCount), nullptr);
    EXPECT_EQ(startCount, 42);
  }
}

// Adding up the first two counts would pass the largest int. Taking each count off the wins stays
// in range: kMax - kMax = 0, which is the start of stage 2.
TEST(BattleStageManager, HugeAuthoredCountsDoNotOverflow) {
  engine::World world;
  constexpr int kMax = std::numeric_limits<int>::max();
  BattleStageManager* manager = Ladder(world, {{kMax, kMax, 5}});
  int startCount = -1;
  EXPECT_EQ(manager->GetStage(kMax, startCount)->stageID(), 2);
  EXPECT_EQ(startCount, 0);
}

// The index is the stage's place inside its own group, counted from 0, not its place on the whole
// ladder: the last stage here is third overall but has index 1.
TEST(BattleStageManager, GroupOfNamesTheGroupAndThePlaceOfAStage) {
  engine::World world;
  BattleStageManager* manager = Ladder(world, {{3}, {3, 4}});
  int index = -1;
  EXPECT_EQ(manager->GroupOf(manager->m_battleStages[1].GetStage(1), index), &manager->m_battleStages[1]);
  EXPECT_EQ(index, 1);
  EXPECT_EQ(manager->GroupOf(manager->m_battleStages[0].GetStage(0), index), &manager->m_battleStages[0]);
  EXPECT_EQ(index, 0);
  const BattleStage::Stage stranger;
  index = 7;
  EXPECT_EQ(manager->GroupOf(&stranger, index), nullptr);
  EXPECT_EQ(index, 7) << "a stage of no group leaves the index alone";
}

// With two stages the valid indexes are 0 and 1; one past the end and a negative index both give
// null.
TEST(BattleStage, StagesByIndex) {
  BattleStage group;
  group.m_stages.resize(2);
  group.m_stages[1].m_stageID = 9;
  EXPECT_EQ(group.stageCount(), 2);
  EXPECT_EQ(group.GetStage(1)->stageID(), 9);
  EXPECT_EQ(group.GetStage(2), nullptr);
  EXPECT_EQ(group.GetStage(-1), nullptr);
}

// The component types are registered before the load because the JSON names them by text. A failed
// load prints its first error. Five wins less the 3 of the first stage leave 2 in the second,
// whose m_id of 12 is a separate value from its m_stageID of 2.
TEST(BattleStageManager, LadderLoadsFromSceneData) {
  RegisterCoreComponents();
  engine::World world;
  ASSERT_TRUE(world.LoadSceneFromJson("Ladder", R"({"objects": [{"name": "Stages", "components": [
      {"type": "BattleStageManager", "fields": {"m_battleStages": [
        {"m_name": {"languages": [{"systemLanguage": "English", "languageText": "Bronze", "fontSize": 40}]},
         "m_stages": [{"m_stageID": 1, "m_id": 11, "m_starCount": 3}, {"m_stageID": 2, "m_id": 12, "m_starCount": 4}]}
      ]}}]}]})", "ladder.json"))
      << (world.lastLoadErrors().empty() ? "" : world.lastLoadErrors().front());
  auto* manager = world.FindFirst<BattleStageManager>();
  ASSERT_NE(manager, nullptr);
  ASSERT_EQ(manager->m_battleStages.size(), 1u);
  EXPECT_EQ(manager->m_battleStages[0].m_name.GetLanguage(engine::SystemLanguage::English)->languageText, "Bronze");
  int startCount = 0;
  const BattleStage::Stage* stage = manager->GetStage(5, startCount);
  ASSERT_NE(stage, nullptr);
  EXPECT_EQ(stage->id(), 12);
  EXPECT_EQ(startCount, 2);
}

}  // namespace
}  // namespace game
