/*
 * Forwards static calls to the one component that owns the routines.
 */
#include "game/foundation/co_delegator.h"

namespace game {

engine::RoutineHandle CoDelegator::StartRoutine(engine::Routine routine, std::string_view name) {
  CoDelegator* runner = Instance();
  if (!runner) return {};
  // The qualified name reaches the base member; plain StartRoutine would find this static function
  // and recurse.
  return runner->engine::Component::StartRoutine(std::move(routine), name);
}

void CoDelegator::StopRoutine(const engine::RoutineHandle& handle) {
  if (CoDelegator* runner = Instance()) runner->engine::Component::StopRoutine(handle);
}

void CoDelegator::StopRoutine(std::string_view name) {
  if (CoDelegator* runner = Instance()) runner->engine::Component::StopRoutine(name);
}

}  // namespace game
