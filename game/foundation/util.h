// Util: small static helpers used across screens and start-up — localised label texts, transform
// setters, component lookup, pointer-event listener wiring.
//
// Stateless; main thread. Every operation given a missing (null) object does nothing (or returns
// null), unless stated otherwise.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

#include <string_view>

namespace game {

class Util {
 public:
  static void SetPosX(engine::Transform* trans, float x);
  static void SetPosY(engine::Transform* trans, float y);
  static void SetRotZ(engine::SceneObject* go, float angle);  // degrees, local
  static void SetScale(engine::Transform* trans, float scale);

  template <class T>
  static T* AddMissingComponent(engine::SceneObject* go) {
    return go ? go->AddMissingComponent<T>() : nullptr;
  }
  template <class T>
  static T* AddMissingComponent(engine::Component* _comp) {
    return _comp ? _comp->gameObject()->AddMissingComponent<T>() : nullptr;
  }

  // The T on the descendant at `_target` ("a/b/c") below `_obj`; null if there is none.
  template <class T>
  static T* GetChildControl(const engine::SceneObject* _obj, std::string_view _target) {
    if (!_obj) return nullptr;
    engine::SceneObject* child = _obj->FindChild(_target);
    return child ? child->GetComponent<T>() : nullptr;
  }
};

}  // namespace game
