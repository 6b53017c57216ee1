// The daily missions on the menu's level list: the button, opening and closing the panel by touch,
// the rows' texts and bars, claiming by touch, the switch and the language.
#include "missions_fixture.h"

#include "engine/scene/scene_object.h"
#include "game/foundation/ref_language.h"
#include "game/missions/daily_missions_switch.h"
#include "game/progress/time_manager.h"
#include "game/progress/timestamp.h"
#include "game/ui/menu/ui_game_level_list_ui.h"

#include <fmt/format.h>

#include <chrono>

namespace game {
namespace {

using testing::MissionsPanelTest;

// Drives the missions panel in the running menu and checks it against DailyMissionBook, the
// profile and the store. Each test writes what it needs to the store before OpenMenu, because the
// profile reads its counters at start-up. Expected texts and rewards are mostly computed from the
// day's own set, so the tests do not depend on which missions are drawn. Row i of the panel stands
// for slot i of the book throughout.
TEST_F(MissionsPanelTest, TheButtonOpensThePanelOfTodaysMissionsAndItClosesAgain) {
  // Two levels give a level mission some progress on days that draw one, yet the summary must
  // still read 0/3, so no such mission may be finished by two.
  store->SetInt("Player_CompletedLevelCount", 2);
  UI_DailyMissionsUI* missions = OpenMenu();
  ASSERT_TRUE(missions);
  EXPECT_TRUE(missions->gameObject()->activeInHierarchy());
  EXPECT_FALSE(missions->isOpen());
  // As a child of the level list, the missions are shown and hidden together with that page.
  EXPECT_EQ(missions->gameObject()->parent(), UI_GameLevelListUI::instance()->gameObject());
  EXPECT_EQ(TextOf(missions->summaryText), "0/3");
  EXPECT_FALSE(missions->readyMark->activeSelf());

  Tap(*missions->missionsButton->gameObject());
  ASSERT_TRUE(missions->isOpen());
  ASSERT_EQ(missions->rows.size(), 3u);
  const DailyMissionSet set = DailyMissionBook::Missions();
  for (std::size_t i = 0; i < 3; ++i) {
    UI_DailyMissionRow& row = *missions->rows[i];
    const MissionProgress progress = DailyMissionBook::Progress(static_cast<int>(i));
    EXPECT_EQ(TextOf(row.missionText), MissionText(set[i])) << i;
    EXPECT_EQ(TextOf(row.progressText), fmt::format("{}/{}", progress.current, set[i].target)) << i;
    // Bar and text come from the same progress: 2 of 3 reads "2/3" and fills two thirds.
    EXPECT_FLOAT_EQ(row.barFill->fillAmount(), progress.fraction()) << i;
    EXPECT_EQ(TextOf(row.rewardText), fmt::format("+{}", set[i].reward)) << i;
    EXPECT_EQ(Caption(row.claimButton), "Claim") << i;
    EXPECT_FALSE(row.claimButton->button()->interactable()) << "nothing is done yet: " << i;
  }
  Tap(*missions->missionsButton->gameObject());
  EXPECT_FALSE(missions->isOpen()) << "the button closes it";
  Tap(*missions->missionsButton->gameObject());
  ASSERT_TRUE(missions->isOpen());
  Tap(*missions->closeButton->gameObject());
  EXPECT_FALSE(missions->isOpen()) << "and so does the close button";
}

TEST_F(MissionsPanelTest, ADoneMissionIsClaimedByTouchOnceAndItsGoldSaved) {
  // Every counter is set to 50 before the menu opens, so all three missions are done whichever
  // kinds were drawn.
  StoreAllDone();
  store->SetInt("PlayerGold", 100);
  UI_DailyMissionsUI* missions = OpenMenu();
  ASSERT_TRUE(missions);
  EXPECT_EQ(TextOf(missions->summaryText), "3/3");
  EXPECT_TRUE(missions->readyMark->activeSelf()) << "a reward is waiting";
  Tap(*missions->missionsButton->gameObject());
  ASSERT_TRUE(missions->isOpen());

  const DailyMissionSet set = DailyMissionBook::Missions();
  UI_DailyMissionRow& row = *missions->rows[0];
  ASSERT_TRUE(row.claimButton->button()->interactable());
  Tap(*row.claimButton->gameObject());
  EXPECT_EQ(PlayerDataManager::inter()->gold(), 100 + set[0].reward);
  // The store is checked as well as the live profile, since the reward has to be saved by the
  // claim itself and not at some later point.
  EXPECT_EQ(store->GetInt("PlayerGold", -1), 100 + set[0].reward);
  EXPECT_EQ(Caption(row.claimButton), "Claimed");
  EXPECT_FALSE(row.claimButton->button()->interactable());
  // A second tap on the now disabled button must leave the gold as it was.
  Tap(*row.claimButton->gameObject());
  EXPECT_EQ(store->GetInt("PlayerGold", -1), 100 + set[0].reward) << "claimed once";

  Tap(*missions->rows[1]->claimButton->gameObject());
  Tap(*missions->rows[2]->claimButton->gameObject());
  // The three rewards add up on top of the starting 100, so each claim paid its own slot's reward
  // exactly once.
  EXPECT_EQ(store->GetInt("PlayerGold", -1), 100 + set[0].reward + set[1].reward + set[2].reward);
  EXPECT_FALSE(missions->readyMark->activeSelf()) << "nothing left to claim";
  EXPECT_TRUE(missions->isOpen());
}

TEST_F(MissionsPanelTest, SwitchedOffTheLevelListShowsNoMissionsYetANewDayStillMovesTheirDayOn) {
  store->SetInt(kDailyMissionsKey, 0);
  // The last launch was more than a day ago, on an older mission day.
  const auto now = std::chrono::system_clock::now();
  // 25 hours is past the 24 hours that make a new day, so this launch counts as one.
  store->SetString(TimeManager::kLastOpenAppTimeKey, FormatTimeStamp(now - std::chrono::hours(25)));
  // The stored mission day lies three days back, so the check below can pass only if start-up
  // moves it on, even with the panel switched off.
  store->SetInt(DailyMissionBook::kDayKey, static_cast<int>(DailyMissionBook::DayNumber(now)) - 3);
  UI_DailyMissionsUI* missions = OpenMenu();
  ASSERT_TRUE(missions);
  EXPECT_FALSE(missions->gameObject()->activeInHierarchy());
  ASSERT_TRUE(TimeManager::isNewDay());
  // At least, not equal: midnight may pass between taking now and the game's start-up, which would
  // store the following day.
  EXPECT_GE(store->GetInt(DailyMissionBook::kDayKey, -1), static_cast<int>(DailyMissionBook::DayNumber(now)));
  ASSERT_TRUE(UI_GameLevelListUI::instance());
  EXPECT_TRUE(UI_GameLevelListUI::instance()->playButton) << "the level list itself is whole";
}

TEST_F(MissionsPanelTest, AChangeOfLanguageRewritesTheOpenRows) {
  UI_DailyMissionsUI* missions = OpenMenu();
  ASSERT_TRUE(missions);
  missions->Open();
  const std::string english = TextOf(missions->rows[0]->missionText);
  RefLanguage::SetCurLang(engine::SystemLanguage::ChineseSimplified);
  Frames(1);
  const std::string chinese = TextOf(missions->rows[0]->missionText);
  // The language is static and outlives the test, so it goes back to English before the checks.
  RefLanguage::SetCurLang(engine::SystemLanguage::English);
  EXPECT_NE(chinese, english);
  // The expected text is built by setting curLang directly around one MissionText call, then
  // restoring it, so the comparison does not rely on the SetCurLang path being tested.
  EXPECT_EQ(chinese, [&] {
    RefLanguage::curLang = engine::SystemLanguage::ChineseSimplified;
    std::string text = MissionText(DailyMissionBook::Missions()[0]);
    RefLanguage::curLang = engine::SystemLanguage::English;
    return text;
  }());
  // No frame has run since the switch back to English, so the caption must already have been
  // rewritten by SetCurLang itself.
  EXPECT_EQ(Caption(missions->rows[0]->claimButton), "Claim");
}

}  // namespace
}  // namespace game
