/*
 * Keeps the dots, arrows and group caption in step with the scroll strip's current page. Start
 * creates the dots and draws the first state, after which LateUpdate compares the strip's page
 * with shownPage_ and calls Show on a difference. The arrows go through Step, which moves the
 * strip and redraws at once. Show does the drawing for these paths and for language changes.
 */
#include "game/ui/menu/ui_level_group_nav.h"

#include "engine/scene/world.h"
#include "engine/ui/rect_transform.h"
#include "game/foundation/ref_language.h"
#include "game/progress/game_level.h"

#include <glm/vec2.hpp>

namespace game {

void UI_LevelGroupNav::Fields(engine::FieldVisitor& v) {
  Component::Fields(v);
  v.Field("scroll", scroll);
  v.Field("levelList", levelList);
  v.Field("previousButton", previousButton);
  v.Field("nextButton", nextButton);
  v.Field("dotTemplate", dotTemplate);
  v.Field("dotRow", dotRow);
  v.Field("groupName", groupName);
  v.Field("dotSpacing", dotSpacing);
  v.Field("currentColour", currentColour);
  v.Field("openColour", openColour);
  v.Field("lockedColour", lockedColour);
}

void UI_LevelGroupNav::Start() {
  // Dots come before the first Show, which colours whatever dots_ holds.
  MakeDots();
  if (GUI_Button* previous = previousButton.get()) previous->SetNewListener([this](engine::SceneObject*) { Step(-1); });
  if (GUI_Button* next = nextButton.get()) next->SetNewListener([this](engine::SceneObject*) { Step(+1); });
  Send::RegisterMsg(SendType::LangChange, {this, &UI_LevelGroupNav::OnLangChange});
  listening_ = true;
  if (GUI_ScrollChildCenter* strip = scroll.get()) Show(strip->currentPage());
}

void UI_LevelGroupNav::OnDestroy() {
  // An object destroyed before its Start has run never registered, so there is nothing to take
  // back.
  if (listening_) Send::UnregisterMsg(SendType::LangChange, {this, &UI_LevelGroupNav::OnLangChange});
}

void UI_LevelGroupNav::MakeDots() {
  const UI_GameLevelListUI* list = levelList.get();
  const GameLevelManager* levels = list ? list->manager() : nullptr;
  engine::World* w = world();
  engine::Image* original = dotTemplate.get();
  if (!levels || !w || !original) return;
  const int count = levels->groupCount();
  for (int i = 0; i < count; ++i) {
    const GameLevelGroup* group = levels->GetGroup(i);
    // groupOpen_ and dots_ gain one entry per pass, so an index means the same group in both. A
    // missing group counts as locked.
    groupOpen_.push_back(group && group->isUnlock());
    engine::SceneObject* copy = w->Instantiate(*original->gameObject(), dotRow.get());
    copy->SetActive(true);
    // Offsets are centred on the row: with a spacing of 40, three dots sit at -40, 0 and 40, and
    // four at -60, -20, 20 and 60.
    if (auto* rect = copy->GetComponent<engine::RectTransform>())
      rect->SetAnchoredPosition({(static_cast<float>(i) - 0.5f * static_cast<float>(count - 1)) * dotSpacing, 0.0f});
    dots_.emplace_back(copy->GetComponent<engine::Image>());
  }
}

void UI_LevelGroupNav::LateUpdate() {
  GUI_ScrollChildCenter* strip = scroll.get();
  if (!strip) return;
  const int page = strip->currentPage();
  if (page != shownPage_) Show(page);
}

// Page -1 means no page: no dot is lit, both arrows hide and the caption is empty. With three
// pages, page 0 hides the previous arrow and page 2 the next one, since 2 + 1 is not below 3. The
// current colour wins over the open and locked ones.
void UI_LevelGroupNav::Show(int page) {
  shownPage_ = page;
  const int count = static_cast<int>(dots_.size());
  for (int i = 0; i < count; ++i)
    if (engine::Image* dot = dots_[static_cast<std::size_t>(i)].get())
      dot->SetColor(i == page ? currentColour : groupOpen_[static_cast<std::size_t>(i)] ? openColour : lockedColour);
  const int pages = scroll ? scroll->pageCount() : 0;
  if (GUI_Button* previous = previousButton.get()) previous->gameObject()->SetActive(page > 0);
  if (GUI_Button* next = nextButton.get()) next->gameObject()->SetActive(page >= 0 && page + 1 < pages);
  if (engine::Text* caption = groupName.get()) caption->SetText(page >= 0 ? GroupCaption(page) : std::string());
}

// Ignored during a drag, so an arrow does not move the strip under the player's finger. The page
// is read back after ScrollTo rather than assumed, and there is no range check here because Show
// hides the arrow at either end.
void UI_LevelGroupNav::Step(int by) {
  GUI_ScrollChildCenter* strip = scroll.get();
  if (!strip || strip->isDraging) return;
  strip->ScrollTo(strip->currentPage() + by);
  Show(strip->currentPage());
}

std::string UI_LevelGroupNav::GroupCaption(int index) const {
  const UI_GameLevelListUI* list = levelList.get();
  const GameLevelManager* levels = list ? list->manager() : nullptr;
  const GameLevelGroup* group = levels ? levels->GetGroup(index) : nullptr;
  // A missing or unnamed group falls back to its number counted from 1, so index 0 gives number 1.
  if (group && !group->name.empty()) return RefLanguage::GetValue(group->name);
  return RefLanguage::GetValueParam("Group {0}", index + 1);
}

void UI_LevelGroupNav::OnLangChange(const SendObjects&) {
  // Show is called directly because the page has not changed, so LateUpdate would not redraw the
  // caption.
  if (shownPage_ >= 0) Show(shownPage_);
}

}  // namespace game
