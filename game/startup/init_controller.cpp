#include "game/startup/init_controller.h"

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/scene/world.h"
#include "game/foundation/local_save.h"
#include "game/progress/player_data_manager.h"
#include "game/progress/time_manager.h"

#include <string>

namespace game {

void InitController::SetUpDisplay(engine::Application& application) {
  application.SetNeverSleep(true);
  application.SetTargetFrameRate(kFrameRate);
  const int width = application.screenWidth();
  const int height = application.screenHeight();
  if (width > kMaxScreenWidth) {
    // Single precision on purpose: the phone build computes it that way, and the truncation
    // decides the last pixel row (1081 × 1921 becomes 1080 × 1919).
    const float scaled = static_cast<float>(height) / static_cast<float>(width) * static_cast<float>(kMaxScreenWidth);
    application.SetResolution(kMaxScreenWidth, static_cast<int>(scaled), true);
  }
}

void InitController::Start() {
  engine::World* world = engine::World::Current();
  if (!world) {
    engine::log::Error("InitController: no world");
    return;
  }
  SetUpDisplay(world->application());
  if (TimeManager* clock = TimeManager::inter()) clock->Init();
  if (PlayerDataManager* profile = PlayerDataManager::inter()) {
    profile->Init();
    // Init saves only on a new day; a first launch would otherwise leave the store empty.
    if (!LocalSave::HasKey("PlayerGold")) profile->Save();
  }
  world->LoadScene(std::string(kMenuScene));
}

}  // namespace game
