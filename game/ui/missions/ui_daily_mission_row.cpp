/*
 * Draws one daily mission and handles its claim. Show reads the mission, its progress and its
 * claimed state from DailyMissionBook, and a click claims through the same book and then redraws.
 * The row keeps nothing but its slot number, so calling Show again is how it picks up new progress
 * or a new language.
 */
#include "game/ui/missions/ui_daily_mission_row.h"

#include "engine/scene/scene_object.h"
#include "game/foundation/ref_language.h"
#include "game/missions/daily_mission_book.h"

#include <fmt/format.h>

namespace game {

void UI_DailyMissionRow::Fields(engine::FieldVisitor& v) {
  Component::Fields(v);
  v.Field("missionText", missionText);
  v.Field("barFill", barFill);
  v.Field("progressText", progressText);
  v.Field("rewardText", rewardText);
  v.Field("claimButton", claimButton);
  v.Field("claimColor", claimColor);
  v.Field("waitColor", waitColor);
  v.Field("doneBarColor", doneBarColor);
  v.Field("barColor", barColor);
}

void UI_DailyMissionRow::OnCreate() {
  if (GUI_Button* button = claimButton.get())
    button->SetNewListener([this](engine::SceneObject* sender) { ClaimButton_OnClick(sender); });
}

void UI_DailyMissionRow::Show(int slot) {
  // A slot out of range leaves both the row and slot_ as they were.
  if (slot < 0 || slot >= kDailyMissionCount) return;
  slot_ = slot;
  const DailyMission mission = DailyMissionBook::Missions()[static_cast<std::size_t>(slot)];
  const MissionProgress progress = DailyMissionBook::Progress(slot);
  const bool claimed = DailyMissionBook::IsClaimed(slot);
  if (engine::Text* line = missionText.get()) line->SetText(MissionText(mission));
  if (engine::Image* fill = barFill.get()) {
    fill->SetFillAmount(progress.fraction());
    fill->SetColor(progress.done ? doneBarColor : barColor);
  }
  if (engine::Text* count = progressText.get())
    count->SetText(fmt::format("{0}/{1}", progress.current, progress.target));
  if (engine::Text* gold = rewardText.get()) gold->SetText(fmt::format("+{0}", mission.reward));
  GUI_Button* button = claimButton.get();
  if (!button) return;
  // There are three states: unfinished shows "Claim" in waitColor and cannot be clicked, done
  // shows "Claim" in claimColor and can, and claimed shows "Claimed" in waitColor and cannot.
  button->SetText(claimed ? kClaimedText : kClaimText);
  if (auto* face = button->gameObject()->GetComponent<engine::Image>())
    face->SetColor(progress.done && !claimed ? claimColor : waitColor);
  if (engine::Button* engineButton = button->button()) engineButton->SetInteractable(progress.done && !claimed);
}

void UI_DailyMissionRow::ClaimButton_OnClick(engine::SceneObject*) {
  // A refused claim changes nothing on screen. After a successful one the row redraws itself
  // before onClaimed, which may be unset, tells the owner.
  if (!DailyMissionBook::Claim(slot_)) return;
  Show(slot_);
  if (onClaimed) onClaimed();
}

}  // namespace game
