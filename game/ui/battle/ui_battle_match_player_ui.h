// UI_Battle_MatchPlayerUI: the battle page's matching panel — both portraits and names, the
// searching indicator and the time spent searching ("mm:ss").
//
// Shown and hidden by UI_BattleUI, which drives it: Matching while searching (indicator on, the
// opponent's name blank, so a previous opponent never shows), SetMPlayerData (the human shows as
// "Me", localised), SetOPlayerData and Matched once an opponent is found. Its first frame hides
// the indicator. Main thread only.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace game {

class ShootingPlayer;

class UI_Battle_MatchPlayerUI : public engine::Component {
  LONGSHOT_COMPONENT(UI_Battle_MatchPlayerUI)

 public:
  void Fields(engine::FieldVisitor& v) override;

  void Matching();
  void Matched();
  void SetMPlayerData(const ShootingPlayer& player);
  void SetOPlayerData(const ShootingPlayer& player);
  // Whole seconds; the label is rewritten only when the count changes.
  void SetMatchTime(int seconds);

  engine::Ref<engine::Image> mPlayerIcon;
  engine::Ref<engine::Image> oPlayerIcon;
  engine::Ref<engine::Text> mPlayerName;
  engine::Ref<engine::Text> oPlayerName;
  engine::Ref<engine::Text> matchTimeText;
  engine::Ref<engine::SceneObject> matchingUI;
  int matchTime = -1;

 protected:
  void Start() override;
};

}  // namespace game
