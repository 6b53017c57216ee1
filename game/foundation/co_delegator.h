// CoDelegator: lets plain objects (the table loader, the start-up sequence) run frame routines,
// which only live components can own.
//
// Contract: each static operation acts on CoDelegator::Instance() (found or created as an object
// named "CoDelegator"; start-up puts the component on its persistent object so routines survive
// scene loads). Routines stop with that component. An empty routine is refused with an error and
// gives an empty handle. Stopping a routine that is not running does nothing. A routine is
// identified by its handle or its name: the routine object itself is consumed when started.
#pragma once

#include "engine/scene/routine.h"
#include "game/foundation/singleton.h"

#include <string_view>

namespace game {

class CoDelegator : public SingletonComponent<CoDelegator> {
  LONGSHOT_COMPONENT(CoDelegator)

 public:
  static engine::RoutineHandle StartRoutine(engine::Routine routine, std::string_view name = {});
  static void StopRoutine(const engine::RoutineHandle& handle);
  static void StopRoutine(std::string_view name);
};

}  // namespace game
