/*
 * Turns the hold input into steps of the breath model and carries the result to the breathing
 * sound and the sight camera. Update steps the model and touches the sound only when the state has
 * changed; LateUpdate then scales the camera's rotation by the sway just computed. All of it
 * depends on the shooter found in Start: without one, Update returns early and aiming() stays
 * false.
 */
#include "game/marksman/hold_breath.h"

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "game/anim/vok_tween_runtime.h"
#include "game/core/shooting_player_controller.h"
#include "game/marksman/feature_switches.h"
#include "game/marksman/ui_steady_button.h"

#include <cmath>

namespace game {
namespace {

using State = marksman::BreathModel::State;

// The angle brought into (-180, 180], so a rotation just below the rest pose reads negative.
float Signed(float degrees) {
  // fmod keeps the sign of its input, so the result lies between -360 and 360 and one correction
  // is enough: 359 becomes -1, and -190 becomes 170.
  degrees = std::fmod(degrees, 360.0f);
  if (degrees > 180) degrees -= 360;
  if (degrees <= -180) degrees += 360;
  return degrees;
}

}  // namespace

void HoldBreath::Fields(engine::FieldVisitor& v) {
  Component::Fields(v);
  v.Field("steadyButtons", steadyButtons);
}

void HoldBreath::Start() {
  shooter_ = object().GetComponentInParent<ShootingPlayerController>();
  switchedOn_ = marksman::HoldBreathOn();
  ShootingPlayerController* shooter = shooter_.get();
  if (!shooter) {
    engine::log::Warning("HoldBreath: no shooter above {0}", object().name());
    return;
  }
  resetConnection_ = shooter->onResetPlayer.Connect(this, &HoldBreath::OnResetPlayer);
  // These are the base values FollowWithSound multiplies. Reading them again during a gasp would
  // take the raised volume as the base and compound it.
  if (engine::AudioSource* breathe = shooter->breatheAudio.get()) {
    restVolume_ = breathe->volume();
    restPitch_ = breathe->pitch();
  }
}

void HoldBreath::OnResetPlayer() {
  model_.Reset();
  // The reset changes the state outside Update, so the sound is brought into line here.
  FollowWithSound();
}

bool HoldBreath::aiming() const {
  const ShootingPlayerController* shooter = shooter_.get();
  return switchedOn_ && shooter && !shooter->isAIControl() &&
         shooter->status == ShootingPlayerController::PlayerStatus::Aim;
}

bool HoldBreath::holdAsked() const {
  if (world()->input().keyHeld(engine::Key::Space)) return true;
  for (const engine::Ref<UI_SteadyButton>& button : steadyButtons)
    if (const UI_SteadyButton* b = button.get(); b && b->held()) return true;
  return false;
}

void HoldBreath::Update() {
  engine::World* w = world();
  if (!shooter_ || w->clock().timeScale() == 0) return;
  // Leaving the aim counts as letting go even with the key still down: the breath refills, and the
  // latch set by a spent hold is cleared.
  model_.Step(aiming() && holdAsked(), w->clock().deltaTime());
  FollowWithSound();
}

void HoldBreath::FollowWithSound() {
  const State state = model_.state();
  if (state == soundState_) return;
  soundState_ = state;
  ShootingPlayerController* shooter = shooter_.get();
  engine::AudioSource* breathe = shooter ? shooter->breatheAudio.get() : nullptr;
  if (!breathe) return;
  switch (state) {
    case State::Holding:
      breathe->SetVolume(0);
      breathe->SetPitch(restPitch_);
      break;
    case State::Gasping:
      breathe->SetVolume(restVolume_ * kGaspVolumeGain);
      breathe->SetPitch(restPitch_ * kGaspPitch);
      break;
    case State::Ready:
      breathe->SetVolume(restVolume_);
      breathe->SetPitch(restPitch_);
      break;
  }
}

void HoldBreath::LateUpdate() {
  if (aiming()) DampSway();
}

void HoldBreath::DampSway() {
  const float scale = model_.swayScale();
  if (scale == 1.0f) return;
  engine::Camera* sight = shooter_->redDotCamera();
  Vok_TweenRuntime* sway = sight ? sight->gameObject()->GetComponent<Vok_TweenRuntime>() : nullptr;
  const Vok_Tween* tween = sway ? sway->firstTween() : nullptr;
  // The scaling needs a pose the tween has freshly written. With the tween stopped, each frame
  // would scale its own previous result again and the camera would creep away from the pose it was
  // left in.
  if (!tween || !sway->isPlaying()) return;
  const glm::vec3 rest = tween->fromVector();
  const glm::vec3 now = sight->transform().localEulerAngles();
  // Signed matters when an angle reads back just below a full turn: rest 0 and now 359 give -1,
  // which a scale of 0.12 turns into -0.12 instead of 43.08.
  const glm::vec3 away(Signed(now.x - rest.x), Signed(now.y - rest.y), Signed(now.z - rest.z));
  sight->transform().SetLocalEulerAngles(rest + away * scale);
}

}  // namespace game
