/*
 * Links one shooter's status event and aim value to the reticle and the bar. Start loads the
 * layers for the stored settings, finds the shooter and subscribes; after that the event decides
 * visibility and size, while Update only feeds the bar. With no shooter above, the group is hidden
 * and Update has nothing to read.
 */
#include "game/ui/screens/ui_red_dot_ui.h"

#include "engine/core/log.h"
#include "engine/scene/resources.h"

#include <string>
#include "game/core/game_controller.h"
#include "game/targets/shooting_red_dot.h"

namespace game {

void UI_RedDotUI::Fields(engine::FieldVisitor& v) {
  Component::Fields(v);
  v.Field("ui", ui);
  v.Field("slider", slider);
  v.Field("redDot", redDot);
  v.Field("reticleLines", reticleLines);
  v.Field("reticleDot", reticleDot);
}

engine::Color UI_RedDotUI::LinesColourOf(ReticleColour colour) {
  switch (colour) {
    case ReticleColour::Classic: return {10 / 255.0f, 10 / 255.0f, 12 / 255.0f, 1};
    case ReticleColour::Yellow: return {240 / 255.0f, 228 / 255.0f, 66 / 255.0f, 1};
    case ReticleColour::White: return {1, 1, 1, 1};
  }
  // Reached only by a value outside the enumerators, which is drawn white.
  return {1, 1, 1, 1};
}

engine::Color UI_RedDotUI::DotColourOf(ReticleColour colour) {
  return colour == ReticleColour::Classic ? engine::Color{1, 30 / 255.0f, 30 / 255.0f, 1} : LinesColourOf(colour);
}

void UI_RedDotUI::ApplyReticle(ReticleColour colour, ReticleThickness thickness) {
  // Sprite names count weights from 1, so a thickness whose value is 0 loads reticle_outline_1,
  // reticle_lines_1 and reticle_dot_1.
  const std::string weight = std::to_string(static_cast<int>(thickness) + 1);
  const auto layer = [&](engine::Image* image, const char* name, engine::Color tint) {
    if (!image) return;
    image->SetSprite(engine::Resources::Load<engine::Sprite>(std::string("Textures/UI/reticle_") + name + "_" + weight));
    image->SetColor(tint);
  };
  engine::RectTransform* reticle = redDot.get();
  engine::Image* outline = reticle ? reticle->gameObject()->GetComponent<engine::Image>() : nullptr;
  // Classic keeps the outline image but gives it alpha 0, so a later call with another colour can
  // bring it back by tint alone.
  layer(outline, "outline", {0, 0, 0, colour == ReticleColour::Classic ? 0.0f : 1.0f});
  layer(reticleLines.get(), "lines", LinesColourOf(colour));
  layer(reticleDot.get(), "dot", DotColourOf(colour));
}

void UI_RedDotUI::Start() {
  ApplyReticle(PlayerSettings::reticleColour(), PlayerSettings::reticleThickness());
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
  // Without the oPlayer test, an unset currentPlayer could equal an unset oPlayer and pass for an
  // aiming opponent.
  if (!controller || !GameController::oPlayer) return false;
  return controller->gamingData().currentPlayer == GameController::oPlayer;
}

void UI_RedDotUI::OnPlayerStatusChange(ShootingPlayerController::PlayerStatus status) {
  engine::SceneObject* group = ui.get();
  // Hiding is handled before the opponent test, so leaving Aim clears the reticle whoever's turn
  // it is.
  if (status != ShootingPlayerController::PlayerStatus::Aim) {
    if (group) group->SetActive(false);
    return;
  }
  if (OpponentIsAiming()) return;
  if (group) group->SetActive(true);
  ShootingPlayerController* shooter = playerController.get();
  const ShootingRedDot* sight = shooter ? shooter->redDot() : nullptr;
  if (engine::RectTransform* reticle = redDot.get()) {
    // Without a sight the lens counts as 1, giving 512 units a side; a lensSize of 0.5 would give
    // 256.
    const float lens = sight ? sight->lensSize : 1.0f;
    reticle->SetSizeDelta(glm::vec2(kReticleSize * lens));
  }
}

}  // namespace game
