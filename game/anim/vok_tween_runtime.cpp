/*
 * Turns clock time into target writes for a list of tracks. The start methods set playTimeNote,
 * and Update then asks currentTimeValue for the position in the pass and hands it to PlayAtTime,
 * which passes each track its share. StopPlay is reached from inside that read, so playTimeNote
 * and isPing can change in the middle of an update. Init has to run before tracks that write to
 * components, because they use only the references it cached.
 */
#include "game/anim/vok_tween_runtime.h"

#include "engine/render/camera.h"
#include "engine/render/particle_emitter.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/world.h"
#include "engine/ui/graphic.h"
#include "game/anim/gui_alpha.h"
#include "engine/scene/resources.h"
#include "game/anim/tween_clock.h"
#include "game/anim/tween_pass.h"
#include "game/anim/tween_targets.h"
#include "game/anim/vok_bezier_curve.h"

#include <algorithm>
#include <utility>

namespace game {

using anim_detail::Lerp;
using anim_detail::WithAlpha;

// ---- track -------------------------------------------------------------------------------

void Vok_Tween::Fields(engine::FieldVisitor& v) {
  v.Field("_tweenType", _tweenType);
  v.Field("_isSelf", _isSelf);
  v.Field("_tweenObject", _tweenObject);
  v.Field("_curve", _curve);
  v.Field("_minAnimationTime", _minAnimationTime);
  v.Field("_maxAnimationTime", _maxAnimationTime);
  v.Field("_isLocal", _isLocal);
  v.Field("_isPlaying", _isPlaying);
  v.Field("_fromVector", _fromVector);
  v.Field("_toVector", _toVector);
  v.Field("_fromColor", _fromColor);
  v.Field("_toColor", _toColor);
  v.Field("_fromFloat", _fromFloat);
  v.Field("_toFloat", _toFloat);
  v.Field("guiAlpha", guiAlpha);
  v.Field("maskableGraphic", maskableGraphic);
  v.Field("render", render);
  v.Field("spriteRender", spriteRender);
  v.Field("particleSystem", particleSystem);
  v.Field("tweenCamera", tweenCamera);
  v.Field("_bezierCurve", _bezierCurve);
}

// Caches the component references once, so the per-frame writes need no lookup. A component that
// is not found leaves its reference empty and PlayAtTime skips it. The Bezier path is not looked
// up here; it is set through Fields. Without a target object the references keep their earlier
// values.
void Vok_Tween::Init() {
  engine::SceneObject* target = _tweenObject.get();
  if (!target) return;
  switch (_tweenType) {
    case Vok_TweenType::ColorTween:
    case Vok_TweenType::AlphaTween:
      anim_detail::FindColourTargets(*target, maskableGraphic, render, spriteRender, particleSystem);
      guiAlpha = target->GetComponent<GUI_Alpha>();
      break;
    case Vok_TweenType::FieldOfViewTween:
      tweenCamera = target->GetComponent<engine::Camera>();
      break;
    default:
      break;
  }
}

void Vok_Tween::PlayAtTime(float value) {
  engine::SceneObject* target = _tweenObject.get();
  if (!target) return;
  const float c = _curve.Evaluate(value);
  engine::Transform& t = target->transform();
  switch (_tweenType) {
    case Vok_TweenType::PositionTween: {
      const glm::vec3 p = Lerp(_fromVector, _toVector, c);
      if (_isLocal) t.SetLocalPosition(p);
      else t.SetPosition(p);
      break;
    }
    case Vok_TweenType::RotateTween: {
      const glm::vec3 e = Lerp(_fromVector, _toVector, c);
      if (_isLocal) t.SetLocalEulerAngles(e);
      else t.SetEulerAngles(e);
      break;
    }
    case Vok_TweenType::ScaleTween:
      t.SetLocalScale(Lerp(_fromVector, _toVector, c));
      break;
    case Vok_TweenType::ColorTween: {
      const engine::Color k = engine::Color::Lerp(_fromColor, _toColor, c);
      if (engine::Graphic* graphic = maskableGraphic.get()) graphic->SetColor(k);
      // A sprite renderer takes precedence: when one is cached, the plain renderer's material is
      // left alone. The graphic and the particles are written independently of that choice.
      if (engine::SpriteRenderer* sprite = spriteRender.get()) {
        sprite->color = k;
      } else if (engine::Renderer* renderer = render.get()) {
        if (engine::Material* material = anim_detail::OwnMaterial(*renderer)) material->color = k;
      }
      if (engine::ParticleEmitter* particles = particleSystem.get()) particles->startColor = k;
      break;
    }
    case Vok_TweenType::AlphaTween: {
      // The curve may overshoot, so the result is clamped: from 0 to 1 with a factor of 1.2 gives
      // 1.2, written as 1.
      const float a = std::clamp(Lerp(_fromFloat, _toFloat, c), 0.0f, 1.0f);
      if (engine::Graphic* graphic = maskableGraphic.get()) graphic->SetAlpha(a);
      if (engine::SpriteRenderer* sprite = spriteRender.get()) {
        sprite->color.a = a;
      } else if (engine::Renderer* renderer = render.get()) {
        // Alpha goes into the material's _TintColor, whereas a colour track writes
        // material->color. The tint is read back first so that its other channels are kept.
        if (engine::Material* material = anim_detail::OwnMaterial(*renderer))
          material->SetColor("_TintColor", WithAlpha(material->GetColor("_TintColor"), a));
      }
      if (engine::ParticleEmitter* particles = particleSystem.get()) particles->startColor.a = a;
      if (GUI_Alpha* group = guiAlpha.get(); group && group->alpha() != a) group->SetAlpha(a);
      break;
    }
    case Vok_TweenType::FieldOfViewTween:
      if (engine::Camera* camera = tweenCamera.get()) camera->fieldOfView = Lerp(_fromFloat, _toFloat, c);
      break;
    case Vok_TweenType::BezierCurve:
      if (Vok_BezierCurve* path = _bezierCurve.get()) {
        // The curve output is the position along the path; the track's from and to values play no
        // part.
        const glm::vec3 p = path->GetPointInCurve(c);
        if (_isLocal) t.SetLocalPosition(p);
        else t.SetPosition(p);
      }
      break;
  }
}

// ---- runtime -----------------------------------------------------------------------------

void Vok_TweenRuntime::Fields(engine::FieldVisitor& v) {
  Component::Fields(v);
  v.Field("m_onFinish", m_onFinish);
  v.Field("playType", playType);
  v.Field("animationTime", animationTime);
  v.Field("enablePlay", enablePlay);
  v.Field("awakePlay", awakePlay);
  v.Field("lgnoreTimeScale", lgnoreTimeScale);
  v.Field("randomStartValue", randomStartValue);
  v.Field("startValue", startValue);
  v.Field("playTimeNote", playTimeNote);
  v.Field("isPing", isPing);
  v.Field("_previewValue", _previewValue);
  v.Field("tweens", tweens);
  v.Field("_isPlaying", _isPlaying);
  v.Field("_isRewind", _isRewind);
}

float Vok_TweenRuntime::Now() const { return anim_detail::TweenNow(*this, lgnoreTimeScale); }

void Vok_TweenRuntime::NoteTime() { playTimeNote = Now(); }

void Vok_TweenRuntime::Play() {
  _isPlaying = true;
  _isRewind = false;
  SetEnabled(true);
  NoteTime();
  // Moves the start into the past so the pass begins part-way: with animationTime 2 and startValue
  // 0.25 the note lies 0.5 s before now.
  playTimeNote -= animationTime * startValue;
}

// The clock still runs forward as in Play; only _isRewind differs, and currentTimeValue does the
// mirroring.
void Vok_TweenRuntime::Rewind() {
  _isPlaying = true;
  _isRewind = true;
  SetEnabled(true);
  NoteTime();
  playTimeNote -= animationTime * startValue;
}

void Vok_TweenRuntime::PlayAnimation() {
  _isPlaying = true;
  SetEnabled(true);
  playTimeNote = Now();
}

void Vok_TweenRuntime::StopPlay() {
  // A false result means another pass follows, so the component stays enabled and no listener is
  // called.
  if (!anim_detail::EndPass(playType, Now(), playTimeNote, isPing)) return;
  _isPlaying = false;
  SetEnabled(false);
  // Raised last, after the state is cleared, so a listener that calls Play is not undone by the
  // lines above.
  m_onFinish.Invoke();
}

void Vok_TweenRuntime::Init() {
  for (Vok_Tween& track : tweens) track.Init();
  // Replaces any authored startValue, and draws a new one on every Init. It must come before Play,
  // which reads startValue.
  if (randomStartValue) {
    startValue = anim_detail::RandomOf(*this).Value();
  }
}

float Vok_TweenRuntime::currentTimeValue() {
  if (!_isPlaying) return 0.0f;
  const anim_detail::PassPoint pass = anim_detail::PassAt(Now() - playTimeNote, animationTime, isPing);
  // The pass point was taken before this call, so t still describes the pass that ended even if
  // StopPlay has begun another.
  if (pass.ended) StopPlay();
  float t = pass.t;
  // Mirrors the position: 0.25 of the way through becomes 0.75.
  if (_isRewind) t = 1.0f - t;
  return std::clamp(t, 0.0f, 1.0f);
}

void Vok_TweenRuntime::PlayAtTime(float value) {
  // By index: a track's target may be this runtime's own object, but never its track list.
  for (std::size_t i = 0; i < tweens.size(); ++i) {
    Vok_Tween& track = tweens[i];
    // Both window ends are inclusive. With a window of 0.25 to 0.75, a value of 0.5 gives 0.25 /
    // 0.5 = 0.5. Outside its window a track writes nothing, and its target keeps what it last
    // received. Where two tracks write the same property at a shared boundary, the later one in
    // the list wins.
    if (track._minAnimationTime <= value && value <= track._maxAnimationTime)
      track.PlayAtTime((value - track._minAnimationTime) / (track._maxAnimationTime - track._minAnimationTime));
  }
}

void Vok_TweenRuntime::SetPreviewValue(float value) {
  if (value == _previewValue) return;
  // Leaving 0 counts as the start of a preview, so the targets are looked up and the clock started
  // just then. Later changes only write the tracks, without mirroring for _isRewind.
  if (_previewValue == 0.0f) {
    Init();
    Play();
  }
  _previewValue = value;
  PlayAtTime(value);
}

void Vok_TweenRuntime::AddOnFinished(std::function<void()> callback) {
  // An empty std::function is dropped here, since calling one would throw.
  if (callback) m_onFinish.AddListener(std::move(callback));
}

void Vok_TweenRuntime::ClearOnFinished() { m_onFinish.RemoveAllListeners(); }

void Vok_TweenRuntime::SetFirstTweenValue(glm::vec3 from, glm::vec3 to) {
  if (Vok_Tween* first = firstTween()) first->SetValue(from, to);
}

void Vok_TweenRuntime::SetFirstTweenValue(engine::Color from, engine::Color to) {
  if (Vok_Tween* first = firstTween()) first->SetValue(from, to);
}

void Vok_TweenRuntime::SetFirstTweenValue(float from, float to) {
  if (Vok_Tween* first = firstTween()) first->SetValue(from, to);
}

void Vok_TweenRuntime::OnCreate() {
  Init();
  if (awakePlay) Play();
}

void Vok_TweenRuntime::OnEnable() {
  if (enablePlay) Play();
}

void Vok_TweenRuntime::Update() {
  // currentTimeValue returns 0 when idle, so without this check a stopped runtime would keep
  // writing the tracks at 0.
  if (!_isPlaying) return;
  PlayAtTime(currentTimeValue());
}

}  // namespace game
