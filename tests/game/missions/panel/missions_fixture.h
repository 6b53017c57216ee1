// The menu scene with the daily missions panel, started from the start scene over an in-memory
// store the test may fill first. The mission day is forgotten around each test, as a restart of
// the game would; taps go through the input queue and the event system.
#pragma once

#include "engine/ui/rect_transform.h"
#include "game/missions/daily_mission_book.h"
#include "game/progress/player_data_manager.h"
#include "game/ui/missions/ui_daily_missions_ui.h"
#include "tests/game/menu/menu_fixture.h"

#include <glm/vec2.hpp>

#include <string>

namespace game::testing {

class MissionsPanelTest : public MenuTest {
 protected:
  MissionsPanelTest() { DailyMissionBook::ForgetDecidedDay(); }
  ~MissionsPanelTest() override { DailyMissionBook::ForgetDecidedDay(); }

  // Start scene, then the menu; the panel as the level list holds it (null when switched off).
  UI_DailyMissionsUI* OpenMenu() {
    EXPECT_TRUE(StartGame());
    Frames(2);
    return world->FindFirst<UI_DailyMissionsUI>(true);
  }
  void Tap(engine::SceneObject& control) {
    auto* rect = control.GetComponent<engine::RectTransform>();
    ASSERT_TRUE(rect);
    const auto corners = rect->WorldCorners();
    const glm::vec2 centre((corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f);
    world->input().QueuePointerDown(centre);
    Frames(1);
    world->input().QueuePointerUp(centre);
    Frames(1);
  }
  static std::string TextOf(const engine::Ref<engine::Text>& text) { return text ? text->text() : std::string(); }
  static std::string Caption(const engine::Ref<GUI_Button>& button) {
    return button && button->buttonText ? button->buttonText->text() : std::string();
  }
  // Stores today's counters so that every mission of the day is done (the profile reads them at
  // start-up).
  void StoreAllDone() {
    for (const char* key : {"Player_CompletedLevelCount", "Player_CompletedNewLevelCount", "Player_GetStarCount",
                            PlayerDataManager::kInnerRingShotCountKey, PlayerDataManager::kBattleWonCountKey})
      store->SetInt(key, 50);
  }
};

}  // namespace game::testing
