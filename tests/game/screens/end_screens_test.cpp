/*
 * Checks when the complete, lose and pause screens appear, what they show and what their buttons
 * do to the game. The tests start a game with StartGame, bring about its end with Shoot or by
 * letting time run, or open a screen directly with Show, and then look at visibility, texts, the
 * store and the clock. The continue tests also play the host: a click sends the video request, and
 * HostCallback delivers its outcome, which alone decides whether the lost game goes on.
 */
#include "engine/render/sprite.h"
#include "game/foundation/local_save.h"
#include "game/ui/screens/ui_level_complete_ui.h"
#include "game/ui/screens/ui_level_lose_ui.h"
#include "game/ui/screens/ui_pause_ui.h"
#include "screens_fixture.h"

namespace game::testing {
namespace {

using Status = GameController::GameStatus;

class EndScreensTest : public ScreensTest {
 protected:
  // These accessors dereference the screens' static instances, so they are for use after
  // StartGame.
  UI_LevelCompleteUI& complete() { return *UI_LevelCompleteUI::instance(); }
  UI_LevelLoseUI& lose() { return *UI_LevelLoseUI::instance(); }
  UI_PauseUI& pause() { return *UI_PauseUI::instance(); }
  bool DisplayShown() { return Shown(display().gameObject()); }
  bool CompleteShown() { return Shown(complete().gameObject()); }
  bool LoseShown() { return Shown(lose().gameObject()); }
  bool PauseShown() { return Shown(pause().gameObject()); }
  // A frame is 1/64 s, so 64 of them make a second of game time at normal speed.
  void Frames(int count) {
    for (int i = 0; i < count; ++i) Step();
  }
};

// ---- the switch to the end screens ---------------------------------------------------------

TEST_F(EndScreensTest, EveryScreenStartsHidden) {
  StartGame(AddLevel());
  EXPECT_TRUE(DisplayShown());
  EXPECT_FALSE(CompleteShown());
  EXPECT_FALSE(LoseShown());
  EXPECT_FALSE(PauseShown());
}

TEST_F(EndScreensTest, LosingShowsTheLoseScreenAtOnce) {
  // The only bullet scores 4, below the first star at 10, so the level is lost with that shot.
  StartGame(AddLevel({.stars = {10, 20, 30}, .bullets = 1}));
  Shoot(4);
  ASSERT_EQ(controller->gameStatus, Status::LevelLose);
  EXPECT_FALSE(DisplayShown());
  EXPECT_TRUE(LoseShown());
  EXPECT_FALSE(CompleteShown());
}

TEST_F(EndScreensTest, CompletingHidesTheDisplayAfterAFewTenthsAndShowsTheScreenAfterASecond) {
  StartGame(AddLevel({.stars = {10, 20, 30}}));
  // A score of 30 reaches the third star's threshold, which completes the level at once.
  Shoot(30);
  ASSERT_EQ(controller->gameStatus, Status::LevelComplete);
  // The frame counts add up to 25, 27, 63 and 65, which brackets the two switches closely: the
  // display goes between 0.39 s and 0.42 s, the screen comes between 0.98 s and 1.02 s.
  Frames(25);  // 0.39 s
  EXPECT_TRUE(DisplayShown()) << "the last hit is still on show";
  Frames(2);  // 0.42 s
  EXPECT_FALSE(DisplayShown());
  EXPECT_FALSE(CompleteShown());
  Frames(36);  // 0.98 s
  EXPECT_FALSE(CompleteShown());
  Frames(2);  // 1.02 s
  EXPECT_TRUE(CompleteShown());
  EXPECT_EQ(complete().scoreText->text(), "30/30");
}

// ---- the complete screen -------------------------------------------------------------------

TEST_F(EndScreensTest, FirstStartStoresLevelOne) {
  // Nothing is stored beforehand, so the 1 read back was written by starting the game and is not
  // the default of 0.
  StartGame(AddLevel());
  EXPECT_EQ(LocalSave::GetInt(UI_LevelCompleteUI::LEVEL_ID, 0), 1);
  EXPECT_EQ(complete().LevelID(), 1);
}

TEST_F(EndScreensTest, ReachedLevelOnlyEverRises) {
  LocalSave::SetInt(UI_LevelCompleteUI::LEVEL_ID, 3);
  GameLevel& second = AddLevel();
  GameLevel& fourth = AddLevel();
  second.m_levelID = 2;
  fourth.m_levelID = 4;
  StartGame(fourth);
  complete().Show();
  // Completing level 4 makes level 5 the one reached, replacing the stored 3.
  EXPECT_EQ(LocalSave::GetInt(UI_LevelCompleteUI::LEVEL_ID, 0), 5);
  // Swapping the level in the game's data lets the same screen finish level 2 without a new game.
  // That would give 3, which must not overwrite the 5.
  controller->gamingData().gameLevel = &second;
  complete().Show();
  EXPECT_EQ(LocalSave::GetInt(UI_LevelCompleteUI::LEVEL_ID, 0), 5);
}

TEST_F(EndScreensTest, StarPictureFollowsTheStarsWon) {
  StartGame(AddLevel());
  // The sprites are empty because only their identity counts; the check compares pointers.
  std::vector<std::shared_ptr<engine::Sprite>> icons = {std::make_shared<engine::Sprite>(),
                                                        std::make_shared<engine::Sprite>(),
                                                        std::make_shared<engine::Sprite>()};
  complete().starLevelIcon = icons;
  const struct {
    std::int32_t stars;
    std::shared_ptr<engine::Sprite> shown;
  } cases[] = {{3, icons[2]}, {1, icons[0]}, {0, icons[0]}, {4, icons[0]}, {2, icons[1]}};
  // One to three stars pick the icon at stars - 1. Counts outside that range, 0 and 4, fall back
  // to the first icon instead of indexing past the list.
  for (const auto& c : cases) {
    controller->gamingData().starLevel = c.stars;
    complete().Show();
    EXPECT_EQ(complete().starLevelImage->sprite(), c.shown) << c.stars << " stars";
  }
}

TEST_F(EndScreensTest, NextButtonIsHiddenAfterTheVeryLastLevel) {
  GameLevel& first = AddLevel();
  GameLevel& last = AddLevel();
  StartGame(last);
  complete().Show();
  EXPECT_TRUE(Shown(complete().restartButton));
  EXPECT_FALSE(Shown(complete().nextButton));
  // The button is hidden, so its handler is called directly: even then it must not start a load.
  complete().nextButton_OnClick(nullptr);
  EXPECT_FALSE(world.sceneLoadPending()) << "nowhere to go";

  controller->gamingData().gameLevel = &first;
  complete().Show();
  EXPECT_TRUE(Shown(complete().nextButton));
  // The click picks the following level and requests the scene. No step follows, so the load is
  // still pending when checked.
  complete().nextButton->button()->Click();
  EXPECT_EQ(GameController::gameLevelPrefab.get(), &last);
  EXPECT_TRUE(world.sceneLoadPending());
}

TEST_F(EndScreensTest, BattleResultKeepsOnlyTheMenuButton) {
  StartGame(AddLevel({.mode = ShootingGameMode::Battle}));
  // The screen is opened without playing the battle, as its layout depends on the mode and not on
  // the result.
  complete().Show();
  EXPECT_TRUE(Shown(complete().battleUI));
  EXPECT_FALSE(Shown(complete().gameLevelUI));
  EXPECT_TRUE(Shown(complete().mainButton));
  EXPECT_FALSE(Shown(complete().restartButton));
  EXPECT_FALSE(Shown(complete().nextButton));
}

TEST_F(EndScreensTest, ScoreBonusShowsTheDoubledGold) {
  StartGame(AddLevel({.stars = {10, 20, 30}}));
  // The booster has to be on before the shot that ends the level. Three stars pay 300, which it
  // doubles to 600.
  shooter->SetUseScoreBouns(true);
  Shoot(30);
  // 70 frames are about 1.09 s, just past the second the complete screen waits.
  Frames(70);
  ASSERT_TRUE(CompleteShown());
  EXPECT_TRUE(Shown(complete().scoreBounsUI));
  const auto* gold = Find("LevelComplete/Panel/LevelResult/Gold/Value")->GetComponent<engine::Text>();
  EXPECT_EQ(gold->text(), "600");
}

TEST_F(EndScreensTest, NoBonusBadgeWithoutTheBooster) {
  StartGame(AddLevel({.stars = {10, 20, 30}}));
  Shoot(30);
  Frames(70);
  EXPECT_FALSE(Shown(complete().scoreBounsUI));
  EXPECT_EQ(Find("LevelComplete/Panel/LevelResult/Gold/Value")->GetComponent<engine::Text>()->text(), "300");
}

// ---- pause -----------------------------------------------------------------------------------

TEST_F(EndScreensTest, PauseStartsTheSceneAtNormalSpeed) {
  // A scene left while paused would hand on a stopped clock, and the new game would stand still
  // from its first frame.
  world.clock().SetTimeScale(0);
  StartGame(AddLevel());
  EXPECT_EQ(world.clock().timeScale(), 1.0f);
}

TEST_F(EndScreensTest, ResumingRestoresTheTimeScaleThatWasInForce) {
  StartGame(AddLevel());
  // The second value stands for a pause during slow motion, where going back to 1 would be wrong.
  for (float inForce : {1.0f, 0.03f}) {
    world.clock().SetTimeScale(inForce);
    display().pauseButton->button()->Click();
    EXPECT_TRUE(PauseShown());
    EXPECT_EQ(world.clock().timeScale(), 0.0f);
    // The clock is already at 0 now. Remembering that value would leave the game frozen after
    // resuming.
    pause().Show();  // a second open keeps the first remembered scale
    Step();
    EXPECT_TRUE(DisplayShown()) << "the display stays under the pause screen";
    // On the pause screen restartButton resumes the game; it does not start the level again.
    pause().restartButton->button()->Click();
    EXPECT_FALSE(PauseShown());
    EXPECT_EQ(world.clock().timeScale(), inForce);
  }
}

TEST_F(EndScreensTest, BackKeyOpensAndClosesThePauseScreenInsteadOfQuitting) {
  AddBridge();
  StartGame(AddLevel());
  EXPECT_FALSE(bridge->isUpdateToQuit) << "the key means pause in a game";
  world.input().QueueKeyDown(engine::Key::Back);
  Step();
  EXPECT_TRUE(PauseShown());
  EXPECT_FALSE(world.application().quitRequested());
  // The key has to go up before it can count as pressed again; both events are handled in the one
  // step below.
  world.input().QueueKeyUp(engine::Key::Back);
  world.input().QueueKeyDown(engine::Key::Back);
  Step();
  EXPECT_FALSE(PauseShown());
  EXPECT_EQ(world.clock().timeScale(), 1.0f);

  // While the game screens exist they hold the bridge's quit flag off, and their removal has to
  // give it back.
  world.Destroy(screens);
  Step();
  EXPECT_TRUE(bridge->isUpdateToQuit) << "the menu quits on back again";
}

TEST_F(EndScreensTest, BackKeyDoesNotPauseABattle) {
  StartGame(AddLevel({.mode = ShootingGameMode::Battle}));
  world.input().QueueKeyDown(engine::Key::Back);
  Step();
  EXPECT_FALSE(PauseShown());
}

// ---- continue behind a rewarded video ------------------------------------------------------

class ContinueTest : public EndScreensTest {
 protected:
  // Loses with two shots of one point each, far below the 10 for a star, and makes sure the video
  // is on offer. The host's record is cleared last, so later counts hold only what the video
  // button sends.
  void LoseBulletGame() {
    AddBridge();
    StartGame(AddLevel({.stars = {10, 20, 30}, .bullets = 2}));
    Shoot(1);
    Shoot(1);
    ASSERT_EQ(controller->gameStatus, Status::LevelLose);
    ASSERT_TRUE(LoseShown());
    ASSERT_TRUE(Shown(lose().watchVideoUI));
    host.Clear();
  }
  // Only asks for the video; the test must send the host's answer itself.
  void WatchVideo() { lose().watchVideoButton->button()->Click(); }
  bool TipShown() { return Shown(lose().videoTipsText); }
};

TEST_F(ContinueTest, ACompletedVideoGivesTwoMoreBullets) {
  LoseBulletGame();
  WatchVideo();
  EXPECT_EQ(host.Count("showWaterFallRewardAd"), 1u);
  EXPECT_TRUE(LoseShown()) << "nothing changes before the video ends";
  HostCallback("onAdComplete", Payload("101"));
  EXPECT_EQ(controller->gameStatus, Status::Gaming);
  // The level still allows two bullets, so setting the count of fired ones back to 0 is what gives
  // two more.
  EXPECT_EQ(controller->gamingData().fireCount, 0);
  EXPECT_TRUE(DisplayShown());
  EXPECT_FALSE(LoseShown());
  EXPECT_TRUE(lose().watchVideo);

  HostCallback("onAdComplete", Payload("101"));  // the host repeats itself
  EXPECT_EQ(controller->gamingData().fireCount, 0);

  // Both regained bullets are spent on low scores to lose again, now with the continue used up.
  Shoot(1);
  Shoot(1);
  ASSERT_EQ(controller->gameStatus, Status::LevelLose);
  EXPECT_TRUE(LoseShown());
  EXPECT_FALSE(Shown(lose().watchVideoUI)) << "one continue per game";
}

TEST_F(ContinueTest, ATimedGameLostOnTimeGetsFifteenSecondsMore) {
  AddBridge();
  GameLevel& level = AddLevel({.mode = ShootingGameMode::TimeGame});
  level.m_timeLimit = 2;
  StartGame(level);
  // 2.1 s runs just past the limit of 2 s, so the level is lost on time without a shot.
  Seconds(2.1f);
  ASSERT_EQ(controller->gameStatus, Status::LevelLose);
  ASSERT_TRUE(LoseShown());
  WatchVideo();
  HostCallback("onAdComplete", Payload("101"));
  EXPECT_EQ(controller->gameStatus, Status::Gaming);
  EXPECT_TRUE(DisplayShown());
  Step();
  const auto* clock = Find("GameUI/TopBar/TimePanel/Value")->GetComponent<engine::Text>();
  // After one frame slightly less than 15 s is left, so only the leading digits are compared.
  EXPECT_EQ(clock->text().substr(0, 3), "14.") << clock->text();
}

TEST_F(ContinueTest, AFailedVideoLeavesTheScreenWithAMessage) {
  LoseBulletGame();
  EXPECT_FALSE(TipShown());
  WatchVideo();
  HostCallback("onAdFailed", Payload("101"));
  EXPECT_EQ(controller->gameStatus, Status::LevelLose);
  EXPECT_TRUE(LoseShown());
  // A failure does not use up the continue: the offer stays and watchVideo remains false.
  EXPECT_TRUE(Shown(lose().watchVideoUI));
  EXPECT_TRUE(TipShown());
  EXPECT_EQ(lose().videoTipsText->text(), UI_LevelLoseUI::kNoVideoTip);
  EXPECT_FALSE(lose().watchVideo);
}

TEST_F(ContinueTest, AVideoClosedBeforeItCompletedChangesNothing) {
  LoseBulletGame();
  WatchVideo();
  // Shown and closed without a completion in between earns nothing, but the player is told so.
  HostCallback("onAdShow", Payload("101"));
  HostCallback("onAdClose", Payload("101"));
  EXPECT_EQ(controller->gameStatus, Status::LevelLose);
  EXPECT_TRUE(LoseShown());
  EXPECT_TRUE(TipShown());
}

TEST_F(ContinueTest, TheCloseAfterACompletionIsQuiet) {
  LoseBulletGame();
  WatchVideo();
  HostCallback("onAdComplete", Payload("101"));
  // The close comes after the reward here as well, so it must not be taken for an aborted video
  // and bring up the message.
  HostCallback("onAdClose", Payload("101"));
  EXPECT_EQ(controller->gameStatus, Status::Gaming);
  EXPECT_FALSE(TipShown());
}

TEST_F(ContinueTest, ARefusedRequestSaysSoAndSendsNothing) {
  LoseBulletGame();
  bridge->isRequestAble = false;  // a video still in flight or cooling down
  WatchVideo();
  // The refusal happens before the host is reached, so no request may be recorded.
  EXPECT_EQ(host.Count("showWaterFallRewardAd"), 0u);
  EXPECT_TRUE(TipShown());
  EXPECT_TRUE(LoseShown());
}

TEST_F(ContinueTest, WithoutABridgeTheOfferSaysSo) {
  // AddBridge is left out on purpose: the click has no bridge to ask and must end in the message,
  // with the game still lost.
  StartGame(AddLevel({.stars = {10, 20, 30}, .bullets = 1}));
  Shoot(1);
  ASSERT_TRUE(LoseShown());
  WatchVideo();
  EXPECT_TRUE(TipShown());
  EXPECT_EQ(controller->gameStatus, Status::LevelLose);
}

}  // namespace
}  // namespace game::testing
