/*
 * Runs the missions button, its summary and the panel of mission rows. The panel's parts may not
 * exist until it is first shown, so WirePanel is tried in OnCreate and again in Open, and takes
 * effect once. The rows report claims back through onClaimed, which refreshes the summary.
 * Progress and claims are read from DailyMissionBook at each refresh rather than stored here.
 */
#include "game/ui/missions/ui_daily_missions_ui.h"

#include "game/missions/daily_mission_book.h"
#include "game/missions/daily_missions_switch.h"
#include "game/ui/missions/ui_daily_missions_panel.h"

#include <fmt/format.h>

namespace game {

void UI_DailyMissionsUI::Fields(engine::FieldVisitor& v) {
  Component::Fields(v);
  v.Field("missionsButton", missionsButton);
  v.Field("closeButton", closeButton);
  v.Field("summaryText", summaryText);
  v.Field("readyMark", readyMark);
  v.Field("panel", panel);
  v.Field("rows", rows);
}

void UI_DailyMissionsUI::OnCreate() {
  // The day is settled even with the panel off, so that a new day's launch always moves it on.
  DailyMissionBook::MissionDay();
  // Returning here leaves the buttons unwired and subscribed_ false, so OnDestroy has nothing to
  // unregister.
  if (!DailyMissionsOn()) {
    gameObject()->SetActive(false);
    return;
  }
  if (GUI_Button* button = missionsButton.get())
    button->SetNewListener([this](engine::SceneObject* sender) { MissionsButton_OnClick(sender); });
  // Catches a close button or rows already set in the scene. Otherwise it does nothing and Open
  // tries again.
  WirePanel();
  Send::RegisterMsg(SendType::LangChange, {this, &UI_DailyMissionsUI::OnLangChange});
  subscribed_ = true;
  if (engine::SceneObject* p = panel.get()) p->SetActive(false);
}

void UI_DailyMissionsUI::WirePanel() {
  if (panelWired_) return;
  engine::SceneObject* p = panel.get();
  // Parts named by the panel's own component replace those set on this one.
  if (auto* parts = p ? p->GetComponent<UI_DailyMissionsPanel>() : nullptr) {
    closeButton = parts->closeButton;
    rows = parts->rows;
  }
  // panelWired_ stays false on this path, which is what lets a later call try again.
  if (!closeButton && rows.empty()) return;  // not built yet
  panelWired_ = true;
  if (GUI_Button* button = closeButton.get())
    button->SetNewListener([this](engine::SceneObject* sender) { CloseButton_OnClick(sender); });
  for (const auto& row : rows)
    if (UI_DailyMissionRow* r = row.get()) r->onClaimed = [this] { ShowSummary(); };
}

void UI_DailyMissionsUI::OnDestroy() {
  if (subscribed_) Send::UnregisterMsg(SendType::LangChange, {this, &UI_DailyMissionsUI::OnLangChange});
}

// Progress may have moved on while the object was inactive, so the summary is read again, and the
// rows too if the panel is showing.
void UI_DailyMissionsUI::OnEnable() {
  if (!DailyMissionsOn()) return;
  ShowSummary();
  if (isOpen()) ShowRows();
}

bool UI_DailyMissionsUI::isOpen() const {
  const engine::SceneObject* p = panel.get();
  return p && p->activeSelf();
}

void UI_DailyMissionsUI::Toggle() {
  if (isOpen()) Close();
  else Open();
}

void UI_DailyMissionsUI::Open() {
  engine::SceneObject* p = panel.get();
  if (!p) return;
  // Active first: the panel is built when it first shows (its rows with it), and wired then.
  p->SetActive(true);
  // Wiring fills rows, so it has to precede ShowRows; on the first opening the list could
  // otherwise still be empty.
  WirePanel();
  ShowRows();
}

void UI_DailyMissionsUI::Close() {
  if (engine::SceneObject* p = panel.get()) p->SetActive(false);
}

// Claimed missions still count as done, but the mark needs a reward left to claim. With three
// missions, one claimed, one done and unclaimed and one unfinished, the text is "2/3" and the mark
// shows.
void UI_DailyMissionsUI::ShowSummary() {
  int done = 0;
  bool rewardWaiting = false;
  for (int slot = 0; slot < kDailyMissionCount; ++slot) {
    if (DailyMissionBook::Progress(slot).done) ++done;
    if (DailyMissionBook::CanClaim(slot)) rewardWaiting = true;
  }
  if (engine::Text* summary = summaryText.get())
    summary->SetText(fmt::format("{0}/{1}", done, kDailyMissionCount));
  if (engine::SceneObject* mark = readyMark.get()) mark->SetActive(rewardWaiting);
}

void UI_DailyMissionsUI::ShowRows() {
  // Row i shows slot i; the double bound copes with a panel that has fewer or more rows than there
  // are missions.
  for (std::size_t i = 0; i < rows.size() && i < static_cast<std::size_t>(kDailyMissionCount); ++i)
    if (UI_DailyMissionRow* row = rows[i].get()) row->Show(static_cast<int>(i));
}

void UI_DailyMissionsUI::MissionsButton_OnClick(engine::SceneObject*) { Toggle(); }

void UI_DailyMissionsUI::CloseButton_OnClick(engine::SceneObject*) { Close(); }

void UI_DailyMissionsUI::OnLangChange(const SendObjects&) {
  // The fixed labels follow through their LangProxy; the mission lines are made here.
  if (isOpen()) ShowRows();
}

}  // namespace game
