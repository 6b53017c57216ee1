// RefDataMgr: loads every design table of the game at start-up.
//
// Contract: Init() is a frame routine, run through CoDelegator by the start-up sequence, which
// waits for it before selecting the language. It starts each table's load through CoDelegator
// in the order of its list and waits for each to end. Tables: language → RefLanguage::cacheMap.
#pragma once

#include "engine/scene/routine.h"
#include "game/foundation/base_ref_data_mgr.h"

namespace game {

class RefDataMgr : public BaseRefDataMgr<RefDataMgr> {
 public:
  static engine::Routine Init();
};

}  // namespace game
