// UI_ButtonTabGroup: the main menu's tab bar — lays the tabs out, highlights the current one,
// shows its page and hides the others.
//
// Layout (ResetButtons; at start, on each page switch and whenever the bar's children change),
// with n tabs and u = bar width ÷ (n + 1): the current tab is 2u × (buttonHigh + 20), raised
// by 10; the others are u × buttonHigh; together they fill the bar. Positions are the tabs'
// anchored positions, relative to the bar's centre, in canvas units; a change of the bar's
// measured width (the first canvas pass, a resized window) re-lays them after the frame's updates. pages holds the page
// object for each UIType (index = UIType value); a missing one is skipped. A page object may be
// a TemplateSlot authored inactive: showing it the first time builds the page into it. The shown page is
// the only state and is not saved. Main thread only.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"
#include "game/ui/menu/ui_button_tab.h"

#include <vector>

namespace game {

class UI_ButtonTabGroup : public engine::Component {
  LONGSHOT_COMPONENT(UI_ButtonTabGroup)

 public:
  void Fields(engine::FieldVisitor& v) override;

  void ShowUI(UIType type);
  void button_Onlick(engine::SceneObject* sender);
  void ResetButtons();
  UIType currentButtonID() const { return m_currentButtonID; }

  float buttonHigh = 100;
  std::vector<engine::Ref<UI_ButtonTab>> buttons;
  std::vector<engine::Ref<engine::SceneObject>> pages;
  UIType m_currentButtonID = UIType::GameLevel;
  float groupWidth = 1080;

 protected:
  void Start() override;
  void OnChildrenChanged() override;
  void LateUpdate() override;

 private:
  void SetPageShown(UIType type, bool shown);
  float MeasuredWidth() const;
  bool started_ = false;
};

}  // namespace game
