/*
 * Enters the concrete animation and effect types in the component registry, one Register call for
 * each, from a single function.
 */
#include "game/anim/register.h"

#include "engine/scene/scene_loader.h"
#include "game/anim/gui_alpha.h"
#include "game/anim/gui_materials.h"
#include "game/anim/gui_milight.h"
#include "game/anim/random_sprite.h"
#include "game/anim/vok_bezier_curve.h"
#include "game/anim/vok_rotate_object.h"
#include "game/anim/vok_tween_base.h"
#include "game/anim/vok_tween_runtime.h"

namespace game {

// A new component type needs its header included above and a line here before scene data can name
// it. Vok_TweenBase is left out because its own PlayAtTime does nothing; the tweens built on it
// are registered instead.
void RegisterAnimComponents() {
  using engine::ComponentRegistry;
  ComponentRegistry::Register<Vok_TweenRuntime>();
  ComponentRegistry::Register<Vok_AlphaTween>();
  ComponentRegistry::Register<Vok_ColorTween>();
  ComponentRegistry::Register<Vok_PositionTween>();
  ComponentRegistry::Register<Vok_RotateTween>();
  ComponentRegistry::Register<Vok_ScaleTween>();
  ComponentRegistry::Register<Vok_BezierCurve>();
  ComponentRegistry::Register<Vok_BezierPoint>();
  ComponentRegistry::Register<Vok_BezierCurveLineRender>();
  ComponentRegistry::Register<GUI_Alpha>();
  ComponentRegistry::Register<GUI_Materials>();
  ComponentRegistry::Register<GUI_Milight>();
  ComponentRegistry::Register<GUI_MiLightList>();
  ComponentRegistry::Register<RandomSprite>();
  ComponentRegistry::Register<Vok_RotateObject>();
}

}  // namespace game
