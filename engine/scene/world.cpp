/*
 * Owns the scene and persistent object trees and drives component handlers through them. Step
 * fixes the frame's order: queued Starts, Update, routines, LateUpdate, the render callback,
 * queued destroys, then a pending scene load. Components enter the flat lists in BecomeLive and
 * leave in ReleaseComponent, which blanks their slots until RunDestroyQueue compacts the lists.
 * Handlers may create, disable or destroy things while a loop is running, so the loops around them
 * go by index, and code that must outlast a handler call keeps a handle rather than a pointer.
 */
#include "engine/scene/world.h"

#include "engine/core/log.h"
#include "engine/scene/scene_loader.h"

#include <algorithm>

namespace engine {
namespace {

// Live worlds, oldest first: Current() is the newest, whichever order they are destroyed in.
std::vector<World*>& LiveWorlds() {
  static std::vector<World*> worlds;
  return worlds;
}

Component* ResolveComponent(Handle h) { return dynamic_cast<Component*>(Object::Resolve(h)); }

}  // namespace

World::World() {
  LiveWorlds().push_back(this);
  scene_.world = this;
  scene_.live = true;
  persistent_.world = this;
  persistent_.live = true;
  persistent_.name = "persistent";
  live_.reserve(1024);
  updaters_.reserve(1024);
  lateUpdaters_.reserve(256);
  pendingStart_.reserve(256);
  destroyQueue_.reserve(256);
}

void World::DestroyAllRoots(ObjectTree& tree) {
  while (!tree.roots.empty()) {
    SceneObject* root = tree.roots.back().get();
    DestroyNow(root);
    // A root that does not know its tree cannot be found by DestroyNow; drop it rather than spin.
    if (!tree.roots.empty() && tree.roots.back().get() == root) tree.roots.pop_back();
  }
}

World::~World() {
  // Objects go first, while this world is still listed and its routines still exist, because their
  // OnDestroy handlers may use both.
  for (ObjectTree* tree : {&scene_, &persistent_}) DestroyAllRoots(*tree);
  routines_.Clear();
  std::erase(LiveWorlds(), this);
}

World* World::Current() { return LiveWorlds().empty() ? nullptr : LiveWorlds().back(); }

// ---- lifecycle --------------------------------------------------------------------------

void World::Refresh(Component& c) {
  // The frame loops test this one flag, so it has to be recomputed after a change to any of its
  // four inputs.
  c.runnable_ = c.started_ && c.enabledCalled_ && c.enabled_ && c.object_->activeInHierarchy_;
}

// Takes c as far through its life as its state allows: listed, OnCreate once, OnEnable when
// enabled and active, then queued for Start. Each stage has its own flag, so a repeated call skips
// what is done. A component that is switched off and on again after its Start gets OnEnable alone
// and is runnable at once.
void World::BecomeLive(Component& c) {
  // A handler may lead to c being freed, so survival is checked through the handle before c is
  // touched again.
  Handle h = c.handle();
  if (!c.listed_) {
    c.listed_ = true;
    c.liveSlot_ = static_cast<int>(live_.size());
    live_.push_back(&c);
    unsigned hooks = c.frameHooks();
    if (hooks & Component::kRunsUpdate) {
      c.updateSlot_ = static_cast<int>(updaters_.size());
      updaters_.push_back(&c);
    }
    if (hooks & Component::kRunsLateUpdate) {
      c.lateUpdateSlot_ = static_cast<int>(lateUpdaters_.size());
      lateUpdaters_.push_back(&c);
    }
  }
  if (!c.created_) {
    c.created_ = true;
    HandlerScope running(*this, c);
    c.OnCreate();
    // A component that queued its own destruction in OnCreate gets no OnEnable or Start from this
    // call.
    if (!Object::Resolve(h) || c.destroyQueued_) return;
  }
  if (c.enabled_ && c.object_->activeInHierarchy_ && !c.enabledCalled_) {
    // Set before the call, so that a nested BecomeLive from inside OnEnable does not run it a
    // second time.
    c.enabledCalled_ = true;
    HandlerScope running(*this, c);
    c.OnEnable();
    if (!Object::Resolve(h)) return;
  }
  Refresh(c);
  if (!c.started_ && !c.startQueued_ && c.enabled_) {
    c.startQueued_ = true;
    pendingStart_.push_back(h);
  }
}

void World::GoDormant(Component& c) {
  c.runnable_ = false;
  // Pairs each OnDisable with an earlier OnEnable; a component that was never enabled gets
  // neither. Routines are stopped after the handler, so one started in OnDisable ends too.
  if (c.enabledCalled_) {
    c.enabledCalled_ = false;
    HandlerScope running(*this, c);
    c.OnDisable();
  }
  routines_.StopAllOwnedBy(&c);
}

void World::OnActivityChanged(SceneObject& object) {
  // First the whole subtree's activity, then the handlers: an enable handler already sees its
  // children active (and a disable handler sees them inactive).
  std::vector<std::pair<Handle, bool>>& changed = activityChanges_;
  // The member vector serves as a stack for nested calls: each works on its own range from first
  // to end and cuts back to first when done. If the outer call recorded 3 entries, a nested one
  // starts at 3 and leaves 3 behind.
  const std::size_t first = changed.size();
  struct Apply {
    std::vector<std::pair<Handle, bool>>& changed;
    void Run(SceneObject& o, bool parentActive) {
      bool now = parentActive && o.activeSelf_;
      if (now != o.activeInHierarchy_) changed.emplace_back(o.handle(), now);
      o.activeInHierarchy_ = now;
      for (std::size_t i = 0; i < o.children_.size(); ++i) Run(*o.children_[i], now);
    }
  };
  Apply{changed}.Run(object, object.parent_ ? object.parent_->activeInHierarchy_ : true);
  const std::size_t end = changed.size();
  // While a walk is open, DestroyNow marks components as destroyed instead of erasing them, so the
  // indexes used below keep pointing at the same components.
  ComponentWalk walk(*this);
  // By index and by value: handlers may change activity again, appending past `end`.
  for (std::size_t k = first; k < end; ++k) {
    const auto [handle, now] = changed[k];
    auto* o = dynamic_cast<SceneObject*>(Object::Resolve(handle));
    // If a handler flipped the object off and on again, the value matches and work continues, but
    // the flags in BecomeLive prevent a second OnEnable.
    if (!o || o->activeInHierarchy_ != now) continue;  // gone, or changed again by a handler
    for (std::size_t i = 0; i < o->components_.size(); ++i) {
      Component* c = o->components_[i].get();
      if (c->destroyed()) continue;
      if (now) BecomeLive(*c);
      else GoDormant(*c);
    }
  }
  changed.resize(first);
}

void World::OnComponentAttached(Component& c) {
  // On an inactive object even OnCreate waits, until OnActivityChanged first finds the object
  // active.
  if (c.object_->activeInHierarchy_) BecomeLive(c);
}

void World::OnComponentEnabledChanged(Component& c) {
  // A component not yet created needs nothing here: BecomeLive reads enabled_ itself when its turn
  // comes.
  if (c.destroyed() || !c.object_->activeInHierarchy_ || !c.created_) return;
  if (c.enabled_) BecomeLive(c);
  else GoDormant(c);
}

// Parents come before children, and each component finishes OnCreate and OnEnable before the next
// one begins. An inactive branch is skipped whole and comes to life later through
// OnActivityChanged.
void World::BringToLife(SceneObject& root) {
  if (!root.activeInHierarchy_) return;
  ComponentWalk walk(*this);
  for (std::size_t i = 0; i < root.components_.size(); ++i)
    if (!root.components_[i]->destroyed()) BecomeLive(*root.components_[i]);
  for (std::size_t i = 0; i < root.children_.size(); ++i) BringToLife(*root.children_[i]);
}

template <class F>
void World::ForEachLive(F&& f) {
  // The count is fixed first, so components added by a handler miss this message; blanked slots
  // are skipped.
  std::size_t n = live_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Component* c = live_[i];
    if (c && c->enabled_ && c->object_->activeInHierarchy_) {
      HandlerScope running(*this, *c);
      f(*c);
    }
  }
}

// ---- objects ----------------------------------------------------------------------------

SceneObject* World::CreateObject(std::string name, SceneObject* parent) {
  auto object = std::make_unique<SceneObject>(std::move(name));
  SceneObject* raw = object.get();
  // A child joins its parent's tree, whichever that is; without a parent it becomes a root of the
  // current scene and goes when that scene is replaced.
  ObjectTree* tree = parent ? parent->tree_ : &scene_;
  raw->tree_ = tree;
  raw->parent_ = parent;
  raw->activeInHierarchy_ = parent ? parent->activeInHierarchy_ : true;
  (parent ? parent->children_ : tree->roots).push_back(std::move(object));
  if (parent) parent->NotifyChildrenChanged();
  return raw;
}

SceneObject* World::Instantiate(const SceneObject& original, SceneObject* parent) {
  ObjectTree* tree = parent ? parent->tree_ : &scene_;
  RemapTable table;
  std::unique_ptr<SceneObject> copy = SceneBuilder::CopyTree(original, *tree, parent, table);
  // Remapping, activity and attachment all come before BringToLife, so the first OnCreate already
  // sees a finished copy in its place in the tree.
  SceneBuilder::RemapTree(*copy, table);
  SceneObject* raw = copy.get();
  SceneBuilder::ComputeActivity(*raw, parent ? parent->activeInHierarchy_ : true);
  (parent ? parent->children_ : tree->roots).push_back(std::move(copy));
  if (tree->live) BringToLife(*raw);
  if (parent) parent->NotifyChildrenChanged();
  return raw;
}

void World::InstantiateInto(const SceneObject& original, SceneObject& target) {
  // These mark where the copied parts begin. For a target holding just a slot component,
  // firstComponent is 1 and firstChild 0, so the slot is neither remapped nor brought to life
  // again.
  const std::size_t firstComponent = target.components_.size();
  const std::size_t firstChild = target.children_.size();
  RemapTable table;
  SceneBuilder::CopyInto(original, target, table);
  RemapVisitor remap(table);
  for (std::size_t i = firstComponent; i < target.components_.size(); ++i) target.components_[i]->Fields(remap);
  for (std::size_t i = firstChild; i < target.children_.size(); ++i) {
    SceneBuilder::RemapTree(*target.children_[i], table);
    SceneBuilder::ComputeActivity(*target.children_[i], target.activeInHierarchy_);
  }
  if (target.tree_ && target.tree_->live && target.activeInHierarchy_) {
    ComponentWalk walk(*this);
    for (std::size_t i = firstComponent; i < target.components_.size(); ++i)
      if (!target.components_[i]->destroyed()) BecomeLive(*target.components_[i]);
    for (std::size_t i = firstChild; i < target.children_.size(); ++i) BringToLife(*target.children_[i]);
  }
  if (target.children_.size() > firstChild) target.NotifyChildrenChanged();
}

void World::MarkPersistent(SceneObject* object) {
  // Objects already persistent, or in a tree other than the scene, are left where they are.
  // Otherwise the whole root moves, not just the given object.
  if (!object || object->tree_ != &scene_) return;
  SceneObject* root = object;
  while (root->parent_) root = root->parent_;
  auto it = std::find_if(scene_.roots.begin(), scene_.roots.end(), [&](const auto& p) { return p.get() == root; });
  if (it == scene_.roots.end()) return;
  persistent_.roots.push_back(std::move(*it));
  scene_.roots.erase(it);
  SceneBuilder::MoveToTree(*root, &persistent_);
}

void World::Destroy(Object* target, float delaySeconds) {
  if (!target || target->destroyed()) return;
  if (delaySeconds > 0) {
    // A delayed entry leaves destroyQueued_ unset, so an immediate Destroy can still overtake it;
    // the handle then resolves to null and the entry does nothing.
    delayed_.push_back({target->handle(), clock_.time() + delaySeconds});
    return;
  }
  if (auto* o = dynamic_cast<SceneObject*>(target)) {
    if (o->destroyQueued_) return;
    o->destroyQueued_ = true;
  } else if (auto* c = dynamic_cast<Component*>(target)) {
    if (c->destroyQueued_) return;
    c->destroyQueued_ = true;
  }
  destroyQueue_.push_back(target->handle());
}

void World::ReleaseComponent(Component& c) {
  routines_.StopAllOwnedBy(&c);
  c.runnable_ = false;
  if (!c.listed_) return;
  c.listed_ = false;
  // Whatever sits in the update lists also sits in live_, so this one count tells when all three
  // need compacting.
  ++liveNulls_;
  // Blanked, not erased: erasing would shift the other components away from their stored slots and
  // upset a loop in progress.
  live_[static_cast<std::size_t>(c.liveSlot_)] = nullptr;
  if (c.updateSlot_ >= 0) updaters_[static_cast<std::size_t>(c.updateSlot_)] = nullptr;
  if (c.lateUpdateSlot_ >= 0) lateUpdaters_[static_cast<std::size_t>(c.lateUpdateSlot_)] = nullptr;
  c.liveSlot_ = -1;
  c.updateSlot_ = -1;
  c.lateUpdateSlot_ = -1;
}

// Closes the gaps in place and keeps the order: [A, null, B] becomes [A, B] and B's slot changes
// from 2 to 1. It moves entries, so no loop over the list may be running.
void World::Compact(std::vector<Component*>& list, int Component::*slot) {
  std::size_t kept = 0;
  for (Component* c : list) {
    if (!c) continue;
    c->*slot = static_cast<int>(kept);
    list[kept++] = c;
  }
  list.resize(kept);
}

// Runs the closing handlers and unlists the components, the object's own before its children's.
// Nothing is freed here; DestroyNow does that once the whole subtree has been told.
void World::DestroyTree(SceneObject& o, bool live) {
  ComponentWalk walk(*this);
  for (std::size_t i = 0; i < o.components_.size(); ++i) {
    Component& c = *o.components_[i];
    if (c.destroyed()) continue;  // removed by a sibling's handler
    if (live) {
      GoDormant(c);
      HandlerScope running(*this, c);
      // OnDestroy answers OnCreate, so a component that was never active gets neither.
      if (c.created_) c.OnDestroy();
    }
    ReleaseComponent(c);
  }
  for (std::size_t i = 0; i < o.children_.size(); ++i) DestroyTree(*o.children_[i], live);
}

bool World::DestroysARunningHandler(const Object& target) const {
  const auto* object = dynamic_cast<const SceneObject*>(&target);
  // Every running handler counts, not just the innermost. If A's OnEnable activates B, and B's
  // handler destroys A's parent, A would return into freed memory.
  for (const Component* running : runningHandlers_) {
    if (running == &target) return true;
    if (object && running->gameObject() && running->gameObject()->IsDescendantOf(*object)) return true;
  }
  return false;
}

void World::DestroyNow(Object* target) {
  if (!target || target->destroyed()) return;
  LONGSHOT_EXPECTS(!DestroysARunningHandler(*target),
                   "World::DestroyNow: never for the object whose handler is running (use Destroy)");
  if (auto* o = dynamic_cast<SceneObject*>(target)) {
    bool live = o->tree_ && o->tree_->live;
    DestroyTree(*o, live);
    SceneObject* parent = o->parent_;
    auto& list = parent ? parent->children_ : o->tree_->roots;
    // From the back: teardown destroys the last root first, which is then found at once, so
    // tearing down n roots is linear rather than quadratic.
    auto it = std::find_if(list.rbegin(), list.rend(), [&](const auto& p) { return p.get() == o; });
    if (it == list.rend()) return;
    // Ownership leaves the list before the object is freed, so code run by its destructors finds a
    // list without it.
    std::unique_ptr<SceneObject> doomed = std::move(*it);
    // A reverse iterator's base() lies one past its element, so the next one's base() is the
    // emptied entry itself.
    list.erase(std::next(it).base());
    doomed.reset();
    if (parent && live) parent->NotifyChildrenChanged();
    return;
  }
  if (auto* c = dynamic_cast<Component*>(target)) {
    SceneObject* o = c->object_;
    if (o && o->tree_ && o->tree_->live) {
      GoDormant(*c);
      HandlerScope running(*this, *c);
      if (c->created_) c->OnDestroy();
    }
    ReleaseComponent(*c);
    if (!o) return;
    // An open walk may be indexing this very vector, so erasing waits for the outermost walk to
    // end; until then loops skip the component by destroyed().
    if (componentWalks_ > 0) {
      c->MarkDestroyed();
      componentsToCompact_.push_back(o->handle());
    } else {
      std::erase_if(o->components_, [&](const auto& p) { return p.get() == c; });
    }
  }
}

World::ComponentWalk::~ComponentWalk() {
  if (--world_.componentWalks_ > 0 || world_.componentsToCompact_.empty()) return;
  // Erasing runs destructors, which may start another walk: take the list first.
  std::vector<Handle> objects;
  objects.swap(world_.componentsToCompact_);
  for (Handle h : objects)
    if (auto* o = dynamic_cast<SceneObject*>(Object::Resolve(h)))
      std::erase_if(o->components_, [](const auto& p) { return p->destroyed(); });
}

void World::RunDestroyQueue() {
  // The size is read each time round, so objects queued by an OnDestroy handler go in this same
  // pass.
  for (std::size_t i = 0; i < destroyQueue_.size(); ++i) DestroyNow(Object::Resolve(destroyQueue_[i]));
  destroyQueue_.clear();
  if (!delayed_.empty()) {
    float now = clock_.time();
    // Keeps the entries not yet due, in order: with due times 1, 5, 2 and now at 3, only the 5
    // remains, in slot 0. Handlers may append while this runs, and those entries are looked at
    // too.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < delayed_.size(); ++i) {
      if (delayed_[i].due <= now) DestroyNow(Object::Resolve(delayed_[i].target));
      else delayed_[kept++] = delayed_[i];
    }
    delayed_.resize(kept);
  }
  if (liveNulls_ > 0) {
    Compact(live_, &Component::liveSlot_);
    Compact(updaters_, &Component::updateSlot_);
    Compact(lateUpdaters_, &Component::lateUpdateSlot_);
    liveNulls_ = 0;
  }
}

SceneObject* World::FindObject(std::string_view nameOrPath) const {
  // For "HUD/Bar/Text", first is "HUD" and must name a root, and rest is "Bar/Text". A name
  // without a slash is compared with objects below the roots as well.
  std::size_t slash = nameOrPath.find('/');
  std::string_view first = nameOrPath.substr(0, slash);
  std::string_view rest = slash == std::string_view::npos ? std::string_view{} : nameOrPath.substr(slash + 1);
  for (const ObjectTree* tree : {&scene_, &persistent_}) {
    for (const auto& root : tree->roots) {
      SceneObject* found = nullptr;
      if (slash != std::string_view::npos) {
        if (root->name() == first && root->activeInHierarchy()) found = root->FindChild(rest);
        // An active root can still have an inactive descendant, so the object found is tested too.
        if (found && !found->activeInHierarchy()) found = nullptr;
      } else {
        root->Walk(false, [&](const SceneObject& o) {
          if (o.name() == nameOrPath) found = const_cast<SceneObject*>(&o);
          return found == nullptr;
        });
      }
      if (found) return found;
    }
  }
  return nullptr;
}

bool World::SendMessageTo(std::string_view objectName, std::string_view method, std::string_view argument) {
  SceneObject* target = FindObject(objectName);
  if (!target) {
    log::Warning("message {0}: no active object named '{1}'", method, objectName);
    return false;
  }
  if (!target->SendMessage(method, argument)) {
    log::Warning("message {0}: object '{1}' has no handler for it", method, objectName);
    return false;
  }
  return true;
}

// ---- scenes -----------------------------------------------------------------------------

void World::LoadScene(std::string name) { pendingScene_ = std::move(name); }

bool World::LoadSceneNow(const std::string& name) {
  std::string text;
  std::string file;
  if (!SceneBuilder::ReadSceneFile(name, text, file)) {
    lastLoadErrors_ = {"scene '" + name + "': cannot read " + file};
    log::Error("{0}", lastLoadErrors_.front());
    return false;
  }
  return LoadSceneFromJson(name, text, file);
}

bool World::LoadSceneFromJson(const std::string& name, const std::string& text, const std::string& file) {
  // The new scene is built in a tree that is not live, so no handler runs yet and a failed build
  // leaves the current scene untouched.
  ObjectTree staging;
  staging.world = this;
  staging.live = false;
  std::vector<std::string> errors;
  std::vector<SceneObject*> persistentRoots;
  if (!SceneBuilder::BuildDocument(text, file, DocumentKind::Scene, staging, errors, &persistentRoots)) {
    lastLoadErrors_ = errors;
    for (const std::string& e : errors) log::Error("{0}", e);
    log::Error("scene '{0}' not loaded; the current scene goes on", name);
    return false;
  }
  lastLoadErrors_.clear();
  // The old scene's OnDestroy handlers all run before the new scene's first OnCreate.
  DestroyAllRoots(scene_);
  scene_.name = name;
  // Keeps every new root within reach of the last loop, since MarkPersistent takes some of them
  // out of scene_.roots.
  std::vector<SceneObject*> fresh;
  for (auto& root : staging.roots) {
    SceneBuilder::MoveToTree(*root, &scene_);
    fresh.push_back(root.get());
    scene_.roots.push_back(std::move(root));
  }
  staging.roots.clear();
  // Must follow MoveToTree, because MarkPersistent ignores objects outside scene_, and precede
  // BringToLife, so that handlers find their object in its final tree.
  for (SceneObject* p : persistentRoots) MarkPersistent(p);
  for (SceneObject* root : fresh) BringToLife(*root);
  return true;
}

// ---- frame ------------------------------------------------------------------------------

void World::Step(float realDeltaSeconds) {
  input_.BeginFrame();
  clock_.BeginFrame(realDeltaSeconds);

  // A component queued by another's Start is appended here and starts in this same loop.
  for (std::size_t i = 0; i < pendingStart_.size(); ++i) {
    Component* c = ResolveComponent(pendingStart_[i]);
    if (!c) continue;
    // Cleared even when the component is inactive now, so that the next BecomeLive can queue it
    // again.
    c->startQueued_ = false;
    if (c->started_ || !c->isActiveAndEnabled()) continue;
    c->started_ = true;
    Handle h = c->handle();
    {
      HandlerScope running(*this, *c);
      c->Start();
    }
    if (Object::Resolve(h)) Refresh(*c);
  }
  pendingStart_.clear();

  // Components appended during a pass wait for the next frame (they have not started).
  for (std::size_t i = 0, n = updaters_.size(); i < n; ++i) {
    if (Component* c = updaters_[i]; c && c->runnable_) {
      HandlerScope running(*this, *c);
      c->Update();
    }
  }
  routines_.RunFrame(*this);
  for (std::size_t i = 0, n = lateUpdaters_.size(); i < n; ++i) {
    if (Component* c = lateUpdaters_[i]; c && c->runnable_) {
      HandlerScope running(*this, *c);
      c->LateUpdate();
    }
  }
  // Runs before the destroy queue, so objects passed to Destroy during this frame still exist when
  // it is drawn.
  if (render_) render_();
  RunDestroyQueue();
  if (!pendingScene_.empty()) {
    std::string name = std::move(pendingScene_);
    // Cleared before loading, so a LoadScene call made by a handler of the new scene is kept for
    // the next frame.
    pendingScene_.clear();
    LoadSceneNow(name);
  }
}

void World::SendApplicationPause(bool paused) {
  // ForEachLive does not ask whether Start has run, so a component can receive this before its
  // Start.
  ForEachLive([&](Component& c) { c.OnApplicationPause(paused); });
}
void World::SendApplicationFocus(bool focused) {
  ForEachLive([&](Component& c) { c.OnApplicationFocus(focused); });
}
void World::SendApplicationQuit() {
  ForEachLive([](Component& c) { c.OnApplicationQuit(); });
}

}  // namespace engine
