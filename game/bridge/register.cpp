/*
 * Adds the bridge's component types to the engine's registry, one call per type.
 */
#include "game/bridge/register.h"

#include "engine/scene/scene_loader.h"
#include "game/bridge/ad_manager.h"
#include "game/bridge/ads_mgr.h"
#include "game/bridge/crash_reporter.h"
#include "game/bridge/usage_stats.h"

namespace game {

// A new bridge component that scenes name needs its line here.
void RegisterBridgeComponents() {
  engine::ComponentRegistry::Register<AdsMgr>();
  engine::ComponentRegistry::Register<AdManager>();
  engine::ComponentRegistry::Register<PauseRelay>();
  engine::ComponentRegistry::Register<CrashReporterStarter>();
}

}  // namespace game
