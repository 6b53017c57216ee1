/*
 * Keeps the tab layout and the visible page in step with m_currentButtonID. A click goes through
 * button_Onlick to ShowUI, which swaps the pages and lays the tabs out again. Width changes and
 * child changes lead to the same layout routine.
 */
#include "game/ui/menu/ui_button_tab_group.h"

#include "engine/ui/rect_transform.h"
#include "game/bridge/ad_manager.h"
#include "game/bridge/ads_mgr.h"

namespace game {

void UI_ButtonTabGroup::Fields(engine::FieldVisitor& v) {
  Component::Fields(v);
  v.Field("buttonHigh", buttonHigh);
  v.Field("buttons", buttons);
  v.Field("pages", pages);
  v.Field("m_currentButtonID", m_currentButtonID);
}

void UI_ButtonTabGroup::Start() {
  // Child changes before this point are ignored by OnChildrenChanged, since the layout below
  // covers them.
  started_ = true;
  ResetButtons();
  for (const auto& tab : buttons)
    if (UI_ButtonTab* t = tab.get())
      t->SetNewListener([this](engine::SceneObject* sender) { button_Onlick(sender); });
  // Hides each page first, whatever its authored state, so that only the current one is left
  // shown.
  for (int type = 0; type < static_cast<int>(pages.size()); ++type) SetPageShown(static_cast<UIType>(type), false);
  SetPageShown(m_currentButtonID, true);
}

float UI_ButtonTabGroup::MeasuredWidth() const {
  auto* bar = gameObject()->GetComponent<engine::RectTransform>();
  return bar ? bar->rect().width : 0;
}

// ResetButtons stores the measured width in groupWidth, so a change is laid out once and not on
// every frame.
void UI_ButtonTabGroup::LateUpdate() {
  // The canvas knows the window's width only after its first pass, and a resized window
  // changes it again.
  if (const float measured = MeasuredWidth(); measured > 0 && measured != groupWidth) ResetButtons();
}

void UI_ButtonTabGroup::OnChildrenChanged() {
  if (started_) ResetButtons();
}

void UI_ButtonTabGroup::SetPageShown(UIType type, bool shown) {
  // A negative value becomes a huge index here, so the single comparison rejects both ends.
  const auto index = static_cast<std::size_t>(type);
  if (index >= pages.size()) return;
  if (engine::SceneObject* page = pages[index].get()) page->SetActive(shown);
}

void UI_ButtonTabGroup::ResetButtons() {
  const int n = static_cast<int>(buttons.size());
  if (n == 0) return;
  if (const float measured = MeasuredWidth(); measured > 0) groupWidth = measured;
  // The current tab takes two units and the others one, hence n + 1. With width 1000, four tabs
  // and tab 1 current, u is 200 and half is 400: the centres are -400, -100, 200 and 400, and the
  // tabs span -500 to 500 without gaps.
  const float u = groupWidth / static_cast<float>(n + 1);
  const float half = u * static_cast<float>(n) * 0.5f;
  float offset = 0;
  for (int i = 0; i < n; ++i) {
    UI_ButtonTab* tab = buttons[static_cast<std::size_t>(i)].get();
    if (!tab) continue;
    auto* rect = tab->gameObject()->GetComponent<engine::RectTransform>();
    const float fi = static_cast<float>(i);
    if (tab->uiType == m_currentButtonID) {
      tab->SetSize(2 * u, buttonHigh + 20);
      if (rect) rect->SetAnchoredPosition({u * 0.5f + u * fi - half, 10});
      tab->Highlight();
      // Tabs after the current one move right by the extra unit it occupies.
      offset = u;
    } else {
      tab->SetSize(u, buttonHigh);
      if (rect) rect->SetAnchoredPosition({offset + u * fi - half, 0});
      tab->ClearHighlight();
    }
    tab->SetID(i);
  }
}

void UI_ButtonTabGroup::button_Onlick(engine::SceneObject* sender) {
  auto* tab = sender ? sender->GetComponent<UI_ButtonTab>() : nullptr;
  if (!tab) return;
  // The ad and float icon calls come before ShowUI, so they also run when the tapped tab is
  // already current.
  if (AdManager* ads = AdManager::Instance()) ads->ShowInterstitialMain();
  if (AdsMgr* bridge = AdsMgr::ins.get()) {
    if (tab->uiType == UIType::GameLevel || tab->uiType == UIType::Arsenal) bridge->CloseFloatIcon();
    if (tab->uiType == UIType::Battle || tab->uiType == UIType::Store) bridge->ShowFloatIcon();
  }
  ShowUI(tab->uiType);
}

void UI_ButtonTabGroup::ShowUI(UIType type) {
  if (type == m_currentButtonID) return;
  SetPageShown(m_currentButtonID, false);
  // Must change between hiding the old page and ResetButtons, which reads it to choose the
  // highlighted tab.
  m_currentButtonID = type;
  ResetButtons();
  SetPageShown(type, true);
}

}  // namespace game
