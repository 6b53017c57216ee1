// The whole game from an empty data folder: start-up, the menu, levels won, lost on purpose and
// replayed, a sight bought in the arsenal (with the gold earned for it) and mounted in the next
// game, a booster pack bought in the store and one of it spent in a game, a battle from the battle
// page, back to the menu and out through the quit button; then a restart of the real game on the
// same data folder shows what the first run left.
#include "e2e_fixture.h"

#include "game/progress/player_data_manager.h"
#include "game/progress/time_manager.h"

#include <algorithm>

namespace game {
namespace {

using autoplay::GameRecord;

class TourTest : public testing::EndToEndTest {};

TEST_F(TourTest, FromAnEmptyStoreThroughTheMenuAndBackWithProgressThatSurvivesARestart) {
  OpenWorld();
  ASSERT_TRUE(StepUntil([&] { return world->sceneName() == "Level"; }, 60));
  for (const char* service : {TimeManager::kObjectName, PlayerDataManager::kObjectName}) {
    engine::SceneObject* object = world->FindObject(service);
    ASSERT_TRUE(object) << service;
    EXPECT_TRUE(object->persistent()) << service;
  }

  ASSERT_TRUE(RunToQuit());
  Journey* tour = journey();
  ASSERT_TRUE(tour);
  ASSERT_TRUE(tour->succeeded()) << tour->failure();
  EXPECT_EQ(lines.back(), "journey done");

  const std::vector<GameRecord>& games = tour->games();
  ASSERT_GE(games.size(), 4u);
  struct Expected {
    int level;
    const char* result;
    const char* note;
  };
  const Expected expected[] = {{1, "complete", ""}, {2, "lost", "on purpose"}, {2, "complete", "replay"}};
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    SCOPED_TRACE("game " + std::to_string(i + 1));
    EXPECT_EQ(games[i].levelNumber, expected[i].level);
    EXPECT_EQ(games[i].result, expected[i].result);
    EXPECT_EQ(games[i].note, expected[i].note);
  }
  for (std::size_t i = 0; i < games.size(); ++i) {
    EXPECT_GT(games[i].shots, 0) << "game " << i + 1;
    EXPECT_NE(std::find(lines.begin(), lines.end(), autoplay::FormatGame(static_cast<int>(i) + 1, games[i])),
              lines.end());
  }
  EXPECT_GE(games[0].stars, 1);
  EXPECT_EQ(games[1].score, 0) << "every shot went into the sky";
  EXPECT_EQ(games[1].gold, 0);
  EXPECT_GE(games[2].stars, 1);

  ASSERT_TRUE(tour->heldAtStart() && tour->heldAtEnd());
  const autoplay::Holdings& start = *tour->heldAtStart();
  EXPECT_EQ(start.gold, 0);
  EXPECT_EQ(start.stars, 0);
  EXPECT_EQ(start.openLevels, 1);
  // The arsenal: the cheapest sight bought once the gold was there, and mounted from then on.
  ASSERT_GE(tour->purchases().size(), 1u);
  const autoplay::Purchase& sight = tour->purchases()[0];
  EXPECT_EQ(sight.kind, "sight");
  EXPECT_NE(sight.item, start.sight);
  ASSERT_LT(sight.afterGames, static_cast<int>(games.size()));
  for (std::size_t i = 0; i < games.size(); ++i)
    EXPECT_EQ(games[i].sight, static_cast<int>(i) < sight.afterGames ? start.sight : sight.item) << "game " << i + 1;

  // The store: a booster pack bought, and one booster of it spent in the next game.
  ASSERT_GE(tour->purchases().size(), 2u);
  const autoplay::Purchase& pack = tour->purchases()[1];
  EXPECT_EQ(pack.kind, "booster");
  EXPECT_GT(pack.count, 1);
  EXPECT_EQ(tour->boostersUsed(), std::vector<std::string>{pack.item});

  // The battle page: a battle through the matching, the last game of the tour.
  const GameRecord& battle = games.back();
  EXPECT_EQ(battle.mode, "Battle");
  EXPECT_EQ(battle.result, "won");
  EXPECT_EQ(battle.note.rfind("from the battle page against ", 0), 0u) << battle.note;
  EXPECT_EQ(battle.gold, 300);

  const autoplay::Holdings end = *tour->heldAtEnd();   // a copy: the world goes before the restart
  EXPECT_EQ(end.battleWins, std::count_if(games.begin(), games.end(), [](const GameRecord& game) {
              return game.mode == "Battle" && game.result == "won";
            }));
  const auto held = std::find_if(end.boosters.begin(), end.boosters.end(),
                                 [&](const auto& entry) { return entry.first == pack.item; });
  ASSERT_NE(held, end.boosters.end());
  EXPECT_EQ(held->second, pack.count - 1);
  std::int32_t earned = 0, spent = 0;
  for (const GameRecord& game : games) earned += game.gold;
  for (const autoplay::Purchase& purchase : tour->purchases()) spent += purchase.price;
  EXPECT_EQ(end.gold, earned - spent);
  EXPECT_EQ(end.sight, sight.item);
  EXPECT_GT(end.stars, start.stars);
  EXPECT_GT(end.openLevels, 2);
  EXPECT_EQ(store->GetInt("PlayerGold", -1), end.gold);

  CloseWorld();
  const Run restart = RunBinary("--headless --autoplay --journey look");
  EXPECT_EQ(restart.exitCode, 0) << restart.output;
  EXPECT_NE(restart.output.find(autoplay::FormatHoldings(end) + "\n"), std::string::npos) << restart.output;
  EXPECT_NE(restart.output.find("journey done"), std::string::npos) << restart.output;
}

}  // namespace
}  // namespace game
