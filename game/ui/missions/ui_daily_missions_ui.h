// UI_DailyMissionsUI: the daily missions on the level list — a button beside the page title
// (how many missions are done, a mark when a reward waits) that opens a panel of the three
// missions over the level icons; the button again or the panel's close button closes it.
//
// Lifecycle:
//   OnCreate   settles today's mission day (also when switched off, so that a new day's launch
//              always moves it on); hides the whole thing when the missions are switched off;
//              otherwise wires the buttons and subscribes to LangChange.
//   OnEnable   (the level list shown) refreshes the button: a few store reads, nothing more. The
//              panel is its own template, built the first time it opens (a TemplateSlot): its
//              close button and rows (named by its UI_DailyMissionsPanel) are wired then and
//              filled at each opening, so a menu start pays nothing for them.
// Toggle opens or closes the panel. A claim in a row
// refreshes the button. A change of language rewrites the shown texts. Main thread only.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/text.h"
#include "game/foundation/send.h"
#include "game/ui/missions/ui_daily_mission_row.h"
#include "game/ui/widgets/gui_button.h"

#include <vector>

namespace game {

class UI_DailyMissionsUI : public engine::Component {
  LONGSHOT_COMPONENT(UI_DailyMissionsUI)

 public:
  void Fields(engine::FieldVisitor& v) override;

  void Toggle();
  void Open();
  void Close();
  bool isOpen() const;
  // The button's summary and mark, from today's missions.
  void ShowSummary();
  void ShowRows();
  void MissionsButton_OnClick(engine::SceneObject* sender);
  void CloseButton_OnClick(engine::SceneObject* sender);

  engine::Ref<GUI_Button> missionsButton;
  engine::Ref<GUI_Button> closeButton;
  engine::Ref<engine::Text> summaryText;
  engine::Ref<engine::SceneObject> readyMark;
  engine::Ref<engine::SceneObject> panel;
  std::vector<engine::Ref<UI_DailyMissionRow>> rows;

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  void OnLangChange(const SendObjects& objs);
  // Takes the panel's close button and rows once it is built, and wires them (once).
  void WirePanel();

  bool subscribed_ = false;
  bool panelWired_ = false;
};

}  // namespace game
