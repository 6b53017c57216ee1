// A steady frame of running tweens of every kind must not touch the heap.
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/world.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/anim/gui_alpha.h"
#include "game/anim/vok_bezier_curve.h"
#include "game/anim/vok_tween_base.h"
#include "game/anim/vok_tween_runtime.h"
#include "tests/support/alloc_counter.h"

#include <gtest/gtest.h>

#include <memory>

namespace game {
namespace {

// Sets only the kind and the target; curve, end values and time range keep the defaults of
// Vok_Tween.
Vok_Tween Track(Vok_TweenType type, engine::SceneObject* target) {
  Vok_Tween track;
  track._tweenType = type;
  track._tweenObject = target;
  return track;
}

// Runs 200 tween runtimes and 1000 component tweens, lets them settle for five frames, then
// requires 120 frames without an allocation and with every tween still playing.
TEST(SteadyTweenFrame, RunningRuntimesAndComponentTweensMakeNoHeapAllocation) {
  engine::World world;
  auto material = std::make_shared<engine::Material>();
  engine::SceneObject* pathObject = world.CreateObject("path");
  auto* path = pathObject->AddComponent<Vok_BezierCurve>();
  for (int i = 0; i < 4; ++i) path->AddPoint();

  for (int i = 0; i < 200; ++i) {
    // Runtimes with four tracks each, over every kind of target.
    engine::SceneObject* target = world.CreateObject("target");
    target->AddComponent<engine::SpriteRenderer>();
    engine::SceneObject* mesh = world.CreateObject("mesh");
    mesh->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(material);
    // Gives the field-of-view track something to drive on the same object as the mesh renderer.
    mesh->AddComponent<engine::Camera>();
    engine::SceneObject* panel = world.CreateObject("panel");
    panel->AddComponent<engine::Image>();
    world.CreateObject("label", panel)->AddComponent<engine::Text>();
    panel->AddComponent<GUI_Alpha>();
    engine::SceneObject* holder = world.CreateObject("runtime");
    // Kept inactive while it is configured, so that the runtime sees its complete track list when
    // the holder is activated.
    holder->SetActive(false);
    auto* runtime = holder->AddComponent<Vok_TweenRuntime>();
    // Both modes repeat, which the final count of playing tweens relies on.
    runtime->playType = i % 2 ? PlayType::Loop : PlayType::PingPong;
    // Seven different lengths, 0.50 to 0.56 seconds, keep the passes from all ending in the same
    // frame.
    runtime->animationTime = 0.5f + 0.01f * static_cast<float>(i % 7);
    runtime->lgnoreTimeScale = i % 3 != 0;
    runtime->tweens.push_back(Track(Vok_TweenType::PositionTween, target));
    // The two conditions have different periods, so i = 0 to 3 gives alpha on the sprite, colour
    // on the sprite, alpha on the mesh and colour on the mesh.
    runtime->tweens.push_back(Track(i % 2 ? Vok_TweenType::ColorTween : Vok_TweenType::AlphaTween, i % 4 < 2 ? target : mesh));
    runtime->tweens.push_back(Track(i % 3 ? Vok_TweenType::FieldOfViewTween : Vok_TweenType::BezierCurve, mesh));
    // Set on the third track whatever its kind, though only every third runtime makes it a Bézier
    // track.
    runtime->tweens.back()._bezierCurve = path;
    runtime->tweens.push_back(Track(i % 2 ? Vok_TweenType::AlphaTween : Vok_TweenType::ColorTween, panel));
    holder->SetActive(true);

    // One component tween of each kind.
    engine::SceneObject* o = world.CreateObject("component");
    o->AddComponent<engine::SpriteRenderer>();
    o->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(material);
    o->AddComponent<engine::Image>();
    // The list type is spelled out because the five pointers have different types and share only
    // the base class.
    for (Vok_TweenBase* t : std::initializer_list<Vok_TweenBase*>{
             o->AddComponent<Vok_PositionTween>(), o->AddComponent<Vok_RotateTween>(), o->AddComponent<Vok_ScaleTween>(),
             o->AddComponent<Vok_AlphaTween>(), o->AddComponent<Vok_ColorTween>()}) {
      t->playType = i % 2 ? PlayType::Loop : PlayType::PingPong;
      t->animationTime = 0.3f + 0.01f * static_cast<float>(i % 5);
    }
  }
  // Five frames are 0.08 seconds, less than the shortest pass of 0.3, so the first pass end falls
  // inside the measured window.
  for (int i = 0; i < 5; ++i) world.Step(0.016f);  // warm up: starts, own material copies, list growth
  engine::test::AllocationScope scope;
  // 1.92 seconds, over three times the longest pass of 0.56.
  for (int i = 0; i < 120; ++i) world.Step(0.016f);  // passes end and restart inside this window
  EXPECT_EQ(scope.count(), 0u);
  // Counted after the allocation check, so the lookups below cannot affect it.
  std::size_t playing = 0;
  for (auto* r : world.FindAll<Vok_TweenRuntime>()) playing += r->isPlaying();
  for (auto* t : world.FindAll<Vok_TweenBase>()) playing += t->isPlaying();
  // 200 runtimes plus 200 × 5 component tweens; a tween that had stopped would make the zero count
  // meaningless.
  EXPECT_EQ(playing, 1200u);
}

}  // namespace
}  // namespace game
