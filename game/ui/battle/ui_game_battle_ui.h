// UI_Game_BattleUI: the battle display of the game scene — both players' panels (name, round
// score, trophies), the turn marker, the shots left and the turn announcement.
//
// Start subscribes to the game controller's round and player-change events, names the panels
// (the human as "Me", localised; the opponent by name) and announces the turn already given
// (the controller gives the first turn while the scene is being created, before this starts).
// Outside a battle it hides its own object and does nothing more. Every frame: shots left =
// 5 - setFireCount / 2 (truncated), the current round's scores, the leader's panel first among
// its siblings (ties favour the human) and the turn marker moved onto the panel on turn.
// Labels are rewritten only when their value changes, so steady frames do not allocate.
// Main thread only.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/text.h"
#include "game/anim/vok_tween_runtime.h"
#include "game/ui/battle/ui_game_battle_player_ui.h"

#include <cstdint>

namespace game {

class GameController;
class ShootingPlayer;

class UI_Game_BattleUI : public engine::Component {
  LONGSHOT_COMPONENT(UI_Game_BattleUI)

 public:
  static constexpr std::int32_t kShotsPerPlayer = 5;

  void Fields(engine::FieldVisitor& v) override;

  void OnRoundUpdate(std::int32_t round);
  void OnPlayerChanger(ShootingPlayer* player);

  // Shots left to each player for a count of finished shots in the round.
  static std::int32_t ShotsLeft(std::int32_t setFireCount);

  engine::Ref<UI_Game_BattlePlayerUI> mPlayerUI;
  engine::Ref<UI_Game_BattlePlayerUI> aiPlayerUI;
  engine::Ref<engine::SceneObject> currentPlayerFlash;
  engine::Ref<engine::Text> setText;
  engine::Ref<engine::Text> setTime;  // authored, never written
  engine::Ref<Vok_TweenRuntime> roundText;

 protected:
  void Start() override;
  void Update() override;

 private:
  void ShowShotsLeft(std::int32_t left);
  void PutLeaderFirst(bool opponentLeads);
  void MoveTurnMarker(bool humansTurn);

  std::int32_t shownShots_ = -1;
};

}  // namespace game
