#include "game/foundation/register.h"

#include "engine/scene/scene_loader.h"

namespace game {

void RegisterFoundationComponents() {
}

}  // namespace game
