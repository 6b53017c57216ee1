// Multi-track tweens: a Vok_TweenRuntime owns one clock and a list of tracks (Vok_Tween); each
// frame it turns elapsed time into a normalised value v in [0, 1], and every track whose window
// [_minAnimationTime, _maxAnimationTime] holds v maps its share of the window through its curve
// onto its target (position, rotation, scale, colour, alpha, field of view, Bezier path).
//
// Clock: lgnoreTimeScale true reads the scaled game clock (a runtime stands still under a time
// scale of 0), false the unscaled real clock. Times are seconds.
// Order within a frame (Update): v = currentTimeValue(), which may end the pass (StopPlay) and so
// raise m_onFinish first; then the tracks are applied in list order, so the finishing frame still
// writes the final values after the finish listeners ran.
// Lifecycle: OnCreate runs Init, then Play when awakePlay; OnEnable plays when enablePlay. A
// one-shot play (Deful, One) ends with the component disabled; Loop and PingPong run until the
// component is disabled or destroyed. Tracks hold weak references to their targets; a track
// whose object is gone does nothing. A steady playing frame makes no heap allocation.
#pragma once

#include "engine/core/curve.h"
#include "engine/core/enum_names.h"
#include "engine/scene/component.h"
#include "engine/scene/listeners.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"

#include <glm/vec3.hpp>

#include <functional>
#include <memory>
#include <vector>

namespace engine {
class Camera;
class Graphic;
class ParticleEmitter;
class Renderer;
class SpriteRenderer;
}  // namespace engine

namespace game {

class GUI_Alpha;
class Vok_BezierCurve;

enum class Vok_TweenType {
  PositionTween = 0,
  RotateTween = 1,
  ScaleTween = 2,
  ColorTween = 3,
  AlphaTween = 4,
  FieldOfViewTween = 5,
  BezierCurve = 6,
};

enum class PlayType { Deful = 0, One = 1, Loop = 2, PingPong = 3 };

}  // namespace game

LONGSHOT_ENUM_NAMES(game::Vok_TweenType, {game::Vok_TweenType::PositionTween, "PositionTween"},
                    {game::Vok_TweenType::RotateTween, "RotateTween"}, {game::Vok_TweenType::ScaleTween, "ScaleTween"},
                    {game::Vok_TweenType::ColorTween, "ColorTween"}, {game::Vok_TweenType::AlphaTween, "AlphaTween"},
                    {game::Vok_TweenType::FieldOfViewTween, "FieldOfViewTween"},
                    {game::Vok_TweenType::BezierCurve, "BezierCurve"});
LONGSHOT_ENUM_NAMES(game::PlayType, {game::PlayType::Deful, "Deful"}, {game::PlayType::One, "One"},
                    {game::PlayType::Loop, "Loop"}, {game::PlayType::PingPong, "PingPong"});

namespace game {

// One track of a runtime; a plain record stored in the runtime's list.
class Vok_Tween {
 public:
  void Fields(engine::FieldVisitor& v);

  // Looks up the targets on _tweenObject: graphic, renderers, particles and group fader for
  // colour and alpha tracks, the camera for field-of-view tracks.
  void Init();
  // p is the track's own share of its window; the curve maps it to the interpolation factor.
  void PlayAtTime(float value);
  void Play() { _isPlaying = true; }
  void SetValue(glm::vec3 from, glm::vec3 to) {
    _fromVector = from;
    _toVector = to;
  }
  void SetValue(engine::Color from, engine::Color to) {
    _fromColor = from;
    _toColor = to;
  }
  void SetValue(float from, float to) {
    _fromFloat = from;
    _toFloat = to;
  }

  bool isSelf() const { return _isSelf; }
  void SetIsSelf(bool value) { _isSelf = value; }
  float minAnimationTime() const { return _minAnimationTime; }
  void SetMinAnimationTime(float value) { _minAnimationTime = value; }
  float maxAnimationTime() const { return _maxAnimationTime; }
  void SetMaxAnimationTime(float value) { _maxAnimationTime = value; }
  bool isPlaying() const { return _isPlaying; }
  glm::vec3 fromVector() const { return _fromVector; }
  void SetFromVector(glm::vec3 value) { _fromVector = value; }
  glm::vec3 toVector() const { return _toVector; }
  void SetToVector(glm::vec3 value) { _toVector = value; }
  engine::Color fromColor() const { return _fromColor; }
  void SetFromColor(engine::Color value) { _fromColor = value; }
  engine::Color toColor() const { return _toColor; }
  void SetToColor(engine::Color value) { _toColor = value; }
  float fromValue() const { return _fromFloat; }
  void SetFromValue(float value) { _fromFloat = value; }
  float toValue() const { return _toFloat; }
  void SetToValue(float value) { _toFloat = value; }

  Vok_TweenType _tweenType = Vok_TweenType::PositionTween;
  bool _isSelf = false;
  engine::Ref<engine::SceneObject> _tweenObject;
  engine::Curve _curve = engine::Curve::Default();
  float _minAnimationTime = 0.0f;
  float _maxAnimationTime = 1.0f;
  bool _isLocal = true;
  bool _isPlaying = false;
  glm::vec3 _fromVector{1.0f, 1.0f, 1.0f};
  glm::vec3 _toVector{1.0f, 1.0f, 1.0f};
  engine::Color _fromColor = engine::Color::White();
  engine::Color _toColor = engine::Color::White();
  float _fromFloat = 0.0f;
  float _toFloat = 1.0f;
  engine::Ref<GUI_Alpha> guiAlpha;
  engine::Ref<engine::Graphic> maskableGraphic;
  engine::Ref<engine::Renderer> render;
  engine::Ref<engine::SpriteRenderer> spriteRender;
  engine::Ref<engine::ParticleEmitter> particleSystem;
  engine::Ref<engine::Camera> tweenCamera;
  engine::Ref<Vok_BezierCurve> _bezierCurve;
};

class Vok_TweenRuntime : public engine::Component {
  LONGSHOT_COMPONENT(Vok_TweenRuntime)

 public:
  void Fields(engine::FieldVisitor& v) override;

  // From startValue of the way through, forward (Play) or mirrored (Rewind).
  void Play();
  void Rewind();
  // From the start of a pass now, keeping _isRewind and ignoring startValue.
  void PlayAnimation();
  // End of a pass, by playType: one-shot plays stop, disable the component and raise m_onFinish;
  // Loop starts the next pass now; PingPong also turns the direction round.
  virtual void StopPlay();
  // Applies the tracks for a normalised time without touching the clock.
  void PlayAtTime(float value);
  void NoteTime();
  void Init();

  // Adds a listener to m_onFinish; ClearOnFinished removes every listener added here.
  void AddOnFinished(std::function<void()> callback);
  // As above, skipped once the object is destroyed.
  template <class T, class U>
  void AddOnFinished(T* object, void (U::*method)()) {
    if (!object || !method) return;
    AddOnFinished(engine::WhileAlive(object, method));
  }
  void ClearOnFinished();

  // Sets the matching range of the first track; nothing without tracks.
  void SetFirstTweenValue(glm::vec3 from, glm::vec3 to);
  void SetFirstTweenValue(engine::Color from, engine::Color to);
  void SetFirstTweenValue(float from, float to);

  // 0 when not playing; may end the pass (see StopPlay) as it reads the clock.
  float currentTimeValue();
  Vok_Tween* firstTween() { return tweens.empty() ? nullptr : &tweens.front(); }
  float previewValue() const { return _previewValue; }
  void SetPreviewValue(float value);
  bool isPlaying() const { return _isPlaying; }

  engine::ListenerList m_onFinish;
  PlayType playType = PlayType::Deful;
  float animationTime = 1.0f;
  bool enablePlay = false;
  bool awakePlay = true;
  bool lgnoreTimeScale = true;
  bool randomStartValue = false;
  float startValue = 0.0f;
  float playTimeNote = 0.0f;
  bool isPing = true;
  float _previewValue = 0.0f;
  std::vector<Vok_Tween> tweens;
  bool _isPlaying = false;
  bool _isRewind = false;

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void Update() override;

 private:
  float Now() const;
};

}  // namespace game
