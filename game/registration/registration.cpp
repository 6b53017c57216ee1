#include "game/registration/registration.h"

#include "engine/audio/register.h"
#include "engine/physics/physics.h"
#include "engine/render/register.h"
#include "engine/text/register.h"
#include "game/bridge/register.h"
#include "game/core/register.h"
#include "game/foundation/register.h"
#include "game/progress/register.h"
#include "game/targets/register.h"

namespace game {

void RegisterAllComponents() {
  engine::RegisterPhysicsComponents();
  engine::RegisterRenderComponents();
  engine::RegisterAudioComponents();
  engine::RegisterTextAssets();
  RegisterFoundationComponents();
  RegisterCoreComponents();
  RegisterTargetsComponents();
  RegisterProgressComponents();
  RegisterBridgeComponents();
}

}  // namespace game
