// UI_DailyMissionRow: one mission on the daily missions panel — its line ("Complete 3 levels"),
// a progress bar with "2/3", the gold it pays and a claim button.
//
// Show(slot) fills the row from today's mission in that slot (DailyMissionBook); the button reads
// "Claim" and is green while the mission is done and unclaimed, grey otherwise, and "Claimed"
// once claimed. A click claims through the book (gold saved at once) and calls onClaimed, so the
// panel can refresh its summary. Texts are English keys shown in the current language; Show again
// rewrites them. Main thread only.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/ui/widgets/gui_button.h"

#include <functional>
#include <string_view>

namespace game {

class UI_DailyMissionRow : public engine::Component {
  LONGSHOT_COMPONENT(UI_DailyMissionRow)

 public:
  static constexpr std::string_view kClaimText = "Claim";
  static constexpr std::string_view kClaimedText = "Claimed";

  void Fields(engine::FieldVisitor& v) override;

  void Show(int slot);
  int slot() const { return slot_; }
  void ClaimButton_OnClick(engine::SceneObject* sender);

  engine::Ref<engine::Text> missionText;
  engine::Ref<engine::Image> barFill;
  engine::Ref<engine::Text> progressText;
  engine::Ref<engine::Text> rewardText;
  engine::Ref<GUI_Button> claimButton;
  engine::Color claimColor = engine::Color::White();
  engine::Color waitColor = engine::Color::White();
  engine::Color doneBarColor = engine::Color::White();
  engine::Color barColor = engine::Color::White();

  std::function<void()> onClaimed;

 protected:
  void OnCreate() override;

 private:
  int slot_ = -1;
};

}  // namespace game
