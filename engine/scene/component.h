// Component: behaviour and state attached to a scene object.
//
// Lifecycle (the world calls these; see world.h for the frame order):
//   OnCreate     once, when the component first exists on an active object in a live scene
//                (at once for objects made at run time; after the whole file is built and its
//                references resolved for loaded scenes). Components of templates never get it.
//   OnEnable     after OnCreate and whenever the component becomes enabled and active.
//   Start        once, at the start of the first frame in which it is enabled and active,
//                before its first Update.
//   Update / LateUpdate   every frame while enabled and active and started.
//   OnDisable    when it stops being enabled-and-active (also before OnDestroy).
//   OnDestroy    once, when it or its object is destroyed (only if OnCreate ran).
//   OnChildrenChanged     its object's direct children changed (added, removed, reparented).
//   OnApplicationPause / OnApplicationFocus / OnApplicationQuit   from the platform.
// Ownership: the scene object owns its components; hold Ref<T>, never raw pointers, across frames.
// Frame routines started by a component stop when it is disabled or destroyed.
#pragma once

#include "engine/scene/fields.h"
#include "engine/scene/messages.h"
#include "engine/scene/object.h"

#include <memory>
#include <string_view>
#include <type_traits>

namespace engine {

class SceneObject;
class Transform;
class World;
class Routine;
class RoutineHandle;

class Component : public Object {
 public:
  ~Component() override;

  virtual std::string_view typeName() const = 0;
  // A fresh, default-constructed component of the same type (template copies).
  virtual std::unique_ptr<Component> CreateSameType() const = 0;
  // Which per-frame hooks the type overrides (kRunsUpdate | kRunsLateUpdate); the world only
  // visits a component in the passes it takes part in.
  static constexpr unsigned kRunsUpdate = 1, kRunsLateUpdate = 2;
  virtual unsigned frameHooks() const = 0;
  // Authored fields; see fields.h. Derived types call their base's Fields first.
  virtual void Fields(FieldVisitor&) {}
  // Named message handlers; see messages.h.
  virtual void Messages(MessageBinder&) {}

  SceneObject& object() const { return *object_; }
  SceneObject* gameObject() const { return object_; }
  Transform& transform() const { return *transform_; }
  World* world() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled and on an object active in the hierarchy of a live scene.
  bool isActiveAndEnabled() const;
  bool started() const { return started_; }
  bool created() const { return created_; }

  // Template-inert components never run hooks.
  bool inert() const;

  // Frame routines (routine.h) owned by this component: they stop when it is disabled or
  // destroyed. Starting one on an inactive or disabled component logs an error and does nothing.
  RoutineHandle StartRoutine(Routine routine, std::string_view name = {});
  void StopRoutine(const RoutineHandle& handle);
  void StopRoutine(std::string_view name);
  void StopAllRoutines();

 protected:
  Component() = default;

  virtual void OnCreate() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnChildrenChanged() {}
  virtual void OnApplicationPause(bool) {}
  virtual void OnApplicationFocus(bool) {}
  virtual void OnApplicationQuit() {}

 private:
  friend class SceneObject;
  friend class World;
  friend class SceneBuilder;

  // Dead for every handle while it stays in its object's list until a walk over it ends.
  void MarkDestroyed() { Invalidate(); }

  SceneObject* object_ = nullptr;
  Transform* transform_ = nullptr;  // the object's, cached: objects never move in memory
  bool enabled_ = true;
  bool created_ = false;      // OnCreate ran
  bool started_ = false;      // Start ran
  bool enabledCalled_ = false;  // OnEnable ran more recently than OnDisable
  bool startQueued_ = false;
  bool destroyQueued_ = false;
  bool runnable_ = false;     // started, enabled and active: visited by Update/LateUpdate
  bool listed_ = false;       // in the world's per-frame lists
  int liveSlot_ = -1;         // index in the world's list of created components
  int updateSlot_ = -1;       // index in the world's Update list, -1 if none
  int lateUpdateSlot_ = -1;   // index in the world's LateUpdate list, -1 if none
};

// Gives a component class its type name. Use inside the class body:
//   class Spinner : public engine::Component { LONGSHOT_COMPONENT(Spinner) ... };
#define LONGSHOT_COMPONENT(Type)                                       \
 public:                                                               \
  static constexpr std::string_view kTypeName = #Type;                 \
  std::string_view typeName() const override { return kTypeName; }  \
  std::unique_ptr<::engine::Component> CreateSameType() const override { return std::make_unique<Type>(); } \
  unsigned frameHooks() const override {                                                                  \
    using Base = ::engine::Component;                                                                     \
    return (std::is_same_v<decltype(&Type::Update), void (Base::*)()> ? 0u : Base::kRunsUpdate) |        \
           (std::is_same_v<decltype(&Type::LateUpdate), void (Base::*)()> ? 0u : Base::kRunsLateUpdate); \
  }

}  // namespace engine
