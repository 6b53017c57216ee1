// The battle page's matching sequence on the real menu scene, frame by frame on a hand-driven
// clock: three frames to the search, the match after the drawn wait, the opponent shown for a
// second, the game scene two frames later; cancel, a hidden page and a missing network stop it.
#include "battle_page_fixture.h"

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "game/core/game_controller.h"
#include "game/core/shooting_player.h"
#include "game/foundation/ref_language.h"

#include <memory>

namespace game::testing {
namespace {

// Follows the status through Login, Connected, MatchPlayer, Matched and InitData to the loaded
// scene. The waits are read from the page's own fields, because the length of the search is drawn
// at random between two limits.
TEST_F(BattlePageTest, ABattleRequestMatchesAfterTheDrawnWaitAndLoadsTheBattleLevelTwoFramesAfterShowingTheOpponent) {
  ASSERT_TRUE(OpenBattlePage());
  ASSERT_EQ(page->status, Status::Wait);
  ASSERT_FALSE(PanelShown());
  // Capture starts before the press, since the line checked below is written during the click
  // itself.
  engine::LogCapture log;
  PressBattle();
  EXPECT_EQ(page->status, Status::Login);
  EXPECT_TRUE(log.Contains("ShowInterstitialLevel"));
  ASSERT_TRUE(GameController::gameLevelPrefab);
  EXPECT_EQ(GameController::gameLevelPrefab.get(), page->gameLevel.get());
  EXPECT_EQ(GameController::gameLevelPrefab->gameMode(), ShootingGameMode::Battle);

  Step();
  EXPECT_EQ(page->status, Status::Connected);
  EXPECT_TRUE(PanelShown());
  Step();
  ASSERT_EQ(page->status, Status::MatchPlayer);
  EXPECT_TRUE(SearchingShown());
  ASSERT_TRUE(GameController::mPlayer);
  EXPECT_FALSE(GameController::mPlayer->playerName.empty());
  EXPECT_EQ(page->matchUI->mPlayerName->text(), "Me");
  EXPECT_EQ(OpponentName(), "");
  EXPECT_GE(page->waitMatchTime, UI_BattleUI::kMinMatchSeconds);
  EXPECT_LE(page->waitMatchTime, UI_BattleUI::kMaxMatchSeconds);
  // Holds the clock time of the last status change, here the moment the search began.
  const float searchBegan = page->statusChangeTiemNote;
  // Keeping the shared pointer holds any earlier opponent alive, so a new one cannot land at the
  // same address and make the later inequality fail by chance.
  const std::shared_ptr<ShootingPlayer> previousOpponent = GameController::oPlayer;

  // Searching: the clock counts whole seconds until the wait is over, on that very frame.
  float lastSearchTime = 0;
  while (page->status == Status::MatchPlayer) {
    // Taken before the Step, so after the loop it is the clock of the last frame still searching.
    // With the checks below it brackets the wait: still under it one frame earlier, at or over it
    // on the matching frame.
    lastSearchTime = page->matchTime;
    Step();
    // Also ends the loop: a search that never matched would otherwise run forever.
    ASSERT_LT(world->clock().time() - searchBegan, page->waitMatchTime + 1) << "matched too late";
  }
  ASSERT_EQ(page->status, Status::Matched);
  EXPECT_LT(lastSearchTime, page->waitMatchTime);
  EXPECT_GE(page->matchTime, page->waitMatchTime);
  // The cast drops the fraction, so 3.98 s shows as 3. The label check with its fixed 00:0 holds
  // for single-digit seconds.
  EXPECT_EQ(page->matchUI->matchTime, static_cast<int>(page->matchTime));
  EXPECT_EQ(page->matchUI->matchTimeText->text(), "00:0" + std::to_string(static_cast<int>(page->matchTime)));
  ASSERT_TRUE(GameController::oPlayer);
  EXPECT_NE(GameController::oPlayer, previousOpponent);
  EXPECT_EQ(OpponentName(), GameController::oPlayer->playerName);
  EXPECT_FALSE(SearchingShown());

  // The opponent stays on show for one second, then InitData and LoadScene on the next frames.
  const float matchedAt = page->statusChangeTiemNote;
  int frames = 0;
  while (page->status == Status::Matched) {
    Step();
    ++frames;
  }
  EXPECT_EQ(page->status, Status::InitData);
  // 64 frames of 1/64 s make exactly one second, and since that fraction is exact in binary the
  // count can be compared without slack.
  EXPECT_EQ(frames, 64);
  EXPECT_FLOAT_EQ(page->statusChangeTiemNote - matchedAt, 1.0f);
  // Both participants are kept to show that the load hands over the same objects and does not draw
  // new ones.
  const auto human = GameController::mPlayer;
  const auto opponent = GameController::oPlayer;
  Step();
  EXPECT_EQ(world->sceneName(), "Scene01") << "the scene loads at the end of the LoadScene frame";
  EXPECT_EQ(GameController::mPlayer, human);
  EXPECT_EQ(GameController::oPlayer, opponent);
}

TEST_F(BattlePageTest, CancelStopsTheSearchAndTheNextRequestDrawsANewWaitAndNewParticipants) {
  ASSERT_TRUE(OpenBattlePage());
  PressBattle();
  // Two frames reach the search and the third runs inside it, so the cancel hits a clock that has
  // already started.
  Frames(3);
  ASSERT_EQ(page->status, Status::MatchPlayer);
  const float firstWait = page->waitMatchTime;
  const auto firstHuman = GameController::mPlayer;
  PressCancel();
  EXPECT_EQ(page->status, Status::Wait);
  EXPECT_FALSE(PanelShown()) << "the panel closes with the search";
  // Eight seconds of frames, enough to show that no leftover wait moves the status on or loads the
  // scene.
  Frames(64 * 8);
  EXPECT_EQ(page->status, Status::Wait);
  EXPECT_EQ(world->sceneName(), "Level");

  PressBattle();
  // Stops on the frame the search begins, while the label still reads 00:00; the single Step
  // further down then adds exactly one frame.
  Frames(2);
  ASSERT_EQ(page->status, Status::MatchPlayer);
  EXPECT_TRUE(PanelShown());
  EXPECT_TRUE(SearchingShown());
  EXPECT_NE(page->waitMatchTime, firstWait);
  EXPECT_NE(GameController::mPlayer, firstHuman);
  EXPECT_EQ(page->matchUI->matchTimeText->text(), "00:00");
  Step();
  EXPECT_FLOAT_EQ(page->matchTime, kFrame) << "the clock starts again";
}

TEST_F(BattlePageTest, CancelAfterTheMatchStillStopsTheLoad) {
  ASSERT_TRUE(OpenBattlePage());
  PressBattle();
  ASSERT_TRUE(StepUntil([&] { return page->status == Status::Matched; }));
  PressCancel();
  // Two seconds outlast the one second the opponent is shown plus the two loading frames, so a
  // load that was still pending would have happened by now.
  Frames(64 * 2);
  EXPECT_EQ(page->status, Status::Wait);
  EXPECT_EQ(world->sceneName(), "Level");
}

TEST_F(BattlePageTest, WithoutTheNetworkTheButtonOnlyWritesItsLine) {
  ASSERT_TRUE(OpenBattlePage());
  world->application().SetInternetReachability(engine::InternetReachability::NotReachable);
  engine::LogCapture log;
  PressBattle();
  const auto entries = log.Entries();
  // Exactly one entry also proves that the interstitial line, which a successful press logs, was
  // not written.
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].level, engine::LogLevel::Info);
  EXPECT_EQ(entries[0].text, "The network is not available,Please check your network settings！");
  Frames(4);
  EXPECT_EQ(page->status, Status::Wait);
  EXPECT_FALSE(PanelShown());
  // The refusal comes before any state is touched: no level is chosen and no player is created.
  EXPECT_FALSE(GameController::gameLevelPrefab);
  EXPECT_FALSE(GameController::mPlayer);
}

TEST_F(BattlePageTest, LeavingThePageHoldsTheSequenceWhereItIs) {
  ASSERT_TRUE(OpenBattlePage());
  PressBattle();
  Frames(3);
  ASSERT_EQ(page->status, Status::MatchPlayer);
  auto* tabs = world->FindFirst<UI_ButtonTabGroup>();
  tabs->ShowUI(UIType::GameLevel);
  // Eight seconds on another tab leave the status at MatchPlayer: the sequence advances only while
  // the page is active, and leaving neither cancels nor finishes it.
  Frames(64 * 8);
  EXPECT_EQ(page->status, Status::MatchPlayer);
  EXPECT_EQ(world->sceneName(), "Level");
  // Hide is checked through activeSelf because the tab switch alone could already make both
  // objects inactive in the hierarchy.
  page->Hide();
  EXPECT_FALSE(page->gameObject()->activeSelf());
  EXPECT_FALSE(page->matchUI->gameObject()->activeSelf());
}

TEST_F(BattlePageTest, TheStageNameFollowsALanguageSwitch) {
  ASSERT_TRUE(OpenBattlePage());
  EXPECT_EQ(page->stageNameText->text(), "Recruit");
  // The label is read with no Step in between, so it must be rewritten during SetCurLang. The
  // switch back checks the other direction and also restores the static language.
  RefLanguage::SetCurLang(engine::SystemLanguage::ChineseSimplified);
  EXPECT_EQ(page->stageNameText->text(), "新兵");
  RefLanguage::SetCurLang(engine::SystemLanguage::English);
  EXPECT_EQ(page->stageNameText->text(), "Recruit");
}

}  // namespace
}  // namespace game::testing
