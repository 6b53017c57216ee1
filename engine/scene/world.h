// World: the running game — object trees, clocks, input, random numbers, frame order.
//
// One frame (Step), always in this order:
//   1. input      queued pointer/key events become this frame's state; clocks advance
//   2. Start      for every component created since the last frame that is enabled and active
//                 (components created during this phase start in it too)
//   3. Update     every started, enabled and active component, in creation order
//   4. routines   frame routines resume (see routine.h)
//   5. LateUpdate same set as Update
//   6. render     the render callback, if a backend set one
//   7. destroy    objects and components whose destruction was asked for this frame, or whose
//                 delay (game-clock seconds) has passed
//   8. scene load a scene asked for during the frame replaces the current scene
// Creation: objects made at run time in an active place run OnCreate then OnEnable at once.
// Components added during Update get Start at the next frame's step 2, then Update.
//
// Trees: the current scene, the persistent tree (objects kept across scene loads) and
// templates (inert, owned by the process-wide template library). Only the first two are live.
// World::Current() is the most recently constructed world still alive (null when none is);
// game code reaches the clocks, input and the store through it.
#pragma once

#include "engine/core/application.h"
#include "engine/core/contract.h"
#include "engine/core/game_clock.h"
#include "engine/core/input.h"
#include "engine/core/random.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene_object.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class KeyValueStore;

struct ObjectTree {
  World* world = nullptr;   // null for templates
  bool live = false;        // handlers run only in live trees
  std::string name;
  std::vector<std::unique_ptr<SceneObject>> roots;
};

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  static World* Current();

  GameClock& clock() { return clock_; }
  Input& input() { return input_; }
  Random& random() { return random_; }
  // A stream of its own for what is only seen (particles): how many a frame makes depends on the
  // frame rate and the time scale, and that must never shift the numbers the game's rules draw.
  Random& effectsRandom() { return effects_random_; }
  Application& application() { return application_; }
  RoutineScheduler& routines() { return routines_; }
  // Local date and time "now" (the day clock); the system clock unless a test injects one.
  DateTimeSource& dateTime() { return dateTime_ ? *dateTime_ : systemDateTime_; }
  void SetDateTimeSource(DateTimeSource* source) { dateTime_ = source; }
  // The key-value store; null until the player (or a test) sets one. Not owned.
  KeyValueStore* store() const { return store_; }
  void SetStore(KeyValueStore* store) { store_ = store; }

  // ---- objects
  // A new empty object in the current scene (or under parent), active.
  SceneObject* CreateObject(std::string name, SceneObject* parent = nullptr);
  // Copies an object tree (a template or a live object) into the current scene or under parent.
  // References inside the copied tree point to the copy; references outside it are kept.
  SceneObject* Instantiate(const SceneObject& original, SceneObject* parent = nullptr);
  // Copies an object tree into an existing object instead: original's pose and components go
  // onto target, its children under target; references to original mean target in the copy.
  // The new components and children come to life as a copy's would (target's own components
  // are left alone).
  void InstantiateInto(const SceneObject& original, SceneObject& target);
  // Keeps a root object (and its subtree) across scene loads. A child's root is kept instead.
  void MarkPersistent(SceneObject* object);
  // Destroys an object or component at the end of this frame, or after delaySeconds of game time.
  void Destroy(Object* target, float delaySeconds = 0);
  // Destroys at once. Never for the object whose handler is running (nor the component, nor
  // an ancestor of its object): checked in debug and sanitiser builds (core/contract.h).
  void DestroyNow(Object* target);

  // The first active object with this name (or "root/child/path") in the live trees.
  SceneObject* FindObject(std::string_view nameOrPath) const;
  // The first live component of type T in the live trees, tree order.
  template <class T>
  T* FindFirst(bool includeInactive = false) const {
    for (const ObjectTree* tree : {&scene_, &persistent_})
      for (const auto& root : tree->roots)
        if (T* t = root->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindAll(bool includeInactive = false) const {
    std::vector<T*> out;
    for (const ObjectTree* tree : {&scene_, &persistent_})
      for (const auto& root : tree->roots)
        for (T* t : root->GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
    return out;
  }
  // Messages by object name (the host's callbacks): false if no such object or no handler.
  bool SendMessageTo(std::string_view objectName, std::string_view method, std::string_view argument);

  ObjectTree& scene() { return scene_; }
  ObjectTree& persistent() { return persistent_; }
  const std::string& sceneName() const { return scene_.name; }

  // ---- scenes
  // Replaces the current scene with assets/scenes/<name>.json at the end of this frame.
  void LoadScene(std::string name);
  // Loads now (start-up and tests). On failure the current scene stays and false is returned;
  // the errors are logged and kept in lastLoadErrors().
  bool LoadSceneNow(const std::string& name);
  bool LoadSceneFromJson(const std::string& name, const std::string& text, const std::string& file);
  const std::vector<std::string>& lastLoadErrors() const { return lastLoadErrors_; }
  bool sceneLoadPending() const { return !pendingScene_.empty(); }

  // ---- frame
  void Step(float realDeltaSeconds);
  void SetRenderCallback(std::function<void()> render) { render_ = std::move(render); }

  // ---- platform events (delivered to every live component)
  void SendApplicationPause(bool paused);
  void SendApplicationFocus(bool focused);
  void SendApplicationQuit();

  // ---- used by SceneObject/Component; not for game code
  void OnActivityChanged(SceneObject& object);
  void OnComponentAttached(Component& component);
  void OnComponentEnabledChanged(Component& component);
  // Makes a freshly built subtree live: creation/enable handlers in tree order.
  void BringToLife(SceneObject& root);
  // Held while a component's handler runs, so that checked builds can tell when DestroyNow
  // would free a running handler. Costs nothing where preconditions are not checked.
  class HandlerScope {
   public:
    HandlerScope([[maybe_unused]] World& world, [[maybe_unused]] const Component& component) {
#ifdef LONGSHOT_PRECONDITIONS_CHECKED
      world_ = &world;
      world.runningHandlers_.push_back(&component);
#endif
    }
    ~HandlerScope() {
#ifdef LONGSHOT_PRECONDITIONS_CHECKED
      world_->runningHandlers_.pop_back();
#endif
    }
    HandlerScope(const HandlerScope&) = delete;
    HandlerScope& operator=(const HandlerScope&) = delete;

   private:
    [[maybe_unused]] World* world_ = nullptr;
  };
  // Held while walking an object's component list by index: a component removed meanwhile is
  // only marked dead, and the lists are compacted when the outermost walk ends, so no sibling
  // is skipped.
  class ComponentWalk {
   public:
    explicit ComponentWalk(World& world) : world_(world) { ++world_.componentWalks_; }
    ~ComponentWalk();
    ComponentWalk(const ComponentWalk&) = delete;
    ComponentWalk& operator=(const ComponentWalk&) = delete;

   private:
    World& world_;
  };

 private:
  void BecomeLive(Component& c);
  void GoDormant(Component& c);
  void DestroyTree(SceneObject& object, bool notifyParent);
  void DestroyAllRoots(ObjectTree& tree);
  void ReleaseComponent(Component& c);
  void RunDestroyQueue();
  template <class F>
  void ForEachLive(F&& f);
  static void Refresh(Component& c);
  static void Compact(std::vector<Component*>& list, int Component::*slot);
  bool DestroysARunningHandler(const Object& target) const;

  struct Delayed {
    Handle target;
    float due;
  };

  GameClock clock_;
  Input input_;
  Random random_;
  Random effects_random_;
  Application application_;
  RoutineScheduler routines_;
  KeyValueStore* store_ = nullptr;
  SystemDateTime systemDateTime_;
  DateTimeSource* dateTime_ = nullptr;

  ObjectTree scene_;
  ObjectTree persistent_;
  // Per-frame lists; destroyed components leave null slots, compacted after the frame.
  std::vector<Component*> updaters_;
  std::vector<Component*> lateUpdaters_;
  std::vector<Component*> live_;        // every created component (platform events)
  std::size_t liveNulls_ = 0;
  std::vector<Handle> pendingStart_;
  std::vector<Handle> destroyQueue_;
  std::vector<Delayed> delayed_;
  // Objects whose activity changed, shared by nested OnActivityChanged calls: each call appends
  // after what its callers hold and truncates back, so steady SetActive calls do not allocate.
  std::vector<std::pair<Handle, bool>> activityChanges_;
  int componentWalks_ = 0;
  std::vector<Handle> componentsToCompact_;  // objects holding components marked dead in a walk
  std::string pendingScene_;
  std::vector<std::string> lastLoadErrors_;
  std::function<void()> render_;
  std::vector<const Component*> runningHandlers_;  // innermost last; checked builds only
};

}  // namespace engine
