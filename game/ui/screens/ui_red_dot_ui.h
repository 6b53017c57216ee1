// UI_RedDotUI: the reticle and the aim-steadiness bar, shown while the human player aims.
//
// Lives inside the shooter (template "UI/RedDotUI" placed under it): Start finds the
// ShootingPlayerController among its ancestors, follows its status event and hides the reticle
// group. In Aim the group is shown with the reticle sized 512 × the sight's lensSize canvas
// units; any other status hides it; while the computer opponent aims nothing changes. Every frame
// the bar's fill is the share of aiming time left. Main thread only.
// The reticle is three layers (the redDot rect's own image the black outline, reticleLines and
// reticleDot above it), coloured and weighted at Start from the player's reticle settings:
// Classic is black lines and a red dot without outline; Yellow (the Okabe–Ito palette's yellow,
// #F0E442) and White draw lines and dot in that colour on the outline, which keeps them
// readable over sky and every ring and needs no telling red from green.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/core/shooting_player_controller.h"
#include "game/settings/player_settings.h"

namespace game {

class UI_RedDotUI : public engine::Component {
  LONGSHOT_COMPONENT(UI_RedDotUI)

 public:
  static constexpr float kReticleSize = 512.0f;

  void Fields(engine::FieldVisitor& v) override;

  void OnPlayerStatusChange(ShootingPlayerController::PlayerStatus status);
  // Colours and weights the layers for a choice (Start applies the stored one).
  void ApplyReticle(ReticleColour colour, ReticleThickness thickness);
  // The colour lines and dot take for a choice.
  static engine::Color LinesColourOf(ReticleColour colour);
  static engine::Color DotColourOf(ReticleColour colour);

  engine::Ref<engine::SceneObject> ui;
  engine::Ref<engine::Image> slider;
  engine::Ref<engine::RectTransform> redDot;
  engine::Ref<engine::Image> reticleLines;
  engine::Ref<engine::Image> reticleDot;
  engine::Ref<ShootingPlayerController> playerController;

 protected:
  void Start() override;
  void Update() override;

 private:
  bool OpponentIsAiming() const;
};

}  // namespace game
