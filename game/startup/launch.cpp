/*
 * Runs start-up in two stages: creation readies this object to run routines, then Start loads the
 * design tables and applies the player's language and text size. InitClient ties these together by
 * waiting for the tables before it calls InitLogic.
 */
#include "game/startup/launch.h"

#include "engine/core/log.h"
#include "engine/scene/world.h"
#include "game/foundation/co_delegator.h"
#include "game/foundation/ref_data_mgr.h"
#include "game/foundation/util.h"
#include "game/settings/player_settings.h"

namespace game {

void Launch::OnCreate() {
  engine::log::Info(kAwakeLog);
  _Instance = this;
  Util::AddMissingComponent<CoDelegator>(gameObject());
  if (engine::World* world = engine::World::Current()) world->MarkPersistent(gameObject());
}

void Launch::Start() { CoDelegator::StartRoutine(InitClient(), "InitClient"); }

engine::Routine Launch::InitClient() {
  RefDataMgr::Instance();
  engine::RoutineHandle tables = CoDelegator::StartRoutine(RefDataMgr::Init(), "RefDataMgr.Init");
  // Suspends until the table routine ends, so the language is not applied to half-loaded tables.
  co_await tables;
  InitLogic();
}

void Launch::InitLogic() {
  // The player's stored choices: the language (the device's unless they picked one), text size.
  if (engine::World::Current()) {
    PlayerSettings::ApplyLanguage();
    PlayerSettings::ApplyTextSize();
  }
  // Set even when there is no world and both settings were skipped.
  initialised_ = true;
}

}  // namespace game
