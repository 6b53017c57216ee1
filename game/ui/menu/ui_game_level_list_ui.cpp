/*
 * Builds the level list's pages, fills them with icons and keeps track of the selected level until
 * play starts it. Build runs from OnCreate and makes the pages, and ShowGroup then adds one icon
 * per level through GetLevelIcon. ShowLevelInfo is the one place that changes the selection:
 * filling, clicks and language changes go through it, and it records the icon in lastUnlockIcon.
 * PlayButton_OnClick reads the level back from that icon.
 */
#include "game/ui/menu/ui_game_level_list_ui.h"

#include "engine/core/log.h"
#include "engine/scene/world.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/scene/scene_loader.h"
#include "game/bridge/ad_manager.h"
#include "game/core/game_controller.h"
#include "game/foundation/ref_language.h"

#include <glm/vec2.hpp>

#include <algorithm>
#include <string>

namespace game {

void UI_GameLevelListUI::Fields(engine::FieldVisitor& v) {
  Component::Fields(v);
  v.Field("levelManager", levelManager);
  v.Field("levelIcon", levelIcon);
  v.Field("levelGroupRoot", levelGroupRoot);
  v.Field("levelRoot", levelRoot);
  v.Field("lastFlash", lastFlash);
  v.Field("levelName", levelName);
  v.Field("starScoreText", starScoreText);
  v.Field("playButton", playButton);
}

void UI_GameLevelListUI::OnCreate() {
  Vok_ComponentSingletonObject::OnCreate();
  Build();
  Send::RegisterMsg(SendType::LangChange, {this, &UI_GameLevelListUI::OnLangChange});
}

void UI_GameLevelListUI::OnDestroy() {
  Send::UnregisterMsg(SendType::LangChange, {this, &UI_GameLevelListUI::OnLangChange});
}

// Selecting the same icon again rewrites its caption in the new language; with no selection there
// is no caption to redo.
void UI_GameLevelListUI::OnLangChange(const SendObjects&) {
  if (UI_GameLevel_LevelIcon* selected = lastUnlockIcon.get()) ShowLevelInfo(selected);
}

// Looked up anew on each call and may be null, so callers check the result. The search in the
// template passes true to GetComponentInChildren.
GameLevelManager* UI_GameLevelListUI::manager() const {
  if (GameLevelManager* own = levelManager.get()) return own;
  engine::SceneObject* root = engine::TemplateLibrary::Get(kLevelManagerTemplate);
  return root ? root->GetComponentInChildren<GameLevelManager>(true) : nullptr;
}

// The wanted gap is 140 at an aspect of 0.5625 and grows in proportion: an aspect of 0.75 asks for
// about 186.7. It is then held to what the page has room for, when the grid has a fixed column
// count and the page has a rect.
float UI_GameLevelListUI::IconSpacingX(float screenAspect, const engine::GridLayoutGroup& grid,
                                       engine::SceneObject& page) {
  // A screen relatively wider than 9:16 spreads the icons out sideways...
  const float wanted = screenAspect / 0.5625f * kIconSpacing;
  // With fewer than two columns there is no gap to fit, and the division by columns - 1 below
  // would divide by zero.
  if (grid.constraint() != engine::GridLayoutGroup::Constraint::FixedColumnCount || grid.constraintCount() < 2)
    return wanted;
  // ...but no further than the page is wide: a landscape window would push the outer columns
  // off the page, where the strip clips them.
  auto* rect = page.GetComponent<engine::RectTransform>();
  if (!rect) return wanted;
  const int columns = grid.constraintCount();
  // The width left after padding and cells is shared among the gaps. For a page 1000 wide with no
  // padding and four cells of 100, fit is (1000 - 400) / 3 = 200, so a wanted 249 becomes 200.
  const float room = rect->sizeDelta().x - static_cast<float>(grid.padding().horizontal());
  const float fit = (room - grid.cellSize().x * static_cast<float>(columns)) / static_cast<float>(columns - 1);
  // The cap itself does not drop under kIconSpacing: a fit of 90 still allows 140. A wanted value
  // below 140, from a screen narrower than 9:16, passes through unchanged.
  return std::min(wanted, std::max(fit, kIconSpacing));
}

void UI_GameLevelListUI::Build() {
  engine::World* world = engine::World::Current();
  GameLevelManager* levels = manager();
  engine::SceneObject* first = levelRoot.get();
  // Stopping here leaves pages_ empty and the play button without its listener.
  if (!world || !levels || !first) {
    engine::log::Error("UI_GameLevelListUI: no level manager or page to build from");
    return;
  }
  const auto& app = world->application();
  // Set on the first page before it is copied, so the copies start with the same spacing. The
  // height check keeps the ratio from dividing by zero.
  if (auto* grid = first->GetComponent<engine::GridLayoutGroup>(); grid && app.screenHeight() > 0) {
    const float ratio = static_cast<float>(app.screenWidth()) / static_cast<float>(app.screenHeight());
    grid->SetSpacing(glm::vec2(IconSpacingX(ratio, *grid, *first), kIconSpacing));
  }
  pages_.clear();
  pages_.emplace_back(first);
  // Copies are made while page 0 is still unfilled; filling it first would carry its icons into
  // the other pages. The loop starts at 1 because levelRoot itself serves as page 0.
  for (int i = 1; i < levels->groupCount(); ++i)
    pages_.emplace_back(world->Instantiate(*first, levelGroupRoot.get()));
  for (int i = 0; i < levels->groupCount(); ++i) ShowGroup(i, pages_[static_cast<std::size_t>(i)].get());
  if (GUI_Button* play = playButton.get())
    play->SetNewListener([this](engine::SceneObject* sender) { PlayButton_OnClick(sender); });
}

// Adds icons without clearing old ones, so calling it twice for the same page doubles them. Each
// unlocked level overwrites the selection: if group 1 has its first two levels unlocked and later
// groups have none, unlockGroupID ends as 1 with the second level selected.
void UI_GameLevelListUI::ShowGroup(int index, engine::SceneObject* page) {
  GameLevelManager* levels = manager();
  const GameLevelGroup* group = levels ? levels->GetGroup(index) : nullptr;
  if (!group || !page) return;
  for (int i = 0; i < group->levelCount(); ++i) {
    GameLevel* level = group->GetLevel(i);
    UI_GameLevel_LevelIcon* icon = GetLevelIcon(page);
    if (!icon) return;
    // SetLevel goes before the unlock test because it loads the level's progress.
    icon->SetLevel(level);
    if (level && level->isUnlock()) {
      unlockGroupID = index;
      ShowLevelInfo(icon);
    }
  }
}

// Returns null when there is no world or template, or when the copy lacks the icon component. The
// copy is activated explicitly, so the template can stay inactive in the scene.
UI_GameLevel_LevelIcon* UI_GameLevelListUI::GetLevelIcon(engine::SceneObject* page) {
  engine::World* world = engine::World::Current();
  UI_GameLevel_LevelIcon* original = levelIcon.get();
  if (!world || !original) {
    engine::log::Error("UI_GameLevelListUI: no level icon template");
    return nullptr;
  }
  engine::SceneObject* copy = world->Instantiate(*original->gameObject(), page);
  copy->SetActive(true);
  auto* icon = copy->GetComponent<UI_GameLevel_LevelIcon>();
  if (icon) icon->SetNewListener([this](engine::SceneObject* sender) { LevelIcon_OnClick(sender); });
  return icon;
}

void UI_GameLevelListUI::ShowLevelInfo(UI_GameLevel_LevelIcon* icon) {
  GameLevel* level = icon ? icon->getLevel() : nullptr;
  if (!level) return;
  lastUnlockIcon = icon;
  // One highlight object is shared by the icons and moves to the selected one. Position and
  // sibling order are relative to the parent, so they are set after SetParent.
  if (engine::SceneObject* flash = lastFlash.get()) {
    flash->SetParent(icon->gameObject(), false);
    flash->transform().SetLocalPosition({0, 0, 0});
    flash->transform().SetAsFirstSibling();
  }
  if (engine::Text* caption = levelName.get())
    caption->SetText(RefLanguage::GetValue("Level") + ":" + std::to_string(level->levelID() + 1));
  // Entry k shows the score for k + 1 stars, so entries 0 to 2 cover 1 to 3 stars; extra text
  // fields are left alone.
  for (std::size_t k = 0; k < starScoreText.size() && k < 3; ++k)
    if (engine::Text* score = starScoreText[k].get())
      score->SetText(std::to_string(level->GetStarScore(static_cast<int>(k) + 1)));
}

void UI_GameLevelListUI::LevelIcon_OnClick(engine::SceneObject* sender) {
  auto* icon = sender ? sender->GetComponent<UI_GameLevel_LevelIcon>() : nullptr;
  if (icon && icon->getLevel() && icon->getLevel()->isUnlock()) ShowLevelInfo(icon);
}

void UI_GameLevelListUI::PlayButton_OnClick(engine::SceneObject*) {
  UI_GameLevel_LevelIcon* icon = lastUnlockIcon.get();
  GameLevel* level = icon ? icon->getLevel() : nullptr;
  if (!level) {
    engine::log::Warning("UI_GameLevelListUI: no level selected");
    return;
  }
  // The bridge is optional: without it the level still starts.
  AdManager* ads = AdManager::Instance();
  if (ads) ads->ShowInterstitialOther();
  // Handed over before LoadScene, so the level is in place by the time the game scene is loaded.
  GameController::gameLevelPrefab = level;
  std::string scene = level->loadSceneName();
  if (scene.empty()) scene = std::string(kDefaultGameScene);
  if (ads) ads->TimeAD(true);
  if (engine::World* world = engine::World::Current()) world->LoadScene(std::move(scene));
}

}  // namespace game
