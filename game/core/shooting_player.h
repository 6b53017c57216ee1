// ShootingPlayer: one participant of a battle (the human or the computer opponent) with a name
// and a score and win mark for each of the three rounds.
//
// A plain record: the battle screens create one per participant for each match, the game
// controller fills it during the game and keeps it in its shared slots until the next match.
// Round indices are 0-2; any other index (negative included) reads as none / false and is
// ignored by the setters. Scores are sums of ring scores and saturate at the int32 limits.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace engine {
class Sprite;
}

namespace game {

class ShootingPlayer {
 public:
  struct RoundData {
    std::int32_t score = 0;
    bool isWin = false;
  };

  static constexpr int kRoundCount = 3;

  // Portrait; nothing sets or shows it yet.
  std::shared_ptr<engine::Sprite> playerIcon;
  std::string playerName;
  std::array<RoundData, kRoundCount> rounds{};
  bool isWin = false;

  // Null for an index outside 0-2.
  RoundData* GetRoundData(int index);
  const RoundData* GetRoundData(int index) const;
  bool GetRoundWin(int roundCount) const;
  void SetRoundWin(int roundCount);
  // Adds to the round's score.
  void SetRoundScore(int roundCount, int score);
  // One of RandomNames, drawn uniformly with the world's random numbers (the engine-wide
  // source when there is no world).
  void SetRandomName();

  static std::span<const std::string_view> RandomNames();
};

}  // namespace game
