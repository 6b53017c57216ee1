// Pictures of the daily missions on the menu's level list under a private Xvfb with Mesa's
// software renderer, saved in the build folder's artifacts/: the missions button with the panel
// closed and open, on the 1080×1920 reference, a tall phone (1440×2960) and a 16:9 desktop
// window, in English and in Chinese. The day is fixed and its three missions are in the three states a
// player meets: claimed, ready to claim, under way. Each picture is checked for fit: the button
// sits in the title row, clear of the title and above the level icons; the open panel lies on
// screen between the title and the level panel and covers every icon; no label runs out of its
// rect; the ready claim button is green.
#include "tests/game/menu/menu_fixture.h"

#include "engine/core/application.h"
#include "engine/core/game_clock.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/missions/daily_mission_book.h"
#include "game/progress/player_data_manager.h"
#include "game/progress/time_manager.h"
#include "game/ui/menu/ui_game_level_list_ui.h"
#include "game/ui/missions/ui_daily_missions_ui.h"
#include "tests/engine/gl/render/picture_taker.h"
#include "tests/game/menu/screen_shape.h"
#include "tests/engine/gl/render/xvfb.h"

#include <glm/common.hpp>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace game {
namespace {

auto* const kXvfb = ::testing::AddGlobalTestEnvironment(new engine::testing_support::XvfbEnvironment);

using Shape = testing::ScreenShape;

const char* CounterKey(MissionKind kind) {
  switch (kind) {
    case MissionKind::CompleteLevels: return "Player_CompletedLevelCount";
    case MissionKind::CompleteNewLevels: return "Player_CompletedNewLevelCount";
    case MissionKind::EarnStars: return "Player_GetStarCount";
    case MissionKind::InnerRingShots: return PlayerDataManager::kInnerRingShotCountKey;
    case MissionKind::WinBattles: return PlayerDataManager::kBattleWonCountKey;
  }
  return "";
}

struct Box {
  float left, bottom, right, top;  // screen pixels, origin bottom-left
};

Box BoxOf(engine::SceneObject& object) {
  const auto c = object.GetComponent<engine::RectTransform>()->WorldCorners();
  return {c[0].x, c[0].y, c[2].x, c[2].y};
}

class MissionsPicturesTest : public testing::MenuTest, public ::testing::WithParamInterface<Shape> {
 protected:
  void SetUp() override {
    const Shape shape = GetParam();
    ASSERT_TRUE(pictures_.Open(shape.width, shape.height));
    TimeManager::SetDateTimeSource(&date_);
    DailyMissionBook::ForgetDecidedDay();
    MakeWorld();
    testing::ApplyScreen(*world, shape);
  }
  void TearDown() override {
    world.reset();
    pictures_.Close();
    TimeManager::SetDateTimeSource(nullptr);
    DailyMissionBook::ForgetDecidedDay();
  }

  // The day's first mission claimed, the second done, the third a little under way.
  void StoreADaysPlay() {
    const std::int64_t day = DailyMissionBook::DayNumber(date_.Now());
    const DailyMissionSet set = DrawDailyMissions(day);
    store->SetInt(DailyMissionBook::kDayKey, static_cast<int>(day));
    store->SetInt(CounterKey(set[0].kind), set[0].target);
    store->SetInt(std::string(DailyMissionBook::kClaimedKeyPrefix) + "0", static_cast<int>(day));
    store->SetInt(CounterKey(set[1].kind), set[1].target + 1);
    store->SetInt(CounterKey(set[2].kind), set[2].target / 2);
    store->SetInt("PlayerGold", 1350);
  }

  void Boot() {
    ASSERT_TRUE(StartGame());
    ASSERT_TRUE(pictures_.FrameFor(*world));
  }

  void Take(const std::string& name) {
    pictures_.Take(*world, name);
  }
  glm::vec3 ColourAt(glm::vec2 point) const { return pictures_.ColourAt(point); }
  bool OnScreen(const Box& b) const {
    return b.left >= -1 && b.bottom >= -1 && b.right <= static_cast<float>(pictures_.width()) + 1 &&
           b.top <= static_cast<float>(pictures_.height()) + 1;
  }
  // Every shown label of the object lays out inside its own rect.
  void ExpectLabelsFit(engine::SceneObject& root) {
    for (engine::Text* text : root.GetComponentsInChildren<engine::Text>()) {
      const auto* rect = text->gameObject()->GetComponent<engine::RectTransform>();
      const auto& layout = text->layout();
      EXPECT_FALSE(layout.truncated) << text->text();
      EXPECT_LE(layout.extent.x, rect->rect().width + 1) << text->text();
      EXPECT_LE(layout.extent.y, rect->rect().height + 1) << text->text();
    }
  }

  engine::ManualDateTime date_{std::chrono::sys_days{std::chrono::year{2026} / 12 / 24} + std::chrono::hours(18)};
  engine::testing_support::PictureTaker pictures_;
};

TEST_P(MissionsPicturesTest, TheMissionsFitTheLevelListClosedAndOpen) {
  const Shape shape = GetParam();
  StoreADaysPlay();
  Boot();
  if (HasFatalFailure()) return;
  Frames(3);
  UI_GameLevelListUI* list = UI_GameLevelListUI::instance();
  auto* missions = world->FindFirst<UI_DailyMissionsUI>();
  ASSERT_TRUE(list && missions);
  engine::SceneObject* groups = world->FindObject("MenuCanvas/Pages/LevelListPage/Groups");
  engine::SceneObject* info = world->FindObject("MenuCanvas/Pages/LevelListPage/InfoPanel");
  ASSERT_TRUE(groups && info);

  Take(std::string("missions_closed_") + shape.name);
  const Box button = BoxOf(*missions->missionsButton->gameObject());
  engine::SceneObject* title = world->FindObject("MenuCanvas/Pages/LevelListPage/Title");
  ASSERT_TRUE(title);
  const Box titleBox = BoxOf(*title);
  const engine::Text& caption = *title->GetComponent<engine::Text>();
  const float titleRight = (titleBox.left + titleBox.right) * 0.5f + caption.layout().extent.x * 0.5f *
                                                                      (titleBox.right - titleBox.left) /
                                                                      title->GetComponent<engine::RectTransform>()->rect().width;
  EXPECT_TRUE(OnScreen(button));
  EXPECT_GT(button.left, titleRight) << "the button clears the title's letters";
  EXPECT_GE(button.bottom, BoxOf(*groups).top) << "the button sits above the level icons";
  EXPECT_TRUE(missions->readyMark->activeSelf());
  ExpectLabelsFit(*missions->missionsButton->gameObject());

  missions->Open();
  Frames(2);
  Take(std::string("missions_open_") + shape.name);
  const Box panel = BoxOf(*missions->panel);
  EXPECT_TRUE(OnScreen(panel));
  EXPECT_GE(panel.bottom, BoxOf(*info).top - 1) << "the panel leaves the level panel free";
  EXPECT_LE(panel.top, titleBox.bottom + 1) << "and the title";
  const Box shown = BoxOf(*groups);  // the group strip's mask: icons outside it are not drawn
  for (const auto& page : list->pages())
    for (std::size_t i = 0; page && page->activeInHierarchy() && i < page->childCount(); ++i) {
      const Box icon = BoxOf(*page->child(i));
      const float x = (icon.left + icon.right) * 0.5f;
      if (x < shown.left || x > shown.right) continue;  // another group's page
      EXPECT_TRUE(icon.left >= panel.left && icon.right <= panel.right && icon.bottom >= panel.bottom &&
                  icon.top <= panel.top)
          << "icon " << i << " (" << icon.left << ", " << icon.bottom << ")-(" << icon.right << ", " << icon.top
          << ") lies under the panel (" << panel.left << ", " << panel.bottom << ")-(" << panel.right << ", "
          << panel.top << ")";
    }
  for (const auto& row : missions->rows) {
    const Box r = BoxOf(*row->gameObject());
    EXPECT_TRUE(r.left >= panel.left && r.right <= panel.right && r.bottom >= panel.bottom && r.top <= panel.top)
        << row->gameObject()->name() << " lies inside the panel";
  }
  ExpectLabelsFit(*missions->panel);
  const bool chinese = shape.language == engine::SystemLanguage::ChineseSimplified;
  EXPECT_EQ(missions->rows[0]->claimButton->buttonText->text(), chinese ? "已领取" : "Claimed");
  EXPECT_EQ(missions->rows[1]->claimButton->buttonText->text(), chinese ? "领取" : "Claim");
  const Box ready = BoxOf(*missions->rows[1]->claimButton->gameObject());
  const glm::vec3 green = ColourAt({ready.left + (ready.right - ready.left) * 0.1f, (ready.bottom + ready.top) * 0.5f});
  EXPECT_GT(green.y, green.x + 0.2f) << "the ready claim button is green";
}

INSTANTIATE_TEST_SUITE_P(Shapes, MissionsPicturesTest,
                         ::testing::Values(Shape{"phone", 1080, 1920}, Shape{"tall_phone", 1440, 2960},
                                           Shape{"desktop", 1280, 720},
                                           Shape{"phone_zh", 1080, 1920, engine::SystemLanguage::ChineseSimplified},
                                           Shape{"tall_phone_zh", 1440, 2960, engine::SystemLanguage::ChineseSimplified},
                                           Shape{"desktop_zh", 1280, 720, engine::SystemLanguage::ChineseSimplified}),
                         [](const ::testing::TestParamInfo<Shape>& shape) { return std::string(shape.param.name); });

}  // namespace
}  // namespace game
