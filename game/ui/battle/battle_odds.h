// The opponent's strength as the battle page shows it: the chance of each ring band for one of
// its shots, from the same ring weights and redraw rule its aim uses (fire_solution), over the
// rings the battle level's target arrangement carries. Pure functions of the level template;
// nothing is instantiated.
#pragma once

#include "game/core/fire_solution.h"

#include <array>
#include <span>
#include <vector>

namespace game {

class GameLevel;

namespace battle_odds {

// Bands shown left to right: 10 (and any higher ring), 9, 8, 7 down to 1, a miss.
enum Band { kTen, kNine, kEight, kSevenOrLess, kMiss, kBandCount };
using BandChances = std::array<float, kBandCount>;

// The opponent's chance of each ring in a battle on `level` (empty: it can only miss).
std::vector<fire_solution::RingChance> OpponentChances(const GameLevel& level);
// Chances summed into bands; an empty list is a certain miss.
BandChances Bands(std::span<const fire_solution::RingChance> chances);
// Whole percentages that add up to 100 (largest remainders get the spare points), so the row of
// figures never reads 99 % or 101 %. All zero when the chances are.
std::array<int, kBandCount> WholePercents(const BandChances& chances);

}  // namespace battle_odds
}  // namespace game
