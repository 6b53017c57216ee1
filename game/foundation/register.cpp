/*
 * Hands four component types to the engine's registry in one function, so a start-up caller needs
 * none of their headers; a further type needs its own Register line here.
 */
#include "game/foundation/register.h"

#include "engine/scene/scene_loader.h"
#include "game/foundation/co_delegator.h"
#include "game/foundation/lang_proxy.h"
#include "game/foundation/vok_multi_language.h"
#include "game/foundation/vok_multi_language_text.h"

namespace game {

void RegisterFoundationComponents() {
  engine::ComponentRegistry::Register<CoDelegator>();
  engine::ComponentRegistry::Register<LangProxy>();
  engine::ComponentRegistry::Register<Vok_MultiLanguagePool>();
  engine::ComponentRegistry::Register<Vok_MultiLanguageText>();
}

}  // namespace game
