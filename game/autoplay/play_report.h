// The automatic player's report of a journey: one line per game it played and a line with what
// the player holds (gold, stars, open levels, equipment, boosters), as read off the screens.
//
// Plain records and their one-line texts; nothing here touches the world. The holdings line is
// also what a restart is checked against, so two equal Holdings always print the same line.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace game::autoplay {

struct GameRecord {
  int group = 0;                // 0-based group of the level
  int levelNumber = 0;          // as the level list shows it (levelID + 1)
  std::string mode;             // "Bullet", "TimeGame", "Battle"
  int shots = 0;                // every booked shot, the opponent's included
  std::int32_t score = 0;       // the game's score (Battle: the player's total over the rounds)
  int stars = 0;
  std::int32_t gold = 0;        // the reward the game paid
  std::string result;           // "complete", "lost", "won", ...
  std::string note;             // why the game was played this way; may be empty
  std::string sight;            // the sight the shooter mounted (not printed)
};

struct Purchase {
  std::string kind;             // "sight", "booster"
  std::string item;             // the template or booster kind bought
  std::int32_t price = 0;
  int count = 1;                // boosters per pack
  int afterGames = 0;           // how many games the journey had played by then
};

struct Holdings {
  std::int32_t gold = 0;
  int stars = 0;                // over every level
  int openLevels = 0;
  std::int32_t battleWins = 0;
  std::string gun, sight, bullet;                    // the equipped items' names; "-" unknown
  std::vector<std::pair<std::string, int>> boosters;  // kind → count, in the store's order

  bool operator==(const Holdings&) const = default;
};

// "game 2: level 2 (group 1, Bullet): 5 shots, score 0, stars 0, gold 0, lost (on purpose)"
// "game 10: the battle level: 24 shots, score 120, stars 0, gold 300, won (from the battle page ...)"
std::string FormatGame(int number, const GameRecord& game);
// "bought: sight Scope02 for 1800 gold" ("bought: booster ClearWind x3 for 300 gold")
std::string FormatPurchase(const Purchase& purchase);
// "held: gold 600, stars 6, open levels 3, battle wins 1, gun G, sight S, bullet B, boosters
// ClearWind 1 ..."
std::string FormatHoldings(const Holdings& held);

}  // namespace game::autoplay
