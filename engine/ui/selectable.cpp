/*
 * Turns pointer events and the interactable flag into a tint on a target graphic, and builds
 * clicking and on/off behaviour on top. Handlers and setters update their fields and call
 * ApplyState(), which derives the state afresh and either sets its colour at once or starts a fade
 * that Update() advances. Button and Toggle add their own click reactions.
 */
#include "engine/ui/selectable.h"

#include "engine/scene/world.h"

#include <algorithm>

namespace engine {

// ---- Selectable -------------------------------------------------------------------------------

void Selectable::Fields(FieldVisitor& v) {
  v.Field("interactable", interactable_);
  v.Field("targetGraphic", targetGraphic_);
  v.Field("transition", transition_);
  v.Field("colors", colors_);
}

void Selectable::OnCreate() {
  // Only fills an empty reference, so a graphic chosen earlier is kept.
  if (!targetGraphic_) targetGraphic_ = object().GetComponent<Graphic>();
}

void Selectable::OnEnable() { ApplyState(true); }

void Selectable::OnDisable() {
  // Forgets the pointer, so enabling again does not start out highlighted or pressed by an old
  // event.
  pointerInside_ = pointerDown_ = false;
  fading_ = false;
  if (Graphic* g = targetGraphic_.get(); g && transition_ == Transition::ColorTint) g->SetTint(Color::White());
}

bool Selectable::IsInteractable() const { return interactable_ && isActiveAndEnabled(); }

void Selectable::SetInteractable(bool value) {
  if (value == interactable_) return;
  interactable_ = value;
  // A press does not survive being disabled, but pointerInside_ does, so the control can return
  // straight to Highlighted.
  if (!interactable_) pointerDown_ = false;
  ApplyState(false);
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
  targetGraphic_ = graphic;
  ApplyState(true);
}

void Selectable::SetTransition(Transition transition) {
  transition_ = transition;
  ApplyState(true);
}

void Selectable::SetColors(const ColorBlock& colors) {
  colors_ = colors;
  ApplyState(true);
}

// The order of the tests is the priority: a control both hovered and pressed reports Pressed.
Selectable::State Selectable::state() const {
  if (!interactable_) return State::Disabled;
  if (pointerDown_) return State::Pressed;
  if (pointerInside_) return State::Highlighted;
  return State::Normal;
}

Color Selectable::StateColor(State s) const {
  Color c;
  switch (s) {
    case State::Highlighted: c = colors_.highlightedColor; break;
    case State::Pressed: c = colors_.pressedColor; break;
    case State::Disabled: c = colors_.disabledColor; break;
    default: c = colors_.normalColor;
  }
  // Each channel, alpha included, is capped at 1: 0.78 with a multiplier of 2 gives 1.56 and
  // becomes 1.
  const float k = colors_.colorMultiplier;
  return {std::min(c.r * k, 1.0f), std::min(c.g * k, 1.0f), std::min(c.b * k, 1.0f), std::min(c.a * k, 1.0f)};
}

void Selectable::ApplyState(bool instant) {
  Graphic* g = targetGraphic_.get();
  if (!g || transition_ != Transition::ColorTint) return;
  const Color target = StateColor(state());
  if (instant || colors_.fadeDuration <= 0 || !isActiveAndEnabled()) {
    g->SetTint(target);
    fading_ = false;
    return;
  }
  // Starting from the tint now shown lets a new state interrupt a running fade without a jump.
  fadeFrom_ = g->tint();
  fadeTo_ = target;
  fadeElapsed_ = 0;
  // Above zero here, since other durations took the instant path; Update() divides by it.
  fadeLength_ = colors_.fadeDuration;
  fading_ = true;
}

void Selectable::Update() {
  if (!fading_) return;
  Graphic* g = targetGraphic_.get();
  if (!g) {
    fading_ = false;
    return;
  }
  fadeElapsed_ += world()->clock().unscaledDeltaTime();
  const float t = std::clamp(fadeElapsed_ / fadeLength_, 0.0f, 1.0f);
  g->SetTint(Color::Lerp(fadeFrom_, fadeTo_, t));
  if (t >= 1.0f) fading_ = false;
}

void Selectable::OnPointerDown(PointerEventData&) {
  if (!IsInteractable()) return;
  pointerDown_ = true;
  ApplyState(false);
}

void Selectable::OnPointerUp(PointerEventData&) {
  // Cleared even when not interactable, so a press cannot stick.
  pointerDown_ = false;
  ApplyState(false);
}

void Selectable::OnPointerEnter(PointerEventData&) {
  pointerInside_ = true;
  ApplyState(false);
}

void Selectable::OnPointerExit(PointerEventData&) {
  pointerInside_ = false;
  ApplyState(false);
}

// ---- Button -----------------------------------------------------------------------------------

void Button::Fields(FieldVisitor& v) {
  Selectable::Fields(v);
  v.Field("onClick", onClickListeners);
}

void Button::Click() {
  if (!IsInteractable()) return;
  onClickListeners.Invoke();
  onClick();
}

void Button::OnPointerClick(PointerEventData&) { Click(); }

// ---- Toggle -----------------------------------------------------------------------------------

void Toggle::Fields(FieldVisitor& v) {
  Selectable::Fields(v);
  v.Field("isOn", isOn_);
  v.Field("graphic", graphic_);
  v.Field("onValueChanged", onValueChangedListeners);
}

void Toggle::OnEnable() {
  Selectable::OnEnable();
  // Fields() can fill isOn_ without going through SetIsOn(), so the check mark is matched to it
  // here.
  ShowCheck();
}

void Toggle::SetGraphic(Graphic* graphic) {
  graphic_ = graphic;
  ShowCheck();
}

void Toggle::ShowCheck() {
  if (Graphic* g = graphic_.get()) {
    Color t = g->tint();
    // Only alpha changes; the tint's colour channels stay as they were.
    t.a = isOn_ ? 1.0f : 0.0f;
    g->SetTint(t);
  }
}

void Toggle::SetIsOn(bool value, bool notify) {
  // Setting the same value is silent, which also ends loops between toggles that set each other to
  // one value.
  if (value == isOn_) return;
  isOn_ = value;
  // The value and check mark are updated before the callbacks, so these see the new state.
  ShowCheck();
  if (!notify) return;
  onValueChangedListeners.Invoke();
  onValueChanged(isOn_);
}

void Toggle::OnPointerClick(PointerEventData&) {
  if (IsInteractable()) SetIsOn(!isOn_);
}

}  // namespace engine
