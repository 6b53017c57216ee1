#include "game/autoplay/play_report.h"

#include "fmt/format.h"

namespace game::autoplay {

std::string FormatGame(int number, const GameRecord& game) {
  // The battle level sits outside the numbered groups (its group number is a marker, not a place
  // a player would recognise), so it is named rather than numbered.
  const std::string where = game.mode == "Battle"
                                ? std::string("the battle level")
                                : fmt::format("level {} (group {}, {})", game.levelNumber, game.group + 1, game.mode);
  std::string line = fmt::format("game {}: {}: {} shot{}, score {}, stars {}, gold {}, {}", number, where, game.shots,
                                 game.shots == 1 ? "" : "s", game.score, game.stars, game.gold, game.result);
  if (!game.note.empty()) line += " (" + game.note + ")";
  return line;
}

std::string FormatPurchase(const Purchase& purchase) {
  const std::string pack = purchase.count == 1 ? std::string() : fmt::format(" x{}", purchase.count);
  return fmt::format("bought: {} {}{} for {} gold", purchase.kind, purchase.item, pack, purchase.price);
}

std::string FormatHoldings(const Holdings& held) {
  std::string line =
      fmt::format("held: gold {}, stars {}, open levels {}, battle wins {}, gun {}, sight {}, bullet {}, boosters",
                  held.gold, held.stars, held.openLevels, held.battleWins, held.gun, held.sight, held.bullet);
  if (held.boosters.empty()) line += " -";
  for (const auto& [kind, count] : held.boosters) line += fmt::format(" {} {}", kind, count);
  return line;
}

}  // namespace game::autoplay
