/*
 * Builds the one-line profile text by walking the groups and levels of the level manager template
 * and adding up their stars, then appending the stored gold. If the template or its manager is not
 * found, the stars read 0.
 */
#include "game/autoplay/profile_line.h"

#include "engine/scene/scene_loader.h"
#include "engine/scene/scene_object.h"
#include "fmt/format.h"
#include "game/autoplay/command_line.h"
#include "game/foundation/local_save.h"
#include "game/progress/game_level.h"

namespace game {

std::string ProfileLine() {
  int stars = 0;
  engine::SceneObject* root = engine::TemplateLibrary::Get(kLevelManagerTemplate);
  if (GameLevelManager* manager = root ? root->GetComponentInChildren<GameLevelManager>(true) : nullptr) {
    for (int g = 0; g < manager->groupCount(); ++g) {
      const GameLevelGroup* group = manager->GetGroup(g);
      for (int i = 0; i < group->levelCount(); ++i) {
        if (GameLevel* level = group->GetLevel(i)) {
          // Called for its effect on the level, ahead of the starCount read below; keep the two in
          // this order.
          level->GetStar();
          stars += level->starCount();
        }
      }
    }
  }
  return fmt::format("longshot: profile gold={} stars={}", LocalSave::GetInt("PlayerGold", 0), stars);
}

}  // namespace game
