// Pictures of the battle screens under a private Xvfb with Mesa's software renderer, on the
// 1080×1920 phone in English and in Chinese, saved in the build folder's artifacts/: the battle
// page, the matching panel while searching and once matched, the battle display during the game
// and the battle result; the page and the matched panel also on a tall phone and in a 16:9 desktop
// window, and the page of a player on the open-ended top rank; the page's strength card with the
// rival's chances and the record of a player with past games. Each is checked at a few pixels where its main control must show.
#include "tests/game/battle/battle_page_fixture.h"

#include "engine/ui/rect_transform.h"
#include "game/autoplay/auto_player.h"
#include "game/core/shooting_player_controller.h"
#include "game/progress/shooting_record.h"
#include "game/ui/battle/ui_battle_odds_ui.h"
#include "game/ui/battle/ui_game_battle_complete_ui.h"
#include "game/ui/battle/ui_game_battle_ui.h"
#include "game/ui/screens/ui_level_complete_ui.h"
#include "tests/engine/gl/render/picture_taker.h"
#include "tests/engine/gl/render/xvfb.h"

#include <glm/common.hpp>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace game {
namespace {

auto* const kXvfb = ::testing::AddGlobalTestEnvironment(new engine::testing_support::XvfbEnvironment);

struct Shape {
  const char* name;
  int width, height;
  engine::SystemLanguage language = engine::SystemLanguage::English;
  int wins = 0;  // battles won before the start
};
void PrintTo(const Shape& s, std::ostream* out) { *out << s.name; }

class BattlePicturesTest : public testing::BattlePageTest, public ::testing::WithParamInterface<Shape> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(pictures_.Open(GetParam().width, GetParam().height));
    MakeWorld();
    world->application().SetScreenSize(GetParam().width, GetParam().height);
    world->application().SetSystemLanguage(GetParam().language);
    store->SetInt("PlayerWinCount", GetParam().wins);
  }

  // Start-up scales a screen wider than 1080 down to 1080: the pictures are drawn at the size the
  // world settles on.
  void Open() {
    ASSERT_TRUE(OpenBattlePage());
    ASSERT_TRUE(pictures_.FrameFor(*world));
  }
  void TearDown() override {
    world.reset();  // the world goes before the GL objects it was drawn with
    pictures_.Close();
  }

  void Take(const std::string& what) {
    pictures_.Take(*world, "battle_" + what + "_" + GetParam().name);
  }
  // The colour at a share of the way across a UI rect (world corners are screen pixels, origin
  // bottom-left).
  glm::vec3 ColourIn(engine::SceneObject& object, glm::vec2 share = {0.5f, 0.5f}) const {
    return pictures_.ColourIn(*object.GetComponent<engine::RectTransform>(), share);
  }
  bool OnScreen(engine::SceneObject& object) const {
    return pictures_.OnScreen(*object.GetComponent<engine::RectTransform>());
  }
  bool Chinese() const { return GetParam().language == engine::SystemLanguage::ChineseSimplified; }

  engine::testing_support::PictureTaker pictures_;
};

// Every control of the page and of its matching panel lies on the screen.
using BattlePagePicturesTest = BattlePicturesTest;

TEST_P(BattlePagePicturesTest, ThePageAndTheMatchingPanelFitTheScreen) {
  Open();
  if (HasFatalFailure()) return;
  Frames(2);
  Take("page");
  EXPECT_TRUE(OnScreen(*page->battleButton->gameObject()));
  EXPECT_TRUE(OnScreen(*page->stageImage->gameObject()));
  const glm::vec3 button = ColourIn(*page->battleButton->gameObject(), {0.1f, 0.5f});
  EXPECT_GT(button.x, button.y + 0.2f) << "the battle button is orange";
  if (page->starCountText->gameObject()->activeSelf()) {
    EXPECT_TRUE(OnScreen(*page->starCountText->gameObject()));
  }
  PressBattle();
  ASSERT_TRUE(StepUntil([&] { return page->status == Status::Matched; }));
  Frames(2);
  Take("matched");
  EXPECT_TRUE(OnScreen(*page->cancelConnectButton->gameObject()));
  EXPECT_TRUE(OnScreen(*page->matchUI->oPlayerIcon->gameObject()));
}

INSTANTIATE_TEST_SUITE_P(Shapes, BattlePagePicturesTest,
                         ::testing::Values(Shape{"tall_phone", 1440, 2960}, Shape{"desktop", 1280, 720},
                                           Shape{"top_rank", 1080, 1920, engine::SystemLanguage::English, 30}),
                         [](const ::testing::TestParamInfo<Shape>& s) { return std::string(s.param.name); });

TEST_P(BattlePicturesTest, TheBattlePageTheMatchingTheBattleAndItsResult) {
  Open();
  if (HasFatalFailure()) return;
  Frames(2);
  Take("page");
  const glm::vec3 button = ColourIn(*page->battleButton->gameObject(), {0.1f, 0.5f});
  EXPECT_GT(button.x, button.y + 0.2f) << "the battle button is orange";
  EXPECT_GT(button.y, button.z + 0.1f) << "the battle button is orange";
  const glm::vec3 star = ColourIn(*page->star->gameObject());
  EXPECT_GT(star.x, star.z + 0.3f) << "the first star is lit (gold)";
  EXPECT_EQ(page->battleButton->gameObject()->GetComponentInChildren<engine::Text>()->text(),
            Chinese() ? "开始对战" : "Start Battle");

  PressBattle();
  Frames(3 + 64 / 4);  // a quarter of a second into the search: the ring has turned
  ASSERT_EQ(page->status, Status::MatchPlayer);
  Take("matching");
  const glm::vec3 cancel = ColourIn(*page->cancelConnectButton->gameObject(), {0.1f, 0.5f});
  EXPECT_GT(cancel.z, 0.4f) << "the cancel button is on top of the page";

  ASSERT_TRUE(StepUntil([&] { return page->status == Status::Matched; }));
  Frames(2);
  Take("matched");
  EXPECT_FALSE(SearchingShown());
  const glm::vec3 portrait = ColourIn(*page->matchUI->oPlayerIcon->gameObject(), {0.2f, 0.5f});
  EXPECT_GT(portrait.x, portrait.z + 0.2f) << "the opponent's red portrait shows";

  ASSERT_TRUE(StepUntil([&] { return world->sceneName() == "Scene01"; }, 64 * 2));
  engine::SceneObject* holder = world->CreateObject("AutoPlayer");
  world->MarkPersistent(holder);
  auto* player = holder->AddComponent<AutoPlayer>();
  player->report = [](const std::string&) {};
  // Four shots in: both players have scored, and a turn has just been announced.
  ASSERT_TRUE(StepUntil([&] { return player->shots().size() >= 4; }, 64 * 120));
  ASSERT_TRUE(StepUntil([&] { return GameController::instance()->playerController->status ==
                                     ShootingPlayerController::PlayerStatus::Wait; }, 64 * 10));
  Frames(12);
  Take("display");
  auto* display = world->FindFirst<UI_Game_BattleUI>();
  ASSERT_TRUE(display);
  const glm::vec3 marker = ColourIn(*display->currentPlayerFlash.get(), {0.01f, 0.5f});
  EXPECT_GT(marker.x, 0.8f) << "the turn marker's frame is yellow";
  EXPECT_LT(marker.z, 0.5f) << "the turn marker's frame is yellow";

  ASSERT_TRUE(StepUntil([&] { return player->finished(); }, 64 * 60 * 40));
  UI_LevelCompleteUI* complete = UI_LevelCompleteUI::instance();
  ASSERT_TRUE(StepUntil([&] { return complete->gameObject()->activeInHierarchy(); }, 64 * 2));
  Frames(40);  // the screen's own entrance settles
  Take("result");
  auto* result = world->FindFirst<UI_Game_BattleCompleteUI>();
  ASSERT_TRUE(result);
  EXPECT_FALSE(result->titleText->text().empty());
  const glm::vec3 menu = ColourIn(*complete->mainButton->gameObject(), {0.1f, 0.5f});
  EXPECT_GT(menu.z, 0.3f) << "the menu button shows under the result";
}

TEST_P(BattlePicturesTest, TheStrengthCardShowsTheRivalsChancesAndThePlayersRecord) {
  store->SetInt(std::string(ShootingRecord::kShotsKey), 120);
  store->SetInt(std::string(ShootingRecord::kInnerShotsKey), 45);
  Open();
  if (HasFatalFailure()) return;
  Frames(2);
  Take("strength");
  auto* card = page->gameObject()->GetComponent<UI_BattleOddsUI>();
  ASSERT_TRUE(card);
  EXPECT_EQ(card->rateText->text(), Chinese() ? "你的 9 环和 10 环：120 枪中占 38%" : "Your 9s and 10s: 38% of 120 shots");
  EXPECT_TRUE(OnScreen(*card->rateText->gameObject()));
  for (const auto& figure : card->percents) EXPECT_TRUE(OnScreen(*figure->gameObject()));
  const glm::vec3 bar = ColourIn(*card->bars[0]->gameObject(), {0.5f, 0.5f});
  EXPECT_GT(bar.x, bar.z + 0.4f) << "the rival's 10 bar is orange";
  // The card sits between the rank card and the rules, overlapping neither.
  const auto cardCorners = card->bars[0]->gameObject()->parent()->GetComponent<engine::RectTransform>()->WorldCorners();
  const auto stageCorners = page->stageImage->gameObject()->parent()->GetComponent<engine::RectTransform>()->WorldCorners();
  const auto buttonCorners = page->battleButton->gameObject()->GetComponent<engine::RectTransform>()->WorldCorners();
  EXPECT_LE(cardCorners[1].y, stageCorners[0].y) << "below the rank card";
  EXPECT_GE(cardCorners[0].y, buttonCorners[1].y) << "above the battle button";
}

INSTANTIATE_TEST_SUITE_P(Languages, BattlePicturesTest,
                         ::testing::Values(Shape{"en", 1080, 1920},
                                           Shape{"zh", 1080, 1920, engine::SystemLanguage::ChineseSimplified}),
                         [](const ::testing::TestParamInfo<Shape>& s) { return std::string(s.param.name); });

}  // namespace
}  // namespace game
