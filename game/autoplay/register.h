// Registers the automatic player's component for scene data. Call once at start-up
// (RegisterAllComponents does).
#pragma once

namespace game {

void RegisterAutoplayComponents();

}  // namespace game
