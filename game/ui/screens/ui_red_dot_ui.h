// UI_RedDotUI: the reticle and the aim-steadiness bar, shown while the human player aims.
//
// Lives inside the shooter (template "UI/RedDotUI" placed under it): Start finds the
// ShootingPlayerController among its ancestors, follows its status event and hides the reticle
// group. In Aim the group is shown with the reticle sized 512 × the sight's lensSize canvas
// units; any other status hides it; while the computer opponent aims nothing changes. Every frame
// the bar's fill is the share of aiming time left. Main thread only.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/core/shooting_player_controller.h"

namespace game {

class UI_RedDotUI : public engine::Component {
  LONGSHOT_COMPONENT(UI_RedDotUI)

 public:
  static constexpr float kReticleSize = 512.0f;

  void Fields(engine::FieldVisitor& v) override;

  void OnPlayerStatusChange(ShootingPlayerController::PlayerStatus status);

  engine::Ref<engine::SceneObject> ui;
  engine::Ref<engine::Image> slider;
  engine::Ref<engine::RectTransform> redDot;
  engine::Ref<ShootingPlayerController> playerController;

 protected:
  void Start() override;
  void Update() override;

 private:
  bool OpponentIsAiming() const;
};

}  // namespace game
