#include "game/ui/screens/ui_red_dot_ui.h"

#include "engine/core/log.h"
#include "game/core/game_controller.h"
#include "game/targets/shooting_red_dot.h"

namespace game {

void UI_RedDotUI::Fields(engine::FieldVisitor& v) {
  Component::Fields(v);
  v.Field("ui", ui);
  v.Field("slider", slider);
  v.Field("redDot", redDot);
}

void UI_RedDotUI::Start() {
  playerController = object().GetComponentInParent<ShootingPlayerController>();
  if (ShootingPlayerController* shooter = playerController.get())
    shooter->onPlayerStatusChange.Connect(this, &UI_RedDotUI::OnPlayerStatusChange);
  else
    engine::log::Warning("UI_RedDotUI: no shooter above {0}", object().name());
  if (engine::SceneObject* group = ui.get()) group->SetActive(false);
}

void UI_RedDotUI::Update() {
  engine::Image* bar = slider.get();
  ShootingPlayerController* shooter = playerController.get();
  if (bar && shooter && bar->gameObject()->activeInHierarchy()) bar->SetFillAmount(shooter->getAimValue());
}

bool UI_RedDotUI::OpponentIsAiming() const {
  const GameController* controller = GameController::instance();
  if (!controller || !GameController::oPlayer) return false;
  return controller->gamingData().currentPlayer == GameController::oPlayer;
}

void UI_RedDotUI::OnPlayerStatusChange(ShootingPlayerController::PlayerStatus status) {
  engine::SceneObject* group = ui.get();
  if (status != ShootingPlayerController::PlayerStatus::Aim) {
    if (group) group->SetActive(false);
    return;
  }
  if (OpponentIsAiming()) return;
  if (group) group->SetActive(true);
  ShootingPlayerController* shooter = playerController.get();
  const ShootingRedDot* sight = shooter ? shooter->redDot() : nullptr;
  if (engine::RectTransform* reticle = redDot.get()) {
    const float lens = sight ? sight->lensSize : 1.0f;
    reticle->SetSizeDelta(glm::vec2(kReticleSize * lens));
  }
}

}  // namespace game
