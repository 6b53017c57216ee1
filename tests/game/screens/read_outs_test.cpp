/*
 * Checks the small labels that copy a number from the game or the player's profile into a text.
 * Each test creates bare objects with the label component, sets its fields, runs a frame and
 * compares the text. Game labels need a started game, since their values come from the
 * controller's gaming data, while the video labels need only the profile.
 */
#include "engine/ui/text.h"
#include "game/foundation/local_save.h"
#include "game/progress/player_data_manager.h"
#include "game/ui/screens/ui_show_game_info.h"
#include "game/ui/screens/ui_show_video_bouns_info.h"
#include "screens_fixture.h"

namespace game::testing {
namespace {

using InfoType = UI_ShowGameInfo::InfoType;

class ReadOutTest : public ScreensTest {
 protected:
  // The fields are filled in before the caller's first Step, so the label has its type, text and
  // once flag when it first runs.
  UI_ShowGameInfo* Label(InfoType type, bool once = false) {
    auto* object = world.CreateObject("Info");
    auto* label = object->AddComponent<engine::Text>();
    auto* info = object->AddComponent<UI_ShowGameInfo>();
    info->infoType = type;
    info->text = label;
    info->once = once;
    return info;
  }
  static const std::string& TextOf(const UI_ShowGameInfo* info) { return info->text->text(); }
};

TEST_F(ReadOutTest, EachLabelShowsItsGameValue) {
  GameLevel& level = AddLevel({.mode = ShootingGameMode::TimeGame, .bullets = 7});
  level.m_timeLimit = 60;
  LocalSave::SetInt(level.BestScoreKey(), 42);  // loaded when the game is built
  StartGame(level);
  GamingData& data = controller->gamingData();
  // Three of the 7 bullets fired leave 4. RoundLeft likewise counts down: with roundCount at 1 it
  // shows 2.
  data.fireCount = 3;
  data.gameScore = 25;
  data.roundCount = 1;
  data.bounsGold = 600;
  const struct {
    InfoType type;
    const char* text;
  } cases[] = {
      {InfoType::Bullet, "4"},     {InfoType::Score, "25"},       {InfoType::BestScore, "42"},
      {InfoType::RoundLeft, "2"},  {InfoType::BounsGold, "600"},
  };
  for (const auto& c : cases) {
    UI_ShowGameInfo* info = Label(c.type);
    Step();
    EXPECT_EQ(TextOf(info), c.text) << engine::EnumToName(c.type);
  }

  UI_ShowGameInfo* whole = Label(InfoType::TimeLeft);
  UI_ShowGameInfo* precise = Label(InfoType::TimeFloatLeft);
  Step();
  // 60 - 12.3 leaves 47.7 seconds. The whole-second label shows 48, where cutting off the fraction
  // would give 47.
  data.gameTimeFloat = 12.3f;  // the controller's own clock is overwritten on the next frame,
  whole->ShowInfo();             // so read the labels at once
  precise->ShowInfo();
  EXPECT_EQ(TextOf(whole), "48");
  EXPECT_EQ(TextOf(precise), "47.70") << "always two decimals";
}

TEST_F(ReadOutTest, AOnceLabelKeepsItsFirstValue) {
  StartGame(AddLevel());
  UI_ShowGameInfo* once = Label(InfoType::Score, true);
  UI_ShowGameInfo* live = Label(InfoType::Score);
  // Both labels take the score of 0 on this frame; the change to 9 comes after it, so only the
  // live one may follow.
  Step();
  controller->gamingData().gameScore = 9;
  Step();
  EXPECT_EQ(TextOf(once), "0");
  EXPECT_EQ(TextOf(live), "9");
}

TEST_F(ReadOutTest, VideoRewardsLeftTodayAndWhatOneGives) {
  PlayerDataManager* profile = PlayerDataManager::inter();
  ASSERT_NE(profile, nullptr);
  // These fields count the videos already used today. The expected texts put the limit at 10 each:
  // 3 used leave 7, 10 used leave 0, and the untouched kinds still show 10.
  profile->playerNewDayData().videoGetGold = 3;
  profile->playerNewDayData().videoGetEnergy = 10;
  using Type = UI_ShowVideoBounsInfo::ShowType;
  const struct {
    Type type;
    const char* left;
    const char* gives;
  } cases[] = {{Type::Gold, "7", "X100"}, {Type::Diamond, "10", "X1"}, {Type::Moves, "10", "X1"},
               {Type::Energy, "0", "X1"}};
  for (const auto& c : cases) {
    auto* object = world.CreateObject("Video");
    auto* info = object->AddComponent<UI_ShowVideoBounsInfo>();
    info->showType = c.type;
    info->countText = world.CreateObject("Count", object)->AddComponent<engine::Text>();
    info->getCountText = world.CreateObject("Gives", object)->AddComponent<engine::Text>();
    Step();
    EXPECT_EQ(info->countText->text(), c.left) << engine::EnumToName(c.type);
    EXPECT_EQ(info->getCountText->text(), c.gives) << engine::EnumToName(c.type);
  }

  // Here countText stays unset, and showType keeps its default, for which the reward reads X1.
  auto* object = world.CreateObject("NoCount");
  auto* info = object->AddComponent<UI_ShowVideoBounsInfo>();
  info->getCountText = object->AddComponent<engine::Text>();
  Step();
  EXPECT_EQ(info->getCountText->text(), "X1") << "a missing count label is skipped";
}

}  // namespace
}  // namespace game::testing
