/*
 * Carries out structural changes to a tree node and runs component code in response to them. An
 * object is owned through a unique_ptr in its parent's child list or, for a root, in its tree's
 * root list, and reordering or reparenting moves that pointer between slots. Activity changes go
 * to the World when the tree is live; otherwise SceneBuilder only recomputes the flags of the
 * subtree. Loops that call into components go by index, because that code may change the component
 * list meanwhile.
 */
#include "engine/scene/scene_object.h"

#include "engine/core/log.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/world.h"

#include <algorithm>
#include <optional>

namespace engine {

SceneObject::SceneObject(std::string name) : transform_(*this), name_(std::move(name)) {}

SceneObject::~SceneObject() {
  // Components and children go first so that their handles die before ours.
  components_.clear();
  children_.clear();
}

void SceneObject::SetLayer(int layer) { layer_ = std::clamp(layer, 0, 31); }

World* SceneObject::world() const { return tree_ ? tree_->world : nullptr; }
// An object that belongs to no tree yet counts as inert too.
bool SceneObject::inert() const { return !tree_ || !tree_->live; }
bool SceneObject::persistent() const { return tree_ && tree_->world && tree_ == &tree_->world->persistent(); }

void SceneObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  // activeSelf_ is already updated here, since the hierarchy state is derived from it; a root
  // counts as having an active parent.
  if (World* w = world(); w && tree_->live) {
    w->OnActivityChanged(*this);
  } else {
    // Inert trees track activity without running handlers.
    SceneBuilder::ComputeActivity(*this, parent_ ? parent_->activeInHierarchy_ : true);
  }
}

SceneObject* SceneObject::FindChild(std::string_view path) const {
  const SceneObject* at = this;
  while (!path.empty()) {
    std::size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    // Empty parts are skipped, so "a//b/" finds the same object as "a/b".
    if (part.empty()) continue;
    const SceneObject* next = nullptr;
    for (const auto& c : at->children_) {
      // The first live match wins and there is no backtracking: a second sibling of the same name
      // is never searched.
      if (c->name_ == part && !c->destroyed()) {
        next = c.get();
        break;
      }
    }
    if (!next) return nullptr;
    at = next;
  }
  // A path without any names gives null, not the object itself.
  return at == this ? nullptr : const_cast<SceneObject*>(at);
}

int SceneObject::siblingIndex() const {
  // Without parent or tree, children_ merely stands in: it can't contain this object, so the
  // result is 0.
  const auto& list = parent_ ? parent_->children_ : (tree_ ? tree_->roots : children_);
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == this) return static_cast<int>(i);
  return 0;
}

void SceneObject::SetSiblingIndex(int index) {
  auto* list = parent_ ? &parent_->children_ : (tree_ ? &tree_->roots : nullptr);
  if (!list) return;
  auto it = std::find_if(list->begin(), list->end(), [&](const auto& p) { return p.get() == this; });
  if (it == list->end()) return;
  const int last = static_cast<int>(list->size()) - 1;
  if (std::clamp(index, 0, last) == static_cast<int>(it - list->begin())) return;  // already there
  // Taking ownership first keeps the object alive; erasing the slot would otherwise delete it.
  std::unique_ptr<SceneObject> self = std::move(*it);
  list->erase(it);
  // The index means the final position: moving A to 2 in [A, B, C] leaves [B, C], then inserts at
  // 2, giving [B, C, A].
  std::size_t at = static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(list->size())));
  list->insert(list->begin() + static_cast<std::ptrdiff_t>(at), std::move(self));
  if (parent_) parent_->NotifyChildrenChanged();
}

bool SceneObject::IsDescendantOf(const SceneObject& ancestor) const {
  for (const SceneObject* o = this; o; o = o->parent_)
    if (o == &ancestor) return true;
  return false;
}

void SceneObject::SetParent(SceneObject* parent, bool keepWorldPose) {
  if (parent == parent_) return;
  // This also refuses the object itself as parent; either case would make a cycle of ownership.
  if (parent && parent->IsDescendantOf(*this)) {
    log::Error("SetParent: '{0}' cannot become a child of its own descendant '{1}'", name_, parent->name_);
    return;
  }
  // tree_ isn't rewritten below, for this object or its descendants, so both must already share a
  // tree.
  if (parent && parent->tree_ != tree_) {
    log::Error("SetParent: '{0}' and '{1}' belong to different trees", name_, parent->name_);
    return;
  }
  // The world pose has to be read while the old parent is still linked.
  glm::vec3 worldPosition = transform_.position();
  glm::quat worldRotation = transform_.rotation();
  glm::vec3 worldScale = transform_.lossyScale();

  auto& from = parent_ ? parent_->children_ : tree_->roots;
  auto it = std::find_if(from.begin(), from.end(), [&](const auto& p) { return p.get() == this; });
  if (it == from.end()) return;
  std::unique_ptr<SceneObject> self = std::move(*it);
  from.erase(it);
  SceneObject* oldParent = parent_;
  parent_ = parent;
  transform_.Touch();
  (parent ? parent->children_ : tree_->roots).push_back(std::move(self));

  if (keepWorldPose) {
    transform_.SetPosition(worldPosition);
    transform_.SetRotation(worldRotation);
    // World scale 6 under a parent scale of 2 becomes local 3; an axis with parent scale 0 is left
    // undivided.
    glm::vec3 parentScale = parent ? parent->transform_.lossyScale() : glm::vec3(1);
    for (int i = 0; i < 3; ++i)
      if (parentScale[i] != 0) worldScale[i] /= parentScale[i];
    transform_.SetLocalScale(worldScale);
  }

  // Activity is settled only after the move and pose are done, so handlers see the object in its
  // new place.
  bool before = activeInHierarchy_;
  bool after = activeSelf_ && (!parent || parent->activeInHierarchy_);
  if (before != after) {
    if (World* w = world(); w && tree_->live) {
      w->OnActivityChanged(*this);
    } else {
      SceneBuilder::ComputeActivity(*this, parent ? parent->activeInHierarchy_ : true);  // descendants too
    }
  }
  if (oldParent) oldParent->NotifyChildrenChanged();
  if (parent) parent->NotifyChildrenChanged();
}

void SceneObject::NotifyChildrenChanged() {
  if (inert()) return;
  World::ComponentWalk walk(*world());
  for (std::size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    // Components whose creation hasn't happened yet are passed over.
    if (c->created_ && !c->destroyed()) {
      World::HandlerScope running(*world(), *c);
      c->OnChildrenChanged();
    }
  }
}

Component* SceneObject::AttachComponent(std::unique_ptr<Component> component) {
  Component* raw = component.get();
  // The back pointers must be set before the World hears of the component, as its handlers may use
  // them.
  raw->object_ = this;
  raw->transform_ = &transform_;
  components_.push_back(std::move(component));
  if (World* w = world(); w && tree_->live) w->OnComponentAttached(*raw);
  return raw;
}

void SceneObject::RemoveComponent(Component* component) {
  if (World* w = world()) {
    w->DestroyNow(component);
    return;
  }
  std::erase_if(components_, [&](const auto& p) { return p.get() == component; });
}

bool SceneObject::SendMessage(std::string_view method, std::string_view argument) {
  bool any = false;
  std::optional<World::ComponentWalk> walk;
  if (World* w = world()) walk.emplace(*w);
  for (std::size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    // Only destroyed components are skipped; disabled ones and those on inactive objects still
    // receive the message.
    if (c->destroyed()) continue;
    MessageDelivery delivery(c, method, argument);
    std::optional<World::HandlerScope> running;
    if (walk) running.emplace(*world(), *c);
    c->Messages(delivery);
    // Delivery goes on after the first taker, so several components can handle one message.
    any = any || delivery.delivered();
  }
  return any;
}

}  // namespace engine
