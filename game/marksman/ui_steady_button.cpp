/*
 * Tests the extra touches afresh on each call and keeps no state, so a finger sliding on or off
 * the button changes the answer at the next call.
 */
#include "game/marksman/ui_steady_button.h"

#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/ui/rect_transform.h"

namespace game {

bool UI_SteadyButton::held() const {
  if (!isActiveAndEnabled()) return false;
  engine::World* w = world();
  engine::RectTransform* rect = engine::RectOf(object());
  if (!w || !rect) return false;
  for (const engine::Input::Touch& touch : w->input().extraTouches())
    if (rect->ContainsScreenPoint(touch.position)) return true;
  return false;
}

}  // namespace game
