/*
 * Checks a battle participant's record: three rounds with a score and a win flag each, and a name
 * drawn from a fixed list. The round tests need no world, as they work on a player by itself. The
 * name test creates a world first and seeds it, because the draw uses that world's random numbers.
 */
#include "game/core/shooting_player.h"

#include "engine/scene/world.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <string>

namespace game {
namespace {

TEST(ShootingPlayer, StartsWithThreeEmptyRounds) {
  ShootingPlayer player;
  for (int i = 0; i < 3; ++i) {
    const ShootingPlayer::RoundData* round = player.GetRoundData(i);
    ASSERT_NE(round, nullptr) << i;
    EXPECT_EQ(round->score, 0);
    EXPECT_FALSE(round->isWin);
    EXPECT_FALSE(player.GetRoundWin(i));
  }
  EXPECT_FALSE(player.isWin);
  EXPECT_TRUE(player.playerName.empty());
}

// The values cover the first index past the end, a negative one and a distant one. Reads give null
// or false and writes are dropped, so callers need no range check of their own.
TEST(ShootingPlayer, IndicesOutsideTheRoundsReadAsNoneAndChangeNothing) {
  ShootingPlayer player;
  for (int index : {3, 4, -1, 1000}) {
    EXPECT_EQ(player.GetRoundData(index), nullptr) << index;
    player.SetRoundScore(index, 10);
    player.SetRoundWin(index);
    EXPECT_FALSE(player.GetRoundWin(index)) << index;
  }
  for (const auto& round : player.rounds) {
    EXPECT_EQ(round.score, 0);
    EXPECT_FALSE(round.isWin);
  }
}

// SetRoundScore adds to the round instead of replacing its score: two tens give 20.
TEST(ShootingPlayer, RoundScoresAddUpAndWinsStayInTheirRound) {
  ShootingPlayer player;
  player.SetRoundScore(0, 10);
  player.SetRoundScore(0, 10);
  player.SetRoundScore(2, 7);
  player.SetRoundWin(1);
  EXPECT_EQ(player.GetRoundData(0)->score, 20);
  EXPECT_EQ(player.GetRoundData(1)->score, 0);
  EXPECT_EQ(player.GetRoundData(2)->score, 7);
  EXPECT_FALSE(player.GetRoundWin(0));
  EXPECT_TRUE(player.GetRoundWin(1));
  EXPECT_FALSE(player.GetRoundWin(2));
}

// Adding 10 to the largest 32-bit value would overflow, which is undefined for signed integers, so
// the sum has to be capped before it is stored.
TEST(ShootingPlayer, RoundScoreSaturatesInsteadOfWrapping) {
  ShootingPlayer player;
  player.SetRoundScore(0, std::numeric_limits<std::int32_t>::max());
  player.SetRoundScore(0, 10);
  EXPECT_EQ(player.GetRoundData(0)->score, std::numeric_limits<std::int32_t>::max());
}

TEST(ShootingPlayer, RandomNamesAreTheThirtyInOrder) {
  const auto names = ShootingPlayer::RandomNames();
  ASSERT_EQ(names.size(), 30u);
  EXPECT_EQ(names.front(), "John");
  EXPECT_EQ(names[8], "Maria");
  EXPECT_EQ(names[24], "Elizabeth");
  EXPECT_EQ(names.back(), "Charles");
  // A set drops duplicates, so a size of 30 proves that no name is repeated.
  EXPECT_EQ(std::set<std::string_view>(names.begin(), names.end()).size(), 30u);
}

TEST(ShootingPlayer, RandomNameDrawsEveryNameFromTheWorldsNumbers) {
  engine::World world;
  world.random().Seed(7);
  const auto names = ShootingPlayer::RandomNames();
  std::set<std::string> seen;
  std::string first;
  ShootingPlayer player;
  for (int i = 0; i < 2000; ++i) {
    player.SetRandomName();
    EXPECT_THAT(names, ::testing::Contains(player.playerName));
    if (i == 0) first = player.playerName;
    seen.insert(player.playerName);
  }
  EXPECT_EQ(seen.size(), 30u);  // 2000 uniform draws miss one of 30 names with p < 1e-27

  // Same seed, same name: the draw comes from the world's source.
  world.random().Seed(7);
  player.SetRandomName();
  EXPECT_EQ(player.playerName, first);
}

}  // namespace
}  // namespace game
