// UI_GameLevel_LevelIcon: one level's icon on the level list — its number and stars when
// unlocked, a lock and a grey look when not.
//
// SetLevel loads the level's saved progress from the store and shows it; the level number shown
// is levelID + 1. The button and the grey-look helper are taken from the icon's own object on
// creation (or on first use, for a copy made while inactive). Main thread only.
#pragma once

#include "engine/render/sprite.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/anim/gui_materials.h"
#include "game/progress/game_level.h"
#include "game/ui/widgets/gui_button.h"

#include <memory>
#include <vector>

namespace game {

class UI_GameLevel_LevelIcon : public engine::Component {
  LONGSHOT_COMPONENT(UI_GameLevel_LevelIcon)

 public:
  void Fields(engine::FieldVisitor& v) override;

  void SetLevel(GameLevel* level);
  void SetNewListener(GUI_Button::Handler handler);
  GameLevel* getLevel() const { return m_Level.get(); }

  engine::Ref<engine::Text> levelText;
  engine::Ref<engine::Image> starLevel;
  std::vector<std::shared_ptr<engine::Sprite>> starLevelSprite;
  engine::Ref<engine::SceneObject> unlockUI;
  engine::Ref<engine::SceneObject> lockUI;
  engine::Ref<GUI_Button> button;
  engine::Ref<GUI_Materials> gui_Materials;

 protected:
  void OnCreate() override;

 private:
  void FindParts();

  engine::Ref<GameLevel> m_Level;
};

}  // namespace game
