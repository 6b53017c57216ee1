/*
 * Loads the design tables in sequence as a frame routine.
 */
#include "game/foundation/ref_data_mgr.h"

#include "game/foundation/co_delegator.h"
#include "game/foundation/ref_language.h"

#include <vector>

namespace game {

engine::Routine RefDataMgr::Init() {
  engine::log::Info("RefDataMgr Init Start!!!");
  std::vector<engine::Routine> tables;
  tables.push_back(Co_LoadGeneric(RefLanguage::cacheMap));
  for (engine::Routine& table : tables) {
    engine::RoutineHandle handle = CoDelegator::StartRoutine(std::move(table));
    // Waiting here before starting the next table keeps loads from overlapping, since records
    // share the one RefBase::lineValue slot.
    co_await handle;
  }
  engine::log::Info("RefDataMgr Init End!!!");
}

}  // namespace game
