// Authored event listeners: a list of (target object, method, argument) set in scene data and
// invoked by code, e.g. a target's hit event. Invoking sends the method as a message to the
// target (messages.h); a destroyed target is skipped. Runtime handlers can be added too; they
// are not part of the data and are not copied with templates.
//
// JSON: [ { "target": "<id>", "method": "OnTargetHit", "argument": "" }, ... ]
#pragma once

#include "engine/scene/scene_object.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {

struct Listener {
  Ref<SceneObject> target;
  std::string method;
  std::string argument;
  void Fields(FieldVisitor& v) {
    v.Field("target", target);
    v.Field("method", method);
    v.Field("argument", argument);
  }
};

class ListenerList {
 public:
  ListenerList() = default;
  ListenerList(const ListenerList& other) : listeners(other.listeners) {}
  ListenerList& operator=(const ListenerList& other) {
    listeners = other.listeners;
    return *this;
  }

  void Invoke() const;
  void AddListener(std::function<void()> handler) { runtime_.push_back(std::move(handler)); }
  void RemoveAllListeners() { runtime_.clear(); }

  std::vector<Listener> listeners;

 private:
  std::vector<std::function<void()>> runtime_;
};

template <>
struct FieldTraits<ListenerList> {
  static void Load(LoadContext& c, const Json& j, ListenerList& v) {
    FieldTraits<std::vector<Listener>>::Load(c, j, v.listeners);
  }
  static Json Dump(DumpContext& c, const ListenerList& v) {
    return FieldTraits<std::vector<Listener>>::Dump(c, v.listeners);
  }
  static void Remap(const RemapTable& t, ListenerList& v) { FieldTraits<std::vector<Listener>>::Remap(t, v.listeners); }
};

}  // namespace engine
