// UI_LevelCompleteUI: the level-complete screen — score, stars, bonus gold (doubled by the
// score-bonus booster, marked by scoreBounsUI), the battle result, and the menu, replay and next
// buttons. The scene's single instance; it also keeps the highest reached level number.
//
// Start hides the screen, wires the buttons and reads "levelID" from the store (1 when absent),
// writing it back. Show fills and opens the screen; completing level n raises "levelID" to n + 1
// if that is not lower (it never decreases here). The next button is hidden when the level is the
// very last one. In a battle the star picture is hidden and the battle result (the
// UI_Game_BattleCompleteUI under battleUI) is shown in its place. The button actions (menu, replay, next) end in a scene load at the end of the
// frame and are shared with the lose and pause screens. Main thread only.
#pragma once

#include "engine/render/sprite.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/audio/vok_audio_manager.h"
#include "game/foundation/singleton.h"
#include "game/ui/widgets/gui_button.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace game {

class GameLevel;

class UI_LevelCompleteUI : public Vok_ComponentSingletonObject<UI_LevelCompleteUI> {
  LONGSHOT_COMPONENT(UI_LevelCompleteUI)

 public:
  static constexpr std::string_view LEVEL_ID = "levelID";
  static constexpr std::string_view kMenuScene = "Level";
  static constexpr std::string_view kDefaultGameScene = "Scene01";

  void Fields(engine::FieldVisitor& v) override;

  void Show() override;

  void mainButton_OnClick(engine::SceneObject* sender);
  void restartButton_OnClick(engine::SceneObject* sender);
  void nextButton_OnClick(engine::SceneObject* sender);

  std::int32_t LevelID() const { return m_LevelID; }
  // Also writes the number under "levelID".
  void SetLevelID(std::int32_t value);

  // The level's own scene, or the default game scene.
  static std::string SceneOf(const GameLevel& level);

  engine::Ref<engine::Text> scoreText;
  engine::Ref<engine::Image> starLevelImage;
  engine::Ref<GUI_Button> mainButton;
  engine::Ref<GUI_Button> restartButton;
  engine::Ref<GUI_Button> nextButton;
  engine::Ref<engine::SceneObject> gameLevelUI;
  engine::Ref<engine::SceneObject> battleUI;
  engine::Ref<engine::SceneObject> scoreBounsUI;
  std::vector<std::shared_ptr<engine::Sprite>> starLevelIcon;
  Vok_AudioSetting completeAudio;

 protected:
  void Start() override;

 private:
  void ShowLevelResult(GameLevel& level);
  void ShowBattleResult();

  std::int32_t m_LevelID = 0;
};

}  // namespace game
