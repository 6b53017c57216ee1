// The battle page's stage display: the badge of the stage the profile's wins stand on, a star
// marker per win the stage needs, lit for the wins made inside it and the battle to come, and
// "X" + that count for the open-ended last stage. Each case copies the real page template over
// a ladder of its own, built from the shipped stages (each has its own badge).
#include "engine/scene/resources.h"
#include "engine/scene/scene_loader.h"
#include "game/foundation/ref_language.h"
#include "game/progress/player_data_manager.h"
#include "game/ui/battle/ui_battle_ui.h"
#include "tests/game/menu/menu_fixture.h"

#include <ostream>
#include <string>
#include <vector>

namespace game::testing {
namespace {

struct StageCase {
  const char* name;
  std::vector<std::vector<int>> groups;  // wins per stage, group by group
  int wins;
  int stage;            // index of the shown stage, counted across the groups
  int markers;          // markers on show
  int lit;
  const char* count;    // the open-ended stage's text, else empty
};

void PrintTo(const StageCase& c, std::ostream* out) { *out << c.name; }

class StageDisplayTest : public MenuTest, public ::testing::WithParamInterface<StageCase> {
 protected:
  static constexpr const char* kPage = "UI/Menu/BattlePage";

  // The page template's ladder rebuilt as `groups`, stage k wearing the shipped badge k + 1.
  static std::vector<std::shared_ptr<engine::Sprite>> UseLadder(const std::vector<std::vector<int>>& groups) {
    auto* ladder = engine::TemplateLibrary::Get(kPage)->GetComponent<BattleStageManager>();
    std::vector<std::shared_ptr<engine::Sprite>> badges;
    ladder->m_battleStages.clear();
    for (const auto& wins : groups) {
      BattleStage& group = ladder->m_battleStages.emplace_back();
      for (int need : wins) {
        BattleStage::Stage& stage = group.m_stages.emplace_back();
        stage.m_starCount = need;
        stage.m_icon = engine::Resources::Load<engine::Sprite>("Textures/UI/Battle/stage_" + std::to_string(badges.size() + 1));
        badges.push_back(stage.m_icon);
      }
    }
    return badges;
  }

  UI_BattleUI* OpenPage(int wins) {
    MakeWorld();
    store->SetInt("PlayerWinCount", wins);
    PlayerDataManager::inter()->Load();
    engine::SceneObject* copy = world->Instantiate(*engine::TemplateLibrary::Get(kPage));
    return copy ? copy->GetComponent<UI_BattleUI>() : nullptr;
  }
};

TEST_P(StageDisplayTest, ShowsTheBadgeAndTheStarsOfTheStageTheWinsStandOn) {
  const StageCase c = GetParam();
  ASSERT_TRUE(engine::TemplateLibrary::Get(kPage));
  const auto badges = UseLadder(c.groups);
  UI_BattleUI* page = OpenPage(c.wins);
  ASSERT_TRUE(page);
  ASSERT_TRUE(page->stageImage->sprite());
  EXPECT_EQ(page->stageImage->sprite(), badges[static_cast<std::size_t>(c.stage)]);
  int shown = 0, lit = 0;
  for (const auto& marker : page->stars) {
    if (!marker || !marker->gameObject()->activeInHierarchy()) continue;
    ++shown;
    if (!marker->isGray) ++lit;
  }
  EXPECT_EQ(shown, c.markers);
  EXPECT_EQ(lit, c.lit);
  EXPECT_EQ(page->starCountText->gameObject()->activeSelf(), std::string(c.count) != "");
  if (std::string(c.count) != "") {
    EXPECT_EQ(page->starCountText->text(), c.count);
  }
  // Every marker but the first is a copy under the star row.
  for (std::size_t i = 1; i < page->stars.size(); ++i)
    EXPECT_EQ(page->stars[i]->gameObject()->parent(), page->starRoot.get());
}

INSTANTIATE_TEST_SUITE_P(
    Ladders, StageDisplayTest,
    ::testing::Values(StageCase{"first_stage_no_wins", {{3, 3, 5}}, 0, 0, 3, 1, ""},
                      StageCase{"first_stage_two_wins", {{3, 3, 5}}, 2, 0, 3, 3, ""},
                      StageCase{"second_stage_entered", {{3, 3, 5}}, 3, 1, 3, 1, ""},
                      StageCase{"third_stage_entered", {{3, 3, 5}}, 6, 2, 5, 1, ""},
                      StageCase{"beyond_the_ladder", {{3, 3, 5}}, 20, 2, 5, 5, ""},
                      StageCase{"empty_middle_stage_passed_over", {{3, 0, 5}}, 3, 2, 5, 1, ""},
                      StageCase{"one_win_of_three", {{3}, {3}}, 4, 1, 3, 2, ""},
                      StageCase{"open_ended_last_stage", {{2}, {0}}, 6, 1, 1, 1, "X5"},
                      StageCase{"across_groups", {{1, 2}, {4}}, 3, 2, 4, 1, ""}),
    [](const ::testing::TestParamInfo<StageCase>& c) { return std::string(c.param.name); });

TEST_F(StageDisplayTest, TheShippedLadderHasFiveStagesOrMoreEachWithItsOwnBadgeAndAName) {
  auto* ladder = engine::TemplateLibrary::Get(kPage)->GetComponent<BattleStageManager>();
  ASSERT_TRUE(ladder);
  std::vector<const engine::Sprite*> badges;
  for (const BattleStage& group : ladder->m_battleStages) {
    const auto english = group.m_name.GetLanguage(engine::SystemLanguage::English);
    const auto chinese = group.m_name.GetLanguage(engine::SystemLanguage::ChineseSimplified);
    ASSERT_TRUE(english && chinese);
    EXPECT_FALSE(english->languageText.empty());
    EXPECT_NE(english->languageText, chinese->languageText);
    for (int i = 0; i < group.stageCount(); ++i) {
      ASSERT_TRUE(group.GetStage(i)->icon()) << english->languageText;
      for (const engine::Sprite* other : badges) EXPECT_NE(other, group.GetStage(i)->icon().get());
      badges.push_back(group.GetStage(i)->icon().get());
    }
  }
  EXPECT_GE(badges.size(), 5u);
  const BattleStage& last = ladder->m_battleStages.back();
  EXPECT_EQ(last.GetStage(last.stageCount() - 1)->starCount(), 0) << "the top rank is open-ended";
}

TEST_F(StageDisplayTest, StageNamesCarryANumeralOnlyInGroupsOfSeveralStages) {
  BattleStage single, pair;
  single.m_name.languages = {{engine::SystemLanguage::English, "Sniper", 60}};
  single.m_stages.resize(1);
  pair.m_name.languages = {{engine::SystemLanguage::English, "Marksman", 60},
                           {engine::SystemLanguage::ChineseSimplified, "射手", 60}};
  pair.m_stages.resize(2);
  EXPECT_EQ(UI_BattleUI::StageName(single, 0), "Sniper");
  EXPECT_EQ(UI_BattleUI::StageName(pair, 0), "Marksman I");
  EXPECT_EQ(UI_BattleUI::StageName(pair, 1), "Marksman II");
  RefLanguage::curLang = engine::SystemLanguage::ChineseSimplified;
  EXPECT_EQ(UI_BattleUI::StageName(pair, 1), "射手 II");
  EXPECT_EQ(UI_BattleUI::StageName(single, 0), "Sniper") << "a name without Chinese falls back to its first";
  RefLanguage::curLang = engine::SystemLanguage::English;
}

}  // namespace
}  // namespace game::testing
