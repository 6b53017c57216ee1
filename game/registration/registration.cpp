#include "game/registration/registration.h"

#include "engine/physics/physics.h"

namespace game {

void RegisterAllComponents() {
  // Each subsystem adds its own Register...Components() call here as it lands.
  engine::RegisterPhysicsComponents();
}

}  // namespace game
