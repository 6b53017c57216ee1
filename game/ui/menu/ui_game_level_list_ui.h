// UI_GameLevelListUI: the menu's level list page — one page of level icons per level group, a
// panel with the selected level's number and star scores, and the play button.
//
// Built once, when created (the icons' sideways spacing grows with the screen's width but
// stays within the page) (after registering as the single instance): every group page is made
// (page 0 is levelRoot, the others copies of it under levelGroupRoot) before any is filled; each
// unlocked level is selected in turn, so the last unlocked level in group order stays selected
// and unlockGroupID (class-wide, read by the group scroller) is its group. The levels come from
// levelManager, or, when the scene leaves it empty, from the level manager template, whose levels
// outlive this scene (the game scene plays the level handed over). Clicking a locked icon does
// nothing; play hands the selected level to GameController::gameLevelPrefab and loads its scene
// ("Scene01" unless the level or its group names another). With no unlocked level there is no
// selection and play does nothing. The selected level's caption follows LangChange.
// Main thread only.
#pragma once

#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/layout.h"
#include "engine/ui/text.h"
#include "game/foundation/send.h"
#include "game/foundation/singleton.h"
#include "game/progress/game_level.h"
#include "game/ui/menu/ui_game_level_level_icon.h"
#include "game/ui/widgets/gui_button.h"
#include "game/ui/widgets/level_list_shared.h"

#include <string_view>
#include <vector>

namespace game {

class UI_GameLevelListUI : public Vok_ComponentSingletonObject<UI_GameLevelListUI>,
                           public UI_GameLevelListUIShared {
  LONGSHOT_COMPONENT(UI_GameLevelListUI)

 public:
  static constexpr std::string_view kDefaultGameScene = "Scene01";
  static constexpr float kIconSpacing = 140;
  static constexpr const char* kLevelManagerTemplate = "Levels/GameLevelManager";

  void Fields(engine::FieldVisitor& v) override;

  void ShowGroup(int index, engine::SceneObject* page);
  UI_GameLevel_LevelIcon* GetLevelIcon(engine::SceneObject* page);
  void ShowLevelInfo(UI_GameLevel_LevelIcon* icon);
  void LevelIcon_OnClick(engine::SceneObject* sender);
  void PlayButton_OnClick(engine::SceneObject* sender);

  // The icons' horizontal spacing: 140 on a 9:16 screen, proportionally more on a relatively
  // wider one, but never more than lets the grid's fixed columns fit the page's width.
  static float IconSpacingX(float screenAspect, const engine::GridLayoutGroup& grid, engine::SceneObject& page);

  // The manager the page reads: the scene's, else the template's.
  GameLevelManager* manager() const;
  // The group pages in order (page 0 first), after building.
  const std::vector<engine::Ref<engine::SceneObject>>& pages() const { return pages_; }

  engine::Ref<GameLevelManager> levelManager;
  engine::Ref<UI_GameLevel_LevelIcon> levelIcon;
  engine::Ref<engine::SceneObject> levelGroupRoot;
  engine::Ref<engine::SceneObject> levelRoot;
  engine::Ref<engine::SceneObject> lastFlash;
  engine::Ref<engine::Text> levelName;
  std::vector<engine::Ref<engine::Text>> starScoreText;
  engine::Ref<GUI_Button> playButton;
  engine::Ref<UI_GameLevel_LevelIcon> lastUnlockIcon;

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  void Build();
  void OnLangChange(const SendObjects&);

  std::vector<engine::Ref<engine::SceneObject>> pages_;
};

}  // namespace game
