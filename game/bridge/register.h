// Registers every host-bridge component type that scene data may name (AdsMgr, AdManager,
// PauseRelay, CrashReporterStarter). Call once at start-up.
#pragma once

namespace game {

void RegisterBridgeComponents();

}  // namespace game
