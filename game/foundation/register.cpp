#include "game/foundation/register.h"

#include "engine/scene/scene_loader.h"
#include "game/foundation/co_delegator.h"
#include "game/foundation/vok_multi_language.h"

namespace game {

void RegisterFoundationComponents() {
  engine::ComponentRegistry::Register<CoDelegator>();
  engine::ComponentRegistry::Register<Vok_MultiLanguagePool>();
}

}  // namespace game
