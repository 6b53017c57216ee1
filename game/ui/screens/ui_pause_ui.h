// UI_PauseUI: the pause screen — stops game time while open; menu and resume buttons. The
// scene's single instance.
//
// Start wires the buttons, sets the time scale to 1 and hides the screen. Show remembers the time
// scale in force (a slow-motion bullet chase stays slow) and sets it to 0; Hide puts the
// remembered scale back. Showing twice keeps the first remembered scale. The resume button
// (restartButton) hides the screen and the game goes on where it stopped. Main thread only.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "game/foundation/singleton.h"
#include "game/ui/widgets/gui_button.h"

namespace game {

class UI_PauseUI : public Vok_ComponentSingletonObject<UI_PauseUI> {
  LONGSHOT_COMPONENT(UI_PauseUI)

 public:
  void Fields(engine::FieldVisitor& v) override;

  void Show() override;
  void Hide() override;
  bool isPaused() const { return paused_; }

  void mainButton_OnClick(engine::SceneObject* sender);
  void restartButton_OnClick(engine::SceneObject* sender);

  engine::Ref<GUI_Button> mainButton;
  engine::Ref<GUI_Button> restartButton;

 protected:
  void Start() override;

 private:
  bool paused_ = false;
  float timeScaleBeforePause_ = 1.0f;
};

}  // namespace game
