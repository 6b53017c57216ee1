#include "game/anim/register.h"

#include "engine/scene/scene_loader.h"
#include "game/anim/vok_bezier_curve.h"
#include "game/anim/vok_tween_base.h"
#include "game/anim/vok_tween_runtime.h"

namespace game {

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
}

}  // namespace game
