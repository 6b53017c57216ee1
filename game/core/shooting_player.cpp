/*
 * Keeps a participant's round results behind one range check: the round methods go through
 * GetRoundData, whose null for a bad index turns reads into false and writes into nothing. Names
 * are drawn from a fixed table.
 */
#include "game/core/shooting_player.h"

#include "engine/core/random.h"
#include "engine/scene/world.h"
#include "game/foundation/saturating.h"


namespace game {

namespace {

// The entries view string literals and the table is static, so the span from RandomNames stays
// valid for the whole run.
constexpr std::string_view kNames[] = {
    "John",   "Michelle", "Amy",   "Kim",    "Mary",     "David",  "Sunny",     "James", "Maria",  "Michael",
    "Sarah",  "Robert",   "Lily",  "William", "Jessica", "Paul",   "Crystal",   "Peter", "Jennifer", "George",
    "Rachel", "Thomas",   "Lisa",  "Daniel", "Elizabeth", "Kevin", "Angela",    "Richard", "Emily", "Charles",
};

}  // namespace

ShootingPlayer::RoundData* ShootingPlayer::GetRoundData(int index) {
  if (index < 0 || index >= kRoundCount) return nullptr;
  return &rounds[static_cast<std::size_t>(index)];
}

const ShootingPlayer::RoundData* ShootingPlayer::GetRoundData(int index) const {
  // The cast only shares the range check; the other overload changes nothing in the object.
  return const_cast<ShootingPlayer*>(this)->GetRoundData(index);
}

bool ShootingPlayer::GetRoundWin(int roundCount) const {
  const RoundData* round = GetRoundData(roundCount);
  return round && round->isWin;
}

void ShootingPlayer::SetRoundWin(int roundCount) {
  if (RoundData* round = GetRoundData(roundCount)) round->isWin = true;
}

void ShootingPlayer::SetRoundScore(int roundCount, int score) {
  if (RoundData* round = GetRoundData(roundCount)) round->score = SaturatingAdd(round->score, score);
}

void ShootingPlayer::SetRandomName() {
  engine::World* world = engine::World::Current();
  engine::Random& random = world ? world->random() : engine::GlobalRandom();
  // The index must stay below the table's size, so this relies on Range leaving out its upper
  // bound.
  const int index = random.Range(0, static_cast<int>(std::size(kNames)));
  playerName = std::string(kNames[static_cast<std::size_t>(index)]);
}

std::span<const std::string_view> ShootingPlayer::RandomNames() { return kNames; }

}  // namespace game
