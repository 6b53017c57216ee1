/*
 * Mirrors the state of the HoldBreath on the same object into the breath display, one way. Start
 * looks that component up and hides the group; LateUpdate then polls it and pushes visibility,
 * fill and tint to the UI. Without a HoldBreath or a group LateUpdate does nothing, so the display
 * stays as Start left it.
 */
#include "game/marksman/ui_breath_bar.h"

#include "engine/scene/world.h"
#include "game/marksman/hold_breath.h"

namespace game {

bool OnPhone(engine::RuntimePlatform platform) {
  return platform == engine::RuntimePlatform::Android || platform == engine::RuntimePlatform::IPhonePlayer;
}

void UI_BreathBar::Fields(engine::FieldVisitor& v) {
  Component::Fields(v);
  v.Field("group", group);
  v.Field("fill", fill);
  v.Field("touchGroup", touchGroup);
  v.Field("keyHint", keyHint);
  v.Field("readyColor", readyColor);
  v.Field("steadyColor", steadyColor);
  v.Field("gaspColor", gaspColor);
}

void UI_BreathBar::Start() {
  hold_ = object().GetComponent<HoldBreath>();
  if (engine::SceneObject* g = group.get()) g->SetActive(false);
}

namespace {
void ShowIfChanged(engine::SceneObject* target, bool shown) {
  if (target && target->activeSelf() != shown) target->SetActive(shown);
}
}  // namespace

void UI_BreathBar::LateUpdate() {
  const HoldBreath* hold = hold_.get();
  engine::SceneObject* g = group.get();
  if (!hold || !g) return;
  const bool shown = hold->aiming();
  if (g->activeSelf() != shown) g->SetActive(shown);
  engine::Image* bar = fill.get();
  // Hints and bar keep their old values while the group is hidden; the first aiming frame brings
  // them up to date.
  if (!shown) return;
  const bool phone = OnPhone(world()->application().platform());
  ShowIfChanged(touchGroup.get(), phone);
  ShowIfChanged(keyHint.get(), !phone);
  // Tested only here, so that the hints still follow the platform when no bar is assigned.
  if (!bar) return;
  bar->SetFillAmount(hold->model().breath());
  using State = marksman::BreathModel::State;
  const State state = hold->model().state();
  const engine::Color tint = state == State::Gasping ? gaspColor : state == State::Holding ? steadyColor : readyColor;
  if (!(bar->color() == tint)) bar->SetColor(tint);
}

}  // namespace game
