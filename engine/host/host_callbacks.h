// Host callbacks: the host answers by sending a message (method name + one text argument) to a
// scene object found by name (World::SendMessageTo), always on the main thread.
//
// DeliverHostCallback sends at once. PostHostCallback queues one for a later frame, after a delay
// in real (unscaled) seconds; the queue lives on a persistent object "HostCallbacks" of that
// world, created on first use, and is emptied in that object's Update, in posting order among
// callbacks that fall due in the same frame. Callbacks posted while others are delivered wait for
// a later frame. A callback whose object or handler is missing is logged (by the world) and
// dropped. Main thread only: a platform host that hears from its own threads hands the callback
// to the main thread before posting.
#pragma once

#include "engine/scene/component.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class World;

bool DeliverHostCallback(World& world, std::string_view objectName, std::string_view method,
                         std::string_view argument);

void PostHostCallback(World& world, std::string objectName, std::string method, std::string argument,
                      float delayRealSeconds = 0.0f);

// Callbacks queued in this world and not yet delivered.
std::size_t PendingHostCallbacks(const World& world);

class HostCallbackQueue final : public Component {
  LONGSHOT_COMPONENT(HostCallbackQueue)

 public:
  static constexpr std::string_view kObjectName = "HostCallbacks";

  void Post(std::string objectName, std::string method, std::string argument, float dueRealTime);
  std::size_t pending() const { return queue_.size(); }

 protected:
  void Update() override;

 private:
  struct Pending {
    std::string objectName;
    std::string method;
    std::string argument;
    float due = 0;
  };
  std::vector<Pending> queue_;
};

}  // namespace engine
