// The journey on the battle page: the battle button, the matching sequence (the opponent found
// and shown), the battle itself and the result the complete screen shows.
#include "game/autoplay/journey.h"

#include "engine/scene/world.h"
#include "game/core/shooting_player.h"
#include "game/foundation/ref_language.h"
#include "game/ui/battle/ui_battle_ui.h"
#include "game/ui/battle/ui_game_battle_complete_ui.h"

namespace game {
namespace {

using BattleStatus = UI_BattleUI::BattleStatus;

constexpr const char* kBattlePage = "MenuCanvas/Pages/BattlePage";
constexpr const char* kBattleButton = "MenuCanvas/Pages/BattlePage/Content/BattleButton";
constexpr const char* kMatchPanel = "MenuCanvas/Pages/BattlePage/MatchPanel";
constexpr const char* kMenuButton = "GameScreens/LevelComplete/Panel/Buttons/MainButton";

}  // namespace

engine::Routine Journey::PlayABattle() {
  co_await OpenTab("TabBattle", kBattlePage);
  co_await Click(kBattleButton);
  co_await WaitFor([&] { return driver().Find(kMatchPanel) != nullptr; }, "the matching panel");
  // The opponent is found after a few seconds of searching, then shown for a second.
  co_await WaitFor(
      [&] {
        const UI_BattleUI* page = UI_BattleUI::instance();
        return page && page->status >= BattleStatus::Matched && GameController::oPlayer;
      },
      "an opponent to be matched");
  if (failed()) co_return;
  const std::string opponent = GameController::oPlayer->playerName;
  co_await WaitFor([&] { return world()->sceneName() != "Level"; }, "the battle to load after the matching");
  const std::size_t before = games_.size();
  co_await PlayGame(Intent::Win, "from the battle page against " + opponent);
  if (failed() || games_.size() == before) co_return;

  // The complete screen shows the battle's result: who won and the rounds.
  const autoplay::GameRecord& game = games_.back();
  const bool won = game.result == "won";
  std::string title;
  co_await WaitFor(
      [&] {
        const UI_Game_BattleCompleteUI* result = world()->FindFirst<UI_Game_BattleCompleteUI>();
        title = result && result->titleText ? result->titleText->text() : std::string();
        return result && result->gameObject()->activeInHierarchy() && !title.empty();
      },
      "the battle result on the complete screen");
  if (failed()) co_return;
  if (won && title != RefLanguage::GetValue("YOU WIN!")) {
    Fail("the battle was won, but the result says '" + title + "'");
    co_return;
  }
  Say("game " + std::to_string(games_.size()) + ": the result says " + title);
  co_await Click(kMenuButton);
}

}  // namespace game
