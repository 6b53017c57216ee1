// Single-instance holders, one static slot per derived class (the class passes itself as T).
//
// - Singleton<T>: a plain object made on first Instance() and kept for the process.
// - SingletonComponent<T>: a component that finds or creates its own scene object. Instance()
//   returns the live T (the first one found in the live trees, else a new object named after T).
//   Its creation handler destroys any later duplicate (with its object) at the end of the frame.
//   A derived class that declares its own OnCreate replaces that check.
// - Vok_ComponentSingletonObject<T>: a component placed in a scene by its author; it registers
//   itself when created (an overriding OnCreate must call the base). instance() never searches
//   or creates: it is empty until one registers and again once the registered one is destroyed.
// - CreatePersistentHolder<T>(name): for holders made on first use without a search of the
//   scene (the caller keeps the returned T): a new object `name`, kept across scene loads.
// Main thread only; nothing is guarded against re-entry.
#pragma once

#include "engine/core/log.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

#include <memory>
#include <string>
#include <string_view>

namespace game {

class ISingleton {};

template <class T>
class Singleton : public ISingleton {
 public:
  static T& Instance() {
    if (!_instance) _instance = std::make_unique<T>();
    return *_instance;
  }

 protected:
  static inline std::unique_ptr<T> _instance;
};

template <class T>
class SingletonComponent : public engine::Component {
 public:
  // Null only when there is no world to look in.
  static T* Instance() {
    if (T* live = _Instance.get()) return live;
    engine::World* world = engine::World::Current();
    if (!world) {
      engine::log::Error("SingletonComponent: no world for {0}", T::kTypeName);
      return nullptr;
    }
    T* found = world->FindFirst<T>();
    if (!found) {
      engine::SceneObject* holder = world->CreateObject(std::string(T::kTypeName));
      // Adding runs the creation handler at once, which reads Instance() and finds this one.
      found = holder->AddComponent<T>();
    }
    _Instance = found;
    return found;
  }

 protected:
  void OnCreate() override {
    T* instance = Instance();
    if (instance != static_cast<T*>(this)) {
      if (engine::World* world = engine::World::Current()) world->Destroy(gameObject());
      engine::log::Warning("has instance destory {0}", T::kTypeName);
    }
  }

  static inline engine::Ref<T> _Instance;
};

template <class T>
class Vok_ComponentSingletonObject : public engine::Component {
 public:
  static T* instance() { return _instance.get(); }
  static void SetInstance(T* component) { _instance = component; }

  // Act on the registered instance, not on the object they are called on.
  virtual void Show() {
    if (T* registered = instance()) registered->gameObject()->SetActive(true);
  }
  virtual void Hide() {
    if (T* registered = instance()) registered->gameObject()->SetActive(false);
  }

 protected:
  void OnCreate() override { SetInstance(static_cast<T*>(this)); }

  static inline engine::Ref<T> _instance;
};

// Null, with an error naming T, when there is no world to hold it.
template <class T>
T* CreatePersistentHolder(std::string_view name) {
  engine::World* world = engine::World::Current();
  if (!world) {
    engine::log::Error("{0}: no world to hold {1}", T::kTypeName, name);
    return nullptr;
  }
  engine::SceneObject* holder = world->CreateObject(std::string(name));
  world->MarkPersistent(holder);
  return holder->AddComponent<T>();
}

}  // namespace game
