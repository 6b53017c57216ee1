// UI_LevelLoseUI: the level-lost screen — menu, replay, and a continue offered behind a rewarded
// video. The scene's single instance.
//
// Start wires the buttons and hides the screen. Show opens it (with its sound and adverts); the
// continue offer (watchVideoUI) is shown while no continue has been used in this game.
// Continue: the watch-video button asks the advert bridge for a rewarded video; when it
// completes, the game goes on (GameController::ContinueGame), the display comes back and this
// screen hides. A video that fails, that is closed before it completes, or that the bridge
// refuses (none available, one already in flight, or its cooldown), leaves the screen as it was
// and shows videoTipsText. A completion that arrives twice, or after the screen has gone, does
// nothing. Main thread only.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/text.h"
#include "game/audio/vok_audio_manager.h"
#include "game/foundation/singleton.h"
#include "game/ui/widgets/gui_button.h"

#include <string_view>

namespace game {

class UI_LevelLoseUI : public Vok_ComponentSingletonObject<UI_LevelLoseUI> {
  LONGSHOT_COMPONENT(UI_LevelLoseUI)

 public:
  static constexpr std::string_view kNoVideoTip = "No video available now. Try again later.";

  void Fields(engine::FieldVisitor& v) override;

  void Show() override;

  void mainButton_OnClick(engine::SceneObject* sender);
  void restartButton_OnClick(engine::SceneObject* sender);
  void watchVideoButton_OnClick(engine::SceneObject* sender);
  // The continue action, run when the rewarded video completed.
  void ContinueGame();

  engine::Ref<GUI_Button> mainButton;
  engine::Ref<GUI_Button> restartButton;
  engine::Ref<GUI_Button> watchVideoButton;
  engine::Ref<engine::SceneObject> watchVideoUI;
  engine::Ref<engine::SceneObject> gameOverUI;
  engine::Ref<engine::Text> videoTipsText;
  Vok_AudioSetting loseAudio;
  bool watchVideo = false;

 protected:
  void Start() override;

 private:
  void OnVideoCompleted();
  void OnVideoFailed();
  void ShowVideoTip(bool show);

  bool waitingForVideo_ = false;
};

}  // namespace game
