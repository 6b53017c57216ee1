// SceneObject: a named node of a scene tree with a transform, components and children.
//
// Ownership: an object owns its children and its components; root objects are owned by their
// tree (the current scene, the persistent tree, or a template, see world.h). Create objects
// through World::CreateObject or a template copy, never with new.
// Activity: activeInHierarchy = activeSelf of the object and all its ancestors; changing it runs
// the components' enable/disable handlers (and creation handlers the first time) at once.
// Layers are 0..31. Objects of a template tree are inert: no handler ever runs for them.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/transform.h"

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace engine {

struct ObjectTree;

class SceneObject final : public Object {
 public:
  explicit SceneObject(std::string name);
  ~SceneObject() override;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  int layer() const { return layer_; }
  void SetLayer(int layer);   // clamped to 0..31

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  World* world() const;
  ObjectTree* tree() const { return tree_; }
  bool inert() const;       // part of a template
  bool persistent() const;  // survives scene loads

  // Hierarchy.
  SceneObject* parent() const { return parent_; }
  std::size_t childCount() const { return children_.size(); }
  SceneObject* child(std::size_t index) const { return index < children_.size() ? children_[index].get() : nullptr; }
  // A direct child by name, or a descendant by "a/b/c".
  SceneObject* FindChild(std::string_view path) const;
  int siblingIndex() const;
  void SetSiblingIndex(int index);
  // Reparents within the same tree; null makes it a root of its tree. keepWorldPose keeps the
  // world position, rotation and (approximately, for non-uniform parents) scale.
  void SetParent(SceneObject* parent, bool keepWorldPose = true);
  bool IsDescendantOf(const SceneObject& ancestor) const;   // true for itself

  // Components.
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    AttachComponent(std::move(component));
    return raw;
  }
  Component* AttachComponent(std::unique_ptr<Component> component);
  // Destroys one component now (handlers run). Prefer World::Destroy for deferred removal.
  void RemoveComponent(Component* component);

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (auto* t = As<T>(c.get()); t && !c->destroyed()) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
      if (auto* t = As<T>(c.get()); t && !c->destroyed()) out.push_back(t);
    return out;
  }
  // Self first, then descendants in tree order (depth first, children in sibling order).
  // Without includeInactive, inactive objects (and their subtrees) are skipped.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    T* found = nullptr;
    Walk(includeInactive, [&](const SceneObject& o) {
      found = o.GetComponent<T>();
      return found == nullptr;
    });
    return found;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    Walk(includeInactive, [&](const SceneObject& o) {
      for (T* t : o.GetComponents<T>()) out.push_back(t);
      return true;
    });
    return out;
  }
  // Self first, then ancestors.
  template <class T>
  T* GetComponentInParent() const {
    for (const SceneObject* o = this; o; o = o->parent_)
      if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
  }
  template <class T>
  T* AddMissingComponent() {
    if (T* t = GetComponent<T>()) return t;
    return AddComponent<T>();
  }

  // Calls the named message on every component that binds it; false if none does.
  bool SendMessage(std::string_view method, std::string_view argument = {});

  // Visits self and descendants in tree order until visit returns false; returns false if stopped.
  template <class F>
  bool Walk(bool includeInactive, F&& visit) const {
    if (!includeInactive && !activeInHierarchy_) return true;
    if (!visit(*this)) return false;
    for (const auto& c : children_)
      if (!c->Walk(includeInactive, visit)) return false;
    return true;
  }

 private:
  // The component as a T, or null. A final T is matched by its exact type, which costs a
  // fraction of a dynamic_cast's walk of the class tree (the lookups run for every UI element
  // each frame, and for every reference loaded).
  template <class T>
  static T* As(Component* c) {
    if constexpr (std::is_final_v<T>) return typeid(*c) == typeid(T) ? static_cast<T*>(c) : nullptr;
    else return dynamic_cast<T*>(c);
  }

  friend class World;
  friend class SceneBuilder;
  friend class Transform;

  void NotifyChildrenChanged();

  // The transform comes first: per-frame code touches it most, so it shares a cache line with
  // the object's header.
  Transform transform_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;   // set when placed in a live tree
  bool destroyQueued_ = false;
  int layer_ = 0;
  std::string name_;
  SceneObject* parent_ = nullptr;
  ObjectTree* tree_ = nullptr;
  std::vector<std::unique_ptr<SceneObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine
#include "engine/scene/ref_field.h"
