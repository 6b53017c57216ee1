// UI_Game_BattleCompleteUI: the battle result on the level-complete screen — both players'
// names and round trophies, the rounds won as "a:b" and the title: "YOU WIN!", "YOU LOSE!" or,
// on equal wins, "LEVEL THE SCORE" (localised; the English text is its own key).
//
// Show is called by the level-complete screen in a battle; it reads the game controller's
// participants (a missing one counts as no wins and no name). The winner's panel gets the
// highlight (flash and winUI moved onto it); a draw hides both. The human's panel carries
// the human's own (random) name here, unlike the in-game display's "Me". Main thread only.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/text.h"
#include "game/ui/battle/ui_game_battle_player_ui.h"

namespace game {

class UI_Game_BattleCompleteUI : public engine::Component {
  LONGSHOT_COMPONENT(UI_Game_BattleCompleteUI)

 public:
  void Fields(engine::FieldVisitor& v) override;

  void Show();

  engine::Ref<UI_Game_BattlePlayerUI> mPlayerUI;
  engine::Ref<UI_Game_BattlePlayerUI> oPlayerUI;
  engine::Ref<engine::Text> titleText;
  engine::Ref<engine::Text> scoreText;
  engine::Ref<engine::SceneObject> flash;
  engine::Ref<engine::SceneObject> winUI;
};

}  // namespace game
