/*
 * Gathers the separate registration functions into one call, the engine's first and then those of
 * the game modules. Nothing is passed from one step to the next, and no result is checked. A
 * further module joins by including its header and adding one line to RegisterAllComponents.
 */
#include "game/registration/registration.h"

#include "engine/audio/register.h"
#include "engine/physics/physics.h"
#include "engine/render/register.h"
#include "engine/scene/template_slot.h"
#include "engine/text/register.h"
#include "engine/ui/register.h"
#include "game/anim/register.h"
#include "game/audio/register.h"
#include "game/autoplay/register.h"
#include "game/bridge/register.h"
#include "game/core/register.h"
#include "game/foundation/register.h"
#include "game/marksman/register.h"
#include "game/progress/register.h"
#include "game/scenery/register.h"
#include "game/targets/register.h"
#include "game/startup/register.h"
#include "game/ui/arsenal/register.h"
#include "game/ui/battle/register.h"
#include "game/ui/menu/register.h"
#include "game/ui/missions/register.h"
#include "game/ui/screens/register.h"
#include "game/ui/settings/register.h"
#include "game/ui/store/register.h"
#include "game/ui/widgets/register.h"

namespace game {

void RegisterAllComponents() {
  engine::RegisterSceneComponents();
  engine::RegisterPhysicsComponents();
  engine::RegisterRenderComponents();
  engine::RegisterAudioComponents();
  engine::RegisterTextAssets();
  engine::RegisterUiComponents();
  RegisterFoundationComponents();
  RegisterCoreComponents();
  RegisterAutoplayComponents();
  RegisterTargetsComponents();
  // Adds GameLevel, GameLevelManager, PlayerDataManager and TimeManager.
  RegisterProgressComponents();
  RegisterBridgeComponents();
  RegisterAnimComponents();
  // The game's own function, found without a prefix from inside this namespace. The engine has one
  // of the same name, called above; without engine:: that line would run this one twice and leave
  // the engine's out.
  RegisterAudioComponents();
  RegisterWidgetComponents();
  RegisterScreensComponents();
  RegisterMenuComponents();
  RegisterArsenalComponents();
  RegisterStoreComponents();
  RegisterSettingsComponents();
  RegisterBattleComponents();
  RegisterMissionsComponents();
  RegisterStartupComponents();
  // Adds LowPolyShape and WindFlag.
  RegisterSceneryComponents();
  RegisterMarksmanComponents();
}

}  // namespace game
