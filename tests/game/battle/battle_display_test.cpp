// The battle display and the battle result in the real game screens, over a battle built in
// code (see ScreensTest): shots left, the leader's panel first (ties favour the player), the turn
// marker, trophies from the round event, the turn announcement, and the result for a win, a
// loss and a draw. Texts come from the shipped language table.
#include "game/ui/battle/ui_game_battle_complete_ui.h"
#include "game/ui/battle/ui_game_battle_ui.h"
#include "tests/game/foundation/language_table_scope.h"
#include "tests/game/screens/screens_fixture.h"

#include <glm/geometric.hpp>

#include <fstream>
#include <ostream>
#include <sstream>
#include <string>

namespace game::testing {
namespace {

// Reads in binary so the bytes, Chinese text included, arrive exactly as shipped, without
// line-ending conversion. A file that cannot be opened yields an empty string here rather than an
// error, so the failure would only surface later, in the tests' text comparisons.
std::string ShippedLanguageTable() {
  std::ifstream file(std::string(LONGSHOT_SOURCE_ASSETS) + "/refdata/language.txt", std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// Runs on the ScreensTest world and adds a started battle, short readers for the two panels, and
// the shipped texts. The readers dereference battle, so a test must call StartBattle, or set
// battle itself, before using them.
class BattleDisplayTest : public ScreensTest {
 protected:
  // Callers wrap this in ASSERT_NO_FATAL_FAILURE because an ASSERT inside a void helper leaves
  // only the helper; without the wrapper the test body would run on with a null battle.
  void StartBattle() {
    ASSERT_NO_FATAL_FAILURE(StartGame(AddLevel({.mode = ShootingGameMode::Battle})));
    battle = screens->GetComponentInChildren<UI_Game_BattleUI>(true);
    ASSERT_TRUE(battle);
    ASSERT_TRUE(GameController::mPlayer && GameController::oPlayer);
    // Named after the game has started, so only texts built from here on, such as the next turn
    // announcement or the result, can carry this name.
    GameController::oPlayer->playerName = "Kevin";
  }
  engine::SceneObject* Panel(bool human) const { return (human ? battle->mPlayerUI : battle->aiPlayerUI)->gameObject(); }
  // The announcement component and the text it fades sit on the same object, so the text is
  // reached through roundText.
  engine::Text& Announcement() const { return *battle->roundText->gameObject()->GetComponent<engine::Text>(); }
  // Lit means the exact kTrophyWon colour, so a trophy of another colour counts as unlit. The
  // round counts from 0 and indexes trophys unchecked; callers here pass 0 to 2.
  bool TrophyLit(bool human, int round) const {
    const auto& trophies = (human ? battle->mPlayerUI : battle->aiPlayerUI)->trophys;
    return trophies[static_cast<std::size_t>(round)]->color() == UI_Game_BattlePlayerUI::kTrophyWon;
  }

  UI_Game_BattleUI* battle = nullptr;
  // Built with the fixture object, hence before SetUp and the test body, and kept until the
  // fixture is destroyed after TearDown.
  LanguageTableScope language{ShippedLanguageTable()};
};

TEST_F(BattleDisplayTest, ShowsOnlyInABattle) {
  ASSERT_NO_FATAL_FAILURE(StartGame(AddLevel({.mode = ShootingGameMode::Bullet})));
  // The search takes true because the display exists in this mode too, only inactive; the test
  // needs to find it to prove that it is hidden.
  auto* display = screens->GetComponentInChildren<UI_Game_BattleUI>(true);
  ASSERT_TRUE(display);
  EXPECT_FALSE(display->gameObject()->activeInHierarchy());
}

TEST_F(BattleDisplayTest, NamesThePlayerMeAndTheOpponentByName) {
  // The opponent is made and named before the start, because the name on the panel is checked
  // straight after StartGame, with no further frame.
  GameController::oPlayer = std::make_shared<ShootingPlayer>();
  GameController::oPlayer->playerName = "Sarah";
  ASSERT_NO_FATAL_FAILURE(StartGame(AddLevel({.mode = ShootingGameMode::Battle})));
  battle = screens->GetComponentInChildren<UI_Game_BattleUI>(true);
  ASSERT_TRUE(battle && battle->gameObject()->activeInHierarchy());
  EXPECT_EQ(battle->mPlayerUI->playerNameText->text(), "Me");
  EXPECT_EQ(battle->aiPlayerUI->playerNameText->text(), "Sarah");
}

TEST_F(BattleDisplayTest, ShotsLeftCountDownEveryTwoShotsOfTheRound) {
  ASSERT_NO_FATAL_FAILURE(StartBattle());
  // The expected figure is 5 minus half the shots fired, rounded down: 1 shot gives 5 - 0 = 5, 9
  // give 5 - 4 = 1 and 11 give 5 - 5 = 0. Spelling out std::pair in the first element fixes the
  // type, so the others can be bare braces.
  for (const auto& [fired, left] : {std::pair{0, "5"}, {1, "5"}, {2, "4"}, {9, "1"}, {11, "0"}}) {
    // The count is written straight into the game data, so the label changes only once the Step
    // below has run the display's frame.
    controller->gamingData().setFireCount = fired;
    Step();
    EXPECT_EQ(battle->setText->text(), left) << fired << " shots fired";
  }
}

struct Scores {
  // Becomes the suffix of the generated test name, so it must be unique in the suite and hold only
  // letters, digits and underscores.
  const char* name;
  int mine, theirs;
  bool humanFirst;
};
// GoogleTest finds this by argument-dependent lookup and prints the case name in failures instead
// of the struct's raw bytes.
void PrintTo(const Scores& s, std::ostream* out) { *out << s.name; }

class BattleDisplayOrderTest : public BattleDisplayTest, public ::testing::WithParamInterface<Scores> {};

TEST_P(BattleDisplayOrderTest, TheLeaderComesFirstAndTheMarkerStaysOnThePlayerOnTurn) {
  const Scores s = GetParam();
  ASSERT_NO_FATAL_FAILURE(StartBattle());
  // Moves the battle to its second round, which makes the scores of index 1 the ones on show.
  controller->gamingData().roundCount = 1;
  GameController::mPlayer->SetRoundScore(1, s.mine);
  GameController::oPlayer->SetRoundScore(1, s.theirs);
  // Were rounds added up, opponent_ahead would read 109 to 12 and put the player first, failing
  // both the text and the order checks.
  GameController::mPlayer->SetRoundScore(0, 99);  // an earlier round does not count
  Step();
  EXPECT_EQ(battle->mPlayerUI->scoreText->text(), std::to_string(s.mine));
  EXPECT_EQ(battle->aiPlayerUI->scoreText->text(), std::to_string(s.theirs));
  // Index 0 is the first place among the siblings. Comparing with humanFirst in both lines checks
  // that exactly one panel holds it.
  EXPECT_EQ(Panel(true)->siblingIndex() == 0, s.humanFirst);
  EXPECT_EQ(Panel(false)->siblingIndex() == 0, !s.humanFirst);
  // The turn goes to the opponent and back, so the marker has to move in both directions and
  // cannot pass by staying where it began.
  for (bool humansTurn : {true, false, true}) {
    controller->gamingData().currentPlayer = humansTurn ? GameController::mPlayer : GameController::oPlayer;
    Step();
    const glm::vec3 panel = Panel(humansTurn)->transform().position();
    const glm::vec3 other = Panel(!humansTurn)->transform().position();
    // Guards the check below: if both panels lay at one spot, the marker would match either of
    // them and prove nothing.
    ASSERT_NE(panel, other);
    EXPECT_EQ(battle->currentPlayerFlash->transform().position(), panel) << (humansTurn ? "player" : "opponent");
  }
}

// The 0:0 and 12:12 cases are both ties and expect the player first, so the order rests on
// strictly more points for the opponent.
INSTANTIATE_TEST_SUITE_P(Rounds, BattleDisplayOrderTest,
                         ::testing::Values(Scores{"no_score_yet", 0, 0, true}, Scores{"opponent_ahead", 10, 12, false},
                                           Scores{"tie", 12, 12, true}, Scores{"player_ahead", 20, 12, true}),
                         [](const ::testing::TestParamInfo<Scores>& s) { return std::string(s.param.name); });

TEST_F(BattleDisplayTest, ARoundEventLightsTheWinnersTrophyOfThatRound) {
  ASSERT_NO_FATAL_FAILURE(StartBattle());
  // The win is booked before the event is raised, because the event carries only the round number
  // and the display has to look up who won. The checks follow without a Step, so the trophy must
  // light during the event call itself.
  GameController::mPlayer->SetRoundWin(0);
  controller->onBattleRoundUpdate(0);
  EXPECT_TRUE(TrophyLit(true, 0));
  EXPECT_FALSE(TrophyLit(false, 0));
  GameController::oPlayer->SetRoundWin(1);
  controller->onBattleRoundUpdate(1);
  EXPECT_TRUE(TrophyLit(false, 1));
  EXPECT_FALSE(TrophyLit(true, 1));
  controller->onBattleRoundUpdate(2);  // nobody won it
  EXPECT_FALSE(TrophyLit(true, 2));
  EXPECT_FALSE(TrophyLit(false, 2));
}

TEST_F(BattleDisplayTest, EachTurnIsAnnouncedAndTheAnnouncementFades) {
  ASSERT_NO_FATAL_FAILURE(StartBattle());
  // The first turn was given before the screens existed; the display announces it at its start.
  EXPECT_EQ(Announcement().text(), "Your Round");
  EXPECT_TRUE(battle->roundText->isPlaying());
  controller->onPlayerChange(GameController::oPlayer.get());
  EXPECT_EQ(Announcement().text(), "Kevin's Round");
  EXPECT_TRUE(battle->roundText->isPlaying());
  // Read before a frame passes: a new announcement starts close to opaque even though the previous
  // one was already under way.
  EXPECT_GT(Announcement().color().a, 0.9f);
  // The extra 0.1 s carries the clock past the end of the fade, so the result does not hang on
  // which frame lands exactly on animationTime.
  Seconds(battle->roundText->animationTime + 0.1f);
  EXPECT_FALSE(battle->roundText->isPlaying());
  EXPECT_LT(Announcement().color().a, 0.01f);

  // Only the current language changes here; the text is then rebuilt by the next turn event, which
  // is why a turn is announced before each check.
  RefLanguage::curLang = engine::SystemLanguage::ChineseSimplified;
  controller->onPlayerChange(GameController::mPlayer.get());
  EXPECT_EQ(Announcement().text(), "你的回合");
  controller->onPlayerChange(GameController::oPlayer.get());
  EXPECT_EQ(Announcement().text(), "Kevin的回合");
}

struct Result {
  const char* name;
  // Rounds count from 0. The sizes of the two lists give the expected score, and a round found in
  // neither list leaves both of its trophies unlit.
  std::vector<int> humanRounds, opponentRounds;  // rounds each won (a drawn round goes to both)
  const char* title;
  const char* score;
  // The sign picks the panel that the highlight and the win sign must sit on; 0 means neither of
  // them is shown.
  int winner;  // 1 human, -1 opponent, 0 none
};
void PrintTo(const Result& r, std::ostream* out) { *out << r.name; }

class BattleResultTest : public BattleDisplayTest, public ::testing::WithParamInterface<Result> {};

TEST_P(BattleResultTest, TheLevelCompleteScreenShowsTheRoundsWonAndWhoWon) {
  const Result r = GetParam();
  ASSERT_NO_FATAL_FAILURE(StartBattle());
  // The result screen shows the player's real name, unlike the battle display, which writes Me.
  GameController::mPlayer->playerName = "Emily";
  for (int round : r.humanRounds) GameController::mPlayer->SetRoundWin(round);
  for (int round : r.opponentRounds) GameController::oPlayer->SetRoundWin(round);
  // The wins and names are in place before this call, since the texts, trophies and active flags
  // below are read without a frame in between.
  UI_LevelCompleteUI::instance()->Show();
  auto* result = screens->GetComponentInChildren<UI_Game_BattleCompleteUI>(true);
  ASSERT_TRUE(result && result->gameObject()->activeInHierarchy());
  EXPECT_EQ(result->titleText->text(), r.title);
  EXPECT_EQ(result->scoreText->text(), r.score);
  EXPECT_EQ(result->mPlayerUI->playerNameText->text(), "Emily");
  EXPECT_EQ(result->oPlayerUI->playerNameText->text(), "Kevin");
  for (int round = 0; round < 3; ++round) {
    const bool human = std::find(r.humanRounds.begin(), r.humanRounds.end(), round) != r.humanRounds.end();
    const bool opponent = std::find(r.opponentRounds.begin(), r.opponentRounds.end(), round) != r.opponentRounds.end();
    // Compares two booleans, so a trophy that is lit without a win fails just as one that stays
    // dark after a win.
    EXPECT_EQ(result->mPlayerUI->trophys[static_cast<std::size_t>(round)]->color() == UI_Game_BattlePlayerUI::kTrophyWon, human);
    EXPECT_EQ(result->oPlayerUI->trophys[static_cast<std::size_t>(round)]->color() == UI_Game_BattlePlayerUI::kTrophyWon, opponent);
  }
  EXPECT_EQ(result->flash->activeSelf(), r.winner != 0);
  EXPECT_EQ(result->winUI->activeSelf(), r.winner != 0);
  Step();  // the canvas lays the just-shown screen out; the highlight must still be on the winner
  if (r.winner != 0) {
    // Both markers are measured against the winner's panel in world space, with half a unit of
    // slack for layout rounding.
    const glm::vec3 winner = (r.winner > 0 ? result->mPlayerUI : result->oPlayerUI)->transform().position();
    EXPECT_LT(glm::distance(result->flash->transform().position(), winner), 0.5f);
    EXPECT_LT(glm::distance(result->winUI->transform().position(), winner), 0.5f);
  }
  EXPECT_FALSE(UI_LevelCompleteUI::instance()->starLevelImage->gameObject()->activeSelf()) << "a battle earns no stars";
  EXPECT_FALSE(UI_LevelCompleteUI::instance()->restartButton->gameObject()->activeSelf());
  EXPECT_FALSE(UI_LevelCompleteUI::instance()->nextButton->gameObject()->activeSelf());
  EXPECT_TRUE(UI_LevelCompleteUI::instance()->mainButton->gameObject()->activeSelf());
}

// Scores read player first. In drawn_round_counts_for_both, round 0 is in both lists, so rounds
// {0, 1} against {0, 2} give 2:2, and equal counts make a draw whatever the total.
INSTANTIATE_TEST_SUITE_P(
    Battles, BattleResultTest,
    ::testing::Values(Result{"two_to_one", {0, 2}, {1}, "YOU WIN!", "2:1", 1},
                      Result{"straight_win", {0, 1}, {}, "YOU WIN!", "2:0", 1},
                      Result{"lost", {1}, {0, 2}, "YOU LOSE!", "1:2", -1},
                      Result{"one_all", {0}, {1}, "LEVEL THE SCORE", "1:1", 0},
                      Result{"drawn_round_counts_for_both", {0, 1}, {0, 2}, "LEVEL THE SCORE", "2:2", 0}),
    [](const ::testing::TestParamInfo<Result>& r) { return std::string(r.param.name); });

TEST_F(BattleDisplayTest, TheResultTitleFollowsTheLanguage) {
  ASSERT_NO_FATAL_FAILURE(StartBattle());
  // Set before Show, so the title is already composed in Chinese when the screen opens; two wins
  // to none select the winning text.
  RefLanguage::curLang = engine::SystemLanguage::ChineseSimplified;
  GameController::mPlayer->SetRoundWin(0);
  GameController::mPlayer->SetRoundWin(1);
  UI_LevelCompleteUI::instance()->Show();
  auto* result = screens->GetComponentInChildren<UI_Game_BattleCompleteUI>(true);
  EXPECT_EQ(result->titleText->text(), "你赢了！");
}

}  // namespace
}  // namespace game::testing
