/*
 * Runs timed tweens that write a value onto their object. Play notes the start time and enables
 * the component; each Update turns the elapsed time into a curve value through currentCurveValue
 * and hands it to PlayAtTime, which the concrete tweens define. When a pass ends,
 * currentCurveValue calls StopPlay, which either begins the next pass or stops and reports the
 * finish. playTimeNote and isPing carry the pass from frame to frame, and playTimeNote must be on
 * the clock that lgnoreTimeScale selects.
 */
#include "game/anim/vok_tween_base.h"

#include "engine/render/particle_emitter.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/graphic.h"
#include "engine/scene/resources.h"
#include "game/anim/tween_clock.h"
#include "game/anim/tween_pass.h"
#include "game/anim/tween_targets.h"

#include <algorithm>
#include <utility>

namespace game {

using anim_detail::Lerp;

// ---- base --------------------------------------------------------------------------------

void Vok_TweenBase::Fields(engine::FieldVisitor& v) {
  Component::Fields(v);
  v.Field("playType", playType);
  v.Field("curve", curve);
  v.Field("animationTime", animationTime);
  v.Field("enablePlay", enablePlay);
  v.Field("awakePlay", awakePlay);
  v.Field("isLocal", isLocal);
  v.Field("lgnoreTimeScale", lgnoreTimeScale);
  v.Field("m_onFinish", m_onFinish);
  v.Field("_previewValue", _previewValue);
  v.Field("_isPlaying", _isPlaying);
  v.Field("playTimeNote", playTimeNote);
  v.Field("isPing", isPing);
}

float Vok_TweenBase::Now() const { return anim_detail::TweenNow(*this, lgnoreTimeScale); }

void Vok_TweenBase::NoteTime() { playTimeNote = Now(); }

void Vok_TweenBase::PlayAtTime(float) {}

// Calling this during a pass starts the pass again from now. isPing is left alone, so the tween
// runs in whichever direction was last set.
void Vok_TweenBase::Play() {
  _isPlaying = true;
  NoteTime();
  SetEnabled(true);
}

void Vok_TweenBase::StopPlay() {
  // Loop and PingPong return here with a new pass begun and the tween still playing. The new pass
  // counts from this frame: one second long and ending at 1.04, it is followed by a pass starting
  // at 1.04.
  if (!anim_detail::EndPass(playType, Now(), playTimeNote, isPing)) return;
  _isPlaying = false;
  SetEnabled(false);
  // The playing state is settled before the callbacks run, so a callback may call Play() and the
  // restart is not undone here.
  m_onFinish.Invoke();
  if (onFinishing) onFinishing(gameObject());
}

float Vok_TweenBase::currentCurveValue() {
  if (!_isPlaying) return 0.0f;
  // Taken before StopPlay, which may change playTimeNote and isPing; the finished pass still gives
  // its own end value. Going back, 0.3 of the time gives t = 0.7. animationTime is a divisor and
  // must be above 0.
  const anim_detail::PassPoint pass = anim_detail::PassAt(Now() - playTimeNote, animationTime, isPing);
  if (pass.ended) StopPlay();
  // The clamp absorbs the last frame's overshoot (1.04 becomes 1) and holds the start value while
  // playTimeNote still lies ahead.
  return curve.Evaluate(std::clamp(pass.t, 0.0f, 1.0f));
}

// The value goes straight to PlayAtTime, past both the curve and the clamp.
void Vok_TweenBase::SetPreviewValue(float value) {
  _previewValue = value;
  PlayAtTime(value);
}

void Vok_TweenBase::AddOnFinished(std::function<void()> callback) {
  if (callback) m_onFinish.AddListener(std::move(callback));
}

void Vok_TweenBase::ClearOnFinished() { m_onFinish.RemoveAllListeners(); }

void Vok_TweenBase::OnCreate() {
  if (awakePlay) Play();
}

void Vok_TweenBase::OnEnable() {
  if (enablePlay) Play();
}

void Vok_TweenBase::Update() {
  // Without this check the 0 that currentCurveValue returns when idle would be written to the
  // target.
  if (!_isPlaying) return;
  PlayAtTime(currentCurveValue());
}

// ---- alpha -------------------------------------------------------------------------------

void Vok_AlphaTween::Fields(engine::FieldVisitor& v) {
  Vok_TweenBase::Fields(v);
  v.Field("fromAlpha", fromAlpha);
  v.Field("toAlpha", toAlpha);
  v.Field("isStartRandomValue", isStartRandomValue);
  v.Field("maskableGraphic", maskableGraphic);
  v.Field("render", render);
  v.Field("spriteRender", spriteRender);
  v.Field("particle", particle);
}

void Vok_AlphaTween::Start() {
  // Replaces whatever the four references held. A target the object lacks is skipped when values
  // are written.
  anim_detail::FindColourTargets(object(), maskableGraphic, render, spriteRender, particle);
}

// The random offset puts playTimeNote in the future: with animationTime 2 and a draw of 0.5, t
// starts at -0.25 and is clamped until the delay is over. Later Loop passes have no delay, since
// EndPass sets the note to the current time.
void Vok_AlphaTween::Play() {
  Vok_TweenBase::Play();
  if (!isStartRandomValue) return;
  // The delay is drawn on the tween's own clock, so that it compares with the clock the pass
  // is measured on.
  playTimeNote = Now() + anim_detail::RandomOf(*this).Range(0.0f, animationTime);
}

// Only alpha is written, so the targets keep their colour. OwnMaterial supplies the renderer's own
// copy, which keeps the fade off other objects sharing the material.
void Vok_AlphaTween::PlayAtTime(float c) {
  const float a = Lerp(fromAlpha, toAlpha, c);
  if (engine::Graphic* graphic = maskableGraphic.get()) graphic->SetAlpha(a);
  if (engine::Renderer* renderer = render.get())
    if (engine::Material* material = anim_detail::OwnMaterial(*renderer)) material->color.a = a;
  if (engine::SpriteRenderer* sprite = spriteRender.get()) sprite->color.a = a;
  if (engine::ParticleEmitter* particles = particle.get()) particles->startColor.a = a;
}

// ---- colour ------------------------------------------------------------------------------

void Vok_ColorTween::Fields(engine::FieldVisitor& v) {
  Vok_TweenBase::Fields(v);
  v.Field("fromColor", fromColor);
  v.Field("toColor", toColor);
  v.Field("maskableGraphic", maskableGraphic);
  v.Field("render", render);
  v.Field("spriteRender", spriteRender);
  v.Field("particle", particle);
}

void Vok_ColorTween::Start() {
  anim_detail::FindColourTargets(object(), maskableGraphic, render, spriteRender, particle);
}

// Assigns the whole colour, alpha included, so this and a Vok_AlphaTween on the same object
// overwrite each other's alpha.
void Vok_ColorTween::PlayAtTime(float c) {
  const engine::Color k = engine::Color::Lerp(fromColor, toColor, c);
  if (engine::Graphic* graphic = maskableGraphic.get()) graphic->SetColor(k);
  if (engine::Renderer* renderer = render.get())
    if (engine::Material* material = anim_detail::OwnMaterial(*renderer)) material->color = k;
  if (engine::SpriteRenderer* sprite = spriteRender.get()) sprite->color = k;
  if (engine::ParticleEmitter* particles = particle.get()) particles->startColor = k;
}

// ---- position ----------------------------------------------------------------------------

void Vok_PositionTween::Fields(engine::FieldVisitor& v) {
  Vok_TweenBase::Fields(v);
  v.Field("fromVector", fromVector);
  v.Field("toVector", toVector);
}

glm::vec3 Vok_PositionTween::value() const {
  return isLocal ? transform().localPosition() : transform().position();
}

void Vok_PositionTween::SetValue(glm::vec3 position) {
  if (isLocal) transform().SetLocalPosition(position);
  else transform().SetPosition(position);
}

void Vok_PositionTween::Play() {
  Vok_TweenBase::Play();
  // Puts the object at its start at once, without waiting for the next Update.
  SetValue(fromVector);
}

// Lerp does not clamp: a curve value of 1.2 between 0 and 10 gives 12, so a curve can overshoot
// the target.
void Vok_PositionTween::PlayAtTime(float c) { SetValue(Lerp(fromVector, toVector, c)); }

// ---- rotation ----------------------------------------------------------------------------

void Vok_RotateTween::Fields(engine::FieldVisitor& v) {
  Vok_TweenBase::Fields(v);
  v.Field("fromVector", fromVector);
  v.Field("toVector", toVector);
}

void Vok_RotateTween::Write(glm::vec3 euler) {
  if (isLocal) transform().SetLocalEulerAngles(euler);
  else transform().SetEulerAngles(euler);
}

void Vok_RotateTween::Play() {
  Vok_TweenBase::Play();
  Write(fromVector);
}

// Each angle is interpolated as a plain number, not by the shortest turn: 0 to 360 makes a full
// turn, and 350 to 10 passes through 180.
void Vok_RotateTween::PlayAtTime(float c) { Write(Lerp(fromVector, toVector, c)); }

// ---- scale -------------------------------------------------------------------------------

void Vok_ScaleTween::Fields(engine::FieldVisitor& v) {
  Vok_TweenBase::Fields(v);
  v.Field("fromVector", fromVector);
  v.Field("toVector", toVector);
}

void Vok_ScaleTween::Play() {
  Vok_TweenBase::Play();
  transform().SetLocalScale(fromVector);
}

// Scale is written in local space whatever isLocal says.
void Vok_ScaleTween::PlayAtTime(float c) { transform().SetLocalScale(Lerp(fromVector, toVector, c)); }

}  // namespace game
