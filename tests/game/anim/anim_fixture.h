// A world whose frames advance by exact binary fractions of a second (no frame-time cap), and
// helpers to build tweens configured before their creation handler runs.
#pragma once

#include "engine/core/curve.h"
#include "engine/scene/world.h"
#include "game/anim/vok_tween_runtime.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace game::testing {

class AnimTest : public ::testing::Test {
 protected:
  AnimTest() { world.clock().SetMaximumDeltaTime(1000.0f); }

  // Steps frames of dt until the scaled game time reaches `time` (dt must divide the gap).
  void RunTo(float time, float dt = 0.25f) {
    while (world.clock().time() < time) world.Step(dt);
  }
  float now() { return world.clock().time(); }

  // An inactive holder gets the component, `configure` sets it up, then the holder is activated
  // so that the creation handler sees the configuration (as when a scene file is loaded).
  template <class T>
  T* Make(const std::function<void(T&)>& configure, const std::string& name = "tweened") {
    engine::SceneObject* holder = world.CreateObject(name);
    holder->SetActive(false);
    T* component = holder->AddComponent<T>();
    configure(*component);
    holder->SetActive(true);
    return component;
  }

  engine::SceneObject* Target(const std::string& name = "target") { return world.CreateObject(name); }

  static Vok_Tween PositionTrack(engine::SceneObject* target, glm::vec3 from, glm::vec3 to, float min = 0.0f,
                                 float max = 1.0f) {
    Vok_Tween track;
    track._tweenType = Vok_TweenType::PositionTween;
    track._tweenObject = target;
    track._curve = engine::Curve::Linear(0, 0, 1, 1);
    track._fromVector = from;
    track._toVector = to;
    track._minAnimationTime = min;
    track._maxAnimationTime = max;
    return track;
  }

  engine::World world;
};

}  // namespace game::testing
