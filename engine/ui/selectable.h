// Controls: Selectable (the interactive base), Button and Toggle.
//
// Selectable tracks the pointer (enter/exit/down/up from the event system) and shows its state
// on a target graphic (by default the Graphic on its own object) with a colour tint: the state's
// colour × colorMultiplier becomes the graphic's tint, fading over fadeDuration seconds of the
// unscaled clock (0: at once). The tint multiplies the graphic's own colour, so game code may
// recolour the target graphic freely. States: Disabled when not interactable, else Pressed while
// pressed, Highlighted while the pointer is over it, else Normal.
//
// Button: a click (event_system.h) on an interactable button runs its authored listeners
// (scene data, "onClick"), then the handlers connected to onClick. Click() does the same from
// code. Toggle: a click flips isOn; SetIsOn shows the check mark graphic (its tint alpha 1 or 0)
// and, when the value changed, runs the "onValueChanged" listeners and the handlers with the new
// value. Main thread only.
#pragma once

#include "engine/core/enum_names.h"
#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "engine/scene/listeners.h"
#include "engine/scene/ref.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_events.h"

namespace engine {

struct ColorBlock {
  Color normalColor = Color::White();
  Color highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  float colorMultiplier = 1.0f;
  float fadeDuration = 0.1f;

  bool operator==(const ColorBlock&) const = default;
  void Fields(FieldVisitor& v) {
    v.Field("normalColor", normalColor);
    v.Field("highlightedColor", highlightedColor);
    v.Field("pressedColor", pressedColor);
    v.Field("disabledColor", disabledColor);
    v.Field("colorMultiplier", colorMultiplier);
    v.Field("fadeDuration", fadeDuration);
  }
};

class Selectable : public Component,
                   public PointerDownHandler,
                   public PointerUpHandler,
                   public PointerEnterHandler,
                   public PointerExitHandler {
 public:
  enum class Transition { None, ColorTint };
  enum class State { Normal, Highlighted, Pressed, Disabled };

  bool interactable() const { return interactable_; }
  void SetInteractable(bool value);
  // Interactable, enabled and on an active object.
  bool IsInteractable() const;

  Graphic* targetGraphic() const { return targetGraphic_.get(); }
  void SetTargetGraphic(Graphic* graphic);
  Transition transition() const { return transition_; }
  void SetTransition(Transition transition);
  const ColorBlock& colors() const { return colors_; }
  void SetColors(const ColorBlock& colors);

  State state() const;
  bool pointerInside() const { return pointerInside_; }
  bool pointerDown() const { return pointerDown_; }

  void OnPointerDown(PointerEventData& data) override;
  void OnPointerUp(PointerEventData& data) override;
  void OnPointerEnter(PointerEventData& data) override;
  void OnPointerExit(PointerEventData& data) override;

  void Fields(FieldVisitor& v) override;

 protected:
  Selectable() = default;
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  // Shows the current state; `instant` skips the fade.
  void ApplyState(bool instant);

 private:
  Color StateColor(State state) const;

  bool interactable_ = true;
  Ref<Graphic> targetGraphic_;
  Transition transition_ = Transition::ColorTint;
  ColorBlock colors_;
  bool pointerInside_ = false;
  bool pointerDown_ = false;
  Color fadeFrom_ = Color::White();
  Color fadeTo_ = Color::White();
  float fadeElapsed_ = 0;
  float fadeLength_ = 0;
  bool fading_ = false;
};

class Button final : public Selectable, public PointerClickHandler {
  LONGSHOT_COMPONENT(Button)

 public:
  ListenerList onClickListeners;  // "onClick" in scene data
  Event<> onClick;

  // Runs the click if the button is interactable.
  void Click();
  void OnPointerClick(PointerEventData& data) override;

  void Fields(FieldVisitor& v) override;
};

class Toggle final : public Selectable, public PointerClickHandler {
  LONGSHOT_COMPONENT(Toggle)

 public:
  ListenerList onValueChangedListeners;  // "onValueChanged" in scene data
  Event<bool> onValueChanged;

  bool isOn() const { return isOn_; }
  void SetIsOn(bool value, bool notify = true);
  Graphic* graphic() const { return graphic_.get(); }
  void SetGraphic(Graphic* graphic);

  void OnPointerClick(PointerEventData& data) override;
  void Fields(FieldVisitor& v) override;

 protected:
  void OnEnable() override;

 private:
  void ShowCheck();

  bool isOn_ = false;
  Ref<Graphic> graphic_;
};

}  // namespace engine

LONGSHOT_ENUM_NAMES(engine::Selectable::Transition, {engine::Selectable::Transition::None, "None"},
                    {engine::Selectable::Transition::ColorTint, "ColorTint"});
