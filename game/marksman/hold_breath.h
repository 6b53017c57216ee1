// HoldBreath: the human shooter holds the breath to steady the scope — the space bar on a
// desktop, a steady button (UI_SteadyButton, one on each side of the screen) held with a second
// finger on a phone.
//
// Lives in the breath display under the shooter (template UI/BreathUI); Start finds the
// ShootingPlayerController among its ancestors and reads the switch (feature_switches.h) once.
// Update runs the BreathModel on the game clock: a hold counts only while the human aims (Aim);
// the model starts full again at every shooter reset. LateUpdate scales the sight camera's sway
// (its rotation away from the rest pose the sway tween starts from) by the model's sway scale,
// after the tween wrote it this frame: the scope's picture settles while the breath is held and
// swings wider while the shooter gasps. The breathing sound follows: silent while held, faster
// and louder while gasping, as authored otherwise. A paused game changes nothing. Steady frames
// make no heap allocation. Main thread only.
#pragma once

#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "game/marksman/breath_model.h"

#include <vector>

namespace game {

class ShootingPlayerController;
class UI_SteadyButton;

class HoldBreath : public engine::Component {
  LONGSHOT_COMPONENT(HoldBreath)

 public:
  static constexpr float kGaspPitch = 1.3f;
  static constexpr float kGaspVolumeGain = 1.6f;

  void Fields(engine::FieldVisitor& v) override;

  const marksman::BreathModel& model() const { return model_; }
  bool switchedOn() const { return switchedOn_; }
  // True while the human shooter aims and the aid is on.
  bool aiming() const;
  // A key or a steady button held this frame.
  bool holdAsked() const;

  std::vector<engine::Ref<UI_SteadyButton>> steadyButtons;

 protected:
  void Start() override;
  void Update() override;
  void LateUpdate() override;

 private:
  void OnResetPlayer();
  void FollowWithSound();
  void DampSway();

  engine::Ref<ShootingPlayerController> shooter_;
  engine::Connection resetConnection_;
  marksman::BreathModel model_;
  marksman::BreathModel::State soundState_ = marksman::BreathModel::State::Ready;
  bool switchedOn_ = true;
  float restVolume_ = 1;
  float restPitch_ = 1;
};

}  // namespace game
