#include "engine/scene/listeners.h"

#include "engine/core/log.h"

namespace engine {

void ListenerList::Invoke() const {
  // Copies guard against handlers that change the lists while they run.
  const std::vector<Listener> authored = listeners;
  for (const Listener& l : authored) {
    SceneObject* target = l.target.get();
    if (!target) continue;
    if (!target->SendMessage(l.method, l.argument))
      log::Warning("listener: '{0}' has no handler for '{1}'", target->name(), l.method);
  }
  const std::vector<std::function<void()>> runtime = runtime_;
  for (const auto& handler : runtime) handler();
}

}  // namespace engine
