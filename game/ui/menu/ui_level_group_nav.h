// UI_LevelGroupNav: tells the player where the level list's group strip stands — one dot per
// group (the current one lit, locked groups dimmer), the current group's name, and arrows to the
// previous and next group, each hidden at its end of the strip.
//
// It follows the strip (GUI_ScrollChildCenter::currentPage) every LateUpdate, so a swipe moves
// the dots just as the arrows do; the display is only rewritten when the page changes. The dots
// are copies of dotTemplate made under dotRow at Start, one per group of the level list's
// manager, dotSpacing apart and centred on the row; a group's lock state is read once, there
// (it only changes in a game, and the menu is loaded afresh after one). The name is the group's
// own, localised (the name is its translation key), or "Group {0}" with the group's number when
// it has none; it follows LangChange. Main thread only.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/fields.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/foundation/send.h"
#include "game/ui/menu/ui_game_level_list_ui.h"
#include "game/ui/widgets/gui_button.h"
#include "game/ui/widgets/gui_scroll_child_center.h"

#include <string>
#include <vector>

namespace game {

class UI_LevelGroupNav : public engine::Component {
  LONGSHOT_COMPONENT(UI_LevelGroupNav)

 public:
  void Fields(engine::FieldVisitor& v) override;

  // The page the display shows (-1 before the strip has pages).
  int shownPage() const { return shownPage_; }
  const std::vector<engine::Ref<engine::Image>>& dots() const { return dots_; }
  // The caption for group `index`: its localised name, else "Group N" (N counted from 1).
  std::string GroupCaption(int index) const;

  engine::Ref<GUI_ScrollChildCenter> scroll;
  engine::Ref<UI_GameLevelListUI> levelList;
  engine::Ref<GUI_Button> previousButton;
  engine::Ref<GUI_Button> nextButton;
  engine::Ref<engine::Image> dotTemplate;
  engine::Ref<engine::SceneObject> dotRow;
  engine::Ref<engine::Text> groupName;
  float dotSpacing = 40;
  engine::Color currentColour{1, 0.82f, 0.25f, 1};
  engine::Color openColour{1, 1, 1, 0.7f};
  engine::Color lockedColour{1, 1, 1, 0.25f};

 protected:
  void Start() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  void MakeDots();
  void Show(int page);
  void Step(int by);
  void OnLangChange(const SendObjects&);

  std::vector<engine::Ref<engine::Image>> dots_;
  std::vector<bool> groupOpen_;
  int shownPage_ = -1;
  bool listening_ = false;
};

}  // namespace game
