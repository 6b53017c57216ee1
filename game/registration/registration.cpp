#include "game/registration/registration.h"

namespace game {

void RegisterAllComponents() {
  // Each subsystem adds its own Register...Components() call here as it lands.
}

}  // namespace game
