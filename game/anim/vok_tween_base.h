// Component tweens: one property of their own object, animated on one clock.
//
// Vok_TweenBase owns the clock (lgnoreTimeScale true = scaled game clock, false = unscaled real
// clock), the curve, the play types and the end notifications; subclasses write alpha, colour,
// position, rotation or scale. Times are seconds.
// Order within a frame (Update, while playing): c = currentCurveValue(), which may end a one-shot
// pass first (component disabled, m_onFinish raised, then onFinishing called with the object);
// then PlayAtTime(c), so the finishing frame still writes the end value. Loop and PingPong never
// notify. The curve is applied before PlayAtTime (unlike the multi-track runtime).
// Lifecycle: OnCreate plays when awakePlay, OnEnable when enablePlay. Colour and alpha tweens find
// their targets (UI graphic, renderer, sprite renderer, particle emitter) in Start. A steady playing frame
// makes no heap allocation.
#pragma once

#include "engine/core/curve.h"
#include "engine/scene/component.h"
#include "engine/scene/listeners.h"
#include "engine/scene/ref.h"
#include "game/anim/vok_tween_runtime.h"

#include <glm/vec3.hpp>

#include <functional>
#include <memory>

namespace engine {
class Graphic;
class ParticleEmitter;
class Renderer;
class SpriteRenderer;
}  // namespace engine

namespace game {

class Vok_TweenBase : public engine::Component {
 public:
  void Fields(engine::FieldVisitor& v) override;

  // c is the curve's value; the base writes nothing.
  virtual void PlayAtTime(float c);
  // From the start of a pass now (no start offset).
  virtual void Play();
  // End of a pass, by playType (see Vok_TweenRuntime::StopPlay); one-shot plays also call
  // onFinishing with the tween's own object after m_onFinish.
  virtual void StopPlay();
  void NoteTime();

  void AddOnFinished(std::function<void()> callback);
  template <class T, class U>
  void AddOnFinished(T* object, void (U::*method)()) {
    if (!object || !method) return;
    AddOnFinished(engine::WhileAlive(object, method));
  }
  // Removes every listener added through AddOnFinished (authored ones stay).
  void ClearOnFinished();

  // 0 when not playing; otherwise the curve at the pass's normalised time (may end the pass).
  float currentCurveValue();
  float previewValue() const { return _previewValue; }
  // Stores the value and writes it through PlayAtTime as it is (no curve).
  void SetPreviewValue(float value);
  bool isPlaying() const { return _isPlaying; }

  std::function<void(engine::SceneObject*)> onFinishing;
  PlayType playType = PlayType::Deful;
  engine::Curve curve = engine::Curve::Default();
  float animationTime = 1.0f;
  bool enablePlay = false;
  bool awakePlay = true;
  bool isLocal = true;
  bool lgnoreTimeScale = true;
  engine::ListenerList m_onFinish;
  float _previewValue = 0.0f;
  bool _isPlaying = false;
  float playTimeNote = 0.0f;
  bool isPing = true;

 protected:
  Vok_TweenBase() = default;
  void OnCreate() override;
  void OnEnable() override;
  void Update() override;
  float Now() const;
};

class Vok_AlphaTween : public Vok_TweenBase {
  LONGSHOT_COMPONENT(Vok_AlphaTween)

 public:
  void Fields(engine::FieldVisitor& v) override;
  void PlayAtTime(float c) override;
  // With isStartRandomValue the pass starts after a random delay of up to animationTime.
  void Play() override;

  float fromAlpha = 0.0f;
  float toAlpha = 1.0f;
  bool isStartRandomValue = false;
  engine::Ref<engine::Graphic> maskableGraphic;
  engine::Ref<engine::Renderer> render;
  engine::Ref<engine::SpriteRenderer> spriteRender;
  engine::Ref<engine::ParticleEmitter> particle;

 protected:
  void Start() override;
};

class Vok_ColorTween : public Vok_TweenBase {
  LONGSHOT_COMPONENT(Vok_ColorTween)

 public:
  void Fields(engine::FieldVisitor& v) override;
  void PlayAtTime(float c) override;

  engine::Color fromColor = engine::Color::White();
  engine::Color toColor = engine::Color::White();
  engine::Ref<engine::Graphic> maskableGraphic;
  engine::Ref<engine::Renderer> render;
  engine::Ref<engine::SpriteRenderer> spriteRender;
  engine::Ref<engine::ParticleEmitter> particle;

 protected:
  void Start() override;
};

class Vok_PositionTween : public Vok_TweenBase {
  LONGSHOT_COMPONENT(Vok_PositionTween)

 public:
  void Fields(engine::FieldVisitor& v) override;
  void PlayAtTime(float c) override;
  // The base start, then fromVector written at once.
  void Play() override;

  // The local position when isLocal, else the world position.
  glm::vec3 value() const;
  void SetValue(glm::vec3 position);
  void SetStartToCurrentValue() { fromVector = value(); }
  void SetEndToCurrentValue() { toVector = value(); }
  void SetCurrentValueToStart() { SetValue(fromVector); }
  void SetCurrentValueToEnd() { SetValue(toVector); }

  glm::vec3 fromVector{0.0f};
  glm::vec3 toVector{0.0f};
};

class Vok_RotateTween : public Vok_TweenBase {
  LONGSHOT_COMPONENT(Vok_RotateTween)

 public:
  void Fields(engine::FieldVisitor& v) override;
  void PlayAtTime(float c) override;
  void Play() override;

  glm::vec3 fromVector{0.0f};
  glm::vec3 toVector{0.0f};

 private:
  void Write(glm::vec3 euler);
};

class Vok_ScaleTween : public Vok_TweenBase {
  LONGSHOT_COMPONENT(Vok_ScaleTween)

 public:
  void Fields(engine::FieldVisitor& v) override;
  void PlayAtTime(float c) override;
  void Play() override;

  glm::vec3 fromVector{1.0f};
  glm::vec3 toVector{1.0f};
};

}  // namespace game
