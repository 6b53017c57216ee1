/*
 * Fills one level icon from a GameLevel and remembers that level, so the list can ask for it when
 * the icon is clicked. SetLevel and SetNewListener both call FindParts first, so neither depends
 * on OnCreate having run. A locked level gets the lock and the grey look and stops there, without
 * touching the number or the stars.
 */
#include "game/ui/menu/ui_game_level_level_icon.h"

#include <string>
#include <utility>

namespace game {
namespace {

void SetShown(const engine::Ref<engine::SceneObject>& target, bool shown) {
  if (engine::SceneObject* o = target.get()) o->SetActive(shown);
}

}  // namespace

void UI_GameLevel_LevelIcon::Fields(engine::FieldVisitor& v) {
  Component::Fields(v);
  v.Field("levelText", levelText);
  v.Field("starLevel", starLevel);
  v.Field("starLevelSprite", starLevelSprite);
  v.Field("unlockUI", unlockUI);
  v.Field("lockUI", lockUI);
}

void UI_GameLevel_LevelIcon::OnCreate() { FindParts(); }

void UI_GameLevel_LevelIcon::FindParts() {
  if (!button) button = gameObject()->GetComponent<GUI_Button>();
  if (!gui_Materials) gui_Materials = gameObject()->GetComponent<GUI_Materials>();
}

void UI_GameLevel_LevelIcon::SetNewListener(GUI_Button::Handler handler) {
  FindParts();
  if (GUI_Button* b = button.get()) b->SetNewListener(std::move(handler));
}

void UI_GameLevel_LevelIcon::SetLevel(GameLevel* level) {
  FindParts();
  // Stored before the null check: a null level clears what getLevel returns but leaves the visuals
  // as they were.
  m_Level = level;
  if (!level) return;
  // Has to come first, because the lock state and star count read below belong to the loaded
  // progress.
  level->LoadData();
  if (!level->isUnlock()) {
    SetShown(unlockUI, false);
    SetShown(lockUI, true);
    if (GUI_Materials* grey = gui_Materials.get()) grey->SetGrayShader();
    return;
  }
  SetShown(unlockUI, true);
  SetShown(lockUI, false);
  if (engine::Text* number = levelText.get()) number->SetText(std::to_string(level->levelID() + 1));
  const int stars = level->starCount();
  if (engine::Image* image = starLevel.get()) {
    // Star counts start at 1 and sprites at index 0, so 3 stars take sprite 2. A count above the
    // sprite list, or a negative one, matches neither branch and leaves the image alone.
    if (stars >= 1 && stars <= static_cast<int>(starLevelSprite.size())) {
      image->gameObject()->SetActive(true);
      image->SetSprite(starLevelSprite[static_cast<std::size_t>(stars - 1)]);
    } else if (stars == 0) {
      image->gameObject()->SetActive(false);
    }
  }
  // Undoes the grey look left by an earlier call with a locked level.
  if (GUI_Materials* grey = gui_Materials.get()) grey->CancelGrayShader();
}

}  // namespace game
