// Frame routines: placeholder scheduler until coroutines land.
#pragma once

namespace engine {

class Component;
class World;

class RoutineScheduler {
 public:
  void RunFrame(World&) {}
  void StopAllOwnedBy(const Component*) {}
  void Clear() {}
};

}  // namespace engine
