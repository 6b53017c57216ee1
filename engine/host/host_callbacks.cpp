/*
 * Carries the host's answers to scene objects, either at once or through a queue kept by a
 * component in the world. Posting finds or creates that component and stamps the entry with a due
 * time on the world's unscaled clock. The component's Update later passes the due entries to
 * DeliverHostCallback, the same route an immediate delivery takes.
 */
#include "engine/host/host_callbacks.h"

#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

#include <algorithm>
#include <iterator>
#include <vector>

namespace engine {
namespace {

// Inactive objects are searched too, so a deactivated holder is found again instead of a second
// queue being made.
HostCallbackQueue* FindQueue(const World& world) {
  return world.FindFirst<HostCallbackQueue>(/*includeInactive=*/true);
}

}  // namespace

bool DeliverHostCallback(World& world, std::string_view objectName, std::string_view method,
                         std::string_view argument) {
  return world.SendMessageTo(objectName, method, argument);
}

void PostHostCallback(World& world, std::string objectName, std::string method, std::string argument,
                      float delayRealSeconds) {
  HostCallbackQueue* queue = FindQueue(world);
  if (!queue) {
    SceneObject* holder = world.CreateObject(std::string(HostCallbackQueue::kObjectName));
    world.MarkPersistent(holder);
    queue = holder->AddComponent<HostCallbackQueue>();
  }
  // A negative delay counts as zero: at 12.0 s, a delay of -1 gives 12.0 and 0.5 gives 12.5.
  const float due = world.clock().unscaledTime() + std::max(delayRealSeconds, 0.0f);
  queue->Post(std::move(objectName), std::move(method), std::move(argument), due);
}

std::size_t PendingHostCallbacks(const World& world) {
  const HostCallbackQueue* queue = FindQueue(world);
  return queue ? queue->pending() : 0;
}

void HostCallbackQueue::Post(std::string objectName, std::string method, std::string argument, float dueRealTime) {
  queue_.push_back({std::move(objectName), std::move(method), std::move(argument), dueRealTime});
}

void HostCallbackQueue::Update() {
  if (queue_.empty()) return;
  World* w = world();
  if (!w) return;
  const float now = w->clock().unscaledTime();
  // Take the due ones out first: a delivered callback may post more (or destroy this object).
  auto later = std::stable_partition(queue_.begin(), queue_.end(), [now](const Pending& p) { return p.due <= now; });
  if (later == queue_.begin()) return;
  std::vector<Pending> batch(std::make_move_iterator(queue_.begin()), std::make_move_iterator(later));
  // Erased before delivery, so a callback no longer counts as pending while its handler runs.
  queue_.erase(queue_.begin(), later);
  for (const Pending& p : batch) DeliverHostCallback(*w, p.objectName, p.method, p.argument);
}

}  // namespace engine
