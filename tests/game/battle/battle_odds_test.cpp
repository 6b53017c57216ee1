// The battle page's strength card and the rules behind it: the opponent's ring bands and their
// whole percentages, the player's lifetime 9s-and-10s record (kept in the store across worlds,
// shown in both languages) and the battle loadout capped to the items the player owns.
#include "battle_page_fixture.h"

#include "engine/ui/rect_transform.h"
#include "game/core/shooting_gun.h"
#include "game/foundation/ref_language.h"
#include "game/progress/shooting_record.h"
#include "game/targets/shooting_bullet.h"
#include "game/targets/shooting_red_dot.h"
#include "game/ui/battle/battle_odds.h"
#include "game/ui/battle/fair_loadout.h"
#include "game/ui/battle/ui_battle_odds_ui.h"

#include <algorithm>
#include <array>
#include <numeric>
#include <vector>

namespace game::testing {
namespace {

using battle_odds::BandChances;
using fire_solution::RingChance;

// Each case goes through both steps: Bands adds ring chances into five bands (10, 9, 8, 7 and
// lower, miss), then WholePercents turns those into integers. In the first case 42.2, 32.5 and
// 25.3 round down to 42, 32 and 25, one short of 100; the missing point belongs to the 9, which
// has the largest remainder.
TEST(BattleOddsTest, RingsFallIntoTheirBandsAndTheFiguresAddUpToAHundred) {
  struct Case {
    std::vector<RingChance> chances;
    BandChances bands;
    std::array<int, battle_odds::kBandCount> percents;
  };
  const std::vector<Case> cases = {
      {{{10, 0.422f}, {9, 0.325f}, {8, 0.253f}, {7, 0}, {1, 0}}, {0.422f, 0.325f, 0.253f, 0, 0}, {42, 33, 25, 0, 0}},
      // 12 counts with 10; everything from 7 down is one band.
      {{{12, 0.5f}, {10, 0.1f}, {7, 0.2f}, {3, 0.2f}}, {0.6f, 0, 0, 0.4f, 0}, {60, 0, 0, 40, 0}},
      // Thirds: plain rounding would read 99 %.
      {{{10, 1 / 3.0f}, {9, 1 / 3.0f}, {8, 1 / 3.0f}}, {1 / 3.0f, 1 / 3.0f, 1 / 3.0f, 0, 0}, {34, 33, 33, 0, 0}},
      // Nothing to hit: a certain miss.
      {{}, {0, 0, 0, 0, 1}, {0, 0, 0, 0, 100}},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const BandChances bands = battle_odds::Bands(cases[i].chances);
    for (std::size_t b = 0; b < bands.size(); ++b) EXPECT_NEAR(bands[b], cases[i].bands[b], 1e-5f) << i << " band " << b;
    // Fed with the bands just computed, not the table's, so the percentages are checked on real
    // float sums such as 0.5 + 0.1.
    EXPECT_EQ(battle_odds::WholePercents(bands), cases[i].percents) << i;
  }
  // All-zero bands stay at zero, unlike an empty chance list, which Bands turns into a miss of 1
  // and so 100 %.
  EXPECT_EQ(battle_odds::WholePercents(BandChances{}), (std::array<int, 5>{})) << "no chances, no figures";
}

class BattleOddsPageTest : public BattlePageTest {
 protected:
  // The card is a component on the page's own object, so page must be set by OpenBattlePage first.
  UI_BattleOddsUI* Card() const { return page->gameObject()->GetComponent<UI_BattleOddsUI>(); }
  std::string RateLine() const { return Card()->rateText->text(); }
};

TEST_F(BattleOddsPageTest, TheCardShowsTheOpponentsChancesForTheBattleLevel) {
  ASSERT_TRUE(OpenBattlePage());
  UI_BattleOddsUI* card = Card();
  ASSERT_TRUE(card);
  ASSERT_EQ(card->percents.size(), 5u);
  ASSERT_EQ(card->bars.size(), 5u);
  // Expected figures are worked out from the level the page itself holds, so the test follows that
  // level's settings instead of fixed numbers.
  const auto bands = battle_odds::Bands(battle_odds::OpponentChances(*page->gameLevel));
  const auto shown = battle_odds::WholePercents(bands);
  EXPECT_EQ(std::accumulate(shown.begin(), shown.end(), 0), 100);
  EXPECT_GT(shown[battle_odds::kTen], shown[battle_odds::kEight]) << "the battle level's opponent favours the 10";
  EXPECT_EQ(shown[battle_odds::kMiss], 0) << "the opponent's shots always land on a ring";
  const float likeliest = *std::max_element(bands.begin(), bands.end());
  for (std::size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(card->percents[i]->text(), std::to_string(shown[i]) + "%") << "band " << i;
    const float height = card->bars[i]->gameObject()->GetComponent<engine::RectTransform>()->sizeDelta().y;
    // Bars are scaled to the likeliest band, not to 100 %: with a likeliest chance of 0.4, a band
    // of 0.1 gets a quarter of barHeight. The floor of 4 keeps a sliver visible for a band at
    // zero, as the miss is here.
    EXPECT_NEAR(height, std::max(4.0f, card->barHeight * bands[i] / likeliest), 1e-3f) << "band " << i;
  }
  EXPECT_NEAR(card->bars[battle_odds::kTen]->gameObject()->GetComponent<engine::RectTransform>()->sizeDelta().y,
              card->barHeight, 1e-3f) << "the likeliest band fills its column";
}

TEST_F(BattleOddsPageTest, TheRecordKeptInTheStoreShowsInANewWorldInEitherLanguage) {
  ASSERT_TRUE(OpenBattlePage());
  EXPECT_EQ(RateLine(), "Your 9s and 10s: no shots yet");
  // The condition holds for i = 0, 4, ... 36, which books 10 inner shots among 40, hence 25 %.
  for (int i = 0; i < 40; ++i) ShootingRecord::Book(i % 4 == 0);
  // The old world is gone before the next is made, so the figures below can only have come through
  // the store.
  world.reset();

  MakeWorld();  // the same store
  ASSERT_TRUE(OpenBattlePage());
  EXPECT_EQ(store->GetInt(std::string(ShootingRecord::kShotsKey), 0), 40);
  EXPECT_EQ(store->GetInt(std::string(ShootingRecord::kInnerShotsKey), 0), 10);
  EXPECT_EQ(RateLine(), "Your 9s and 10s: 25% of 40 shots");
  RefLanguage::SetCurLang(engine::SystemLanguage::ChineseSimplified);
  EXPECT_EQ(RateLine(), "你的 9 环和 10 环：40 枪中占 25%");
  // The language is static state that outlives this world, so it is put back to English.
  RefLanguage::SetCurLang(engine::SystemLanguage::English);
}

TEST_F(BattleOddsPageTest, AStoreWithMoreInnerShotsThanShotsNeverReadsAboveAHundred) {
  // Written before the page opens, so the card meets the inconsistent pair on its first reading.
  store->SetInt(std::string(ShootingRecord::kShotsKey), 3);
  store->SetInt(std::string(ShootingRecord::kInnerShotsKey), 9);
  ASSERT_TRUE(OpenBattlePage());
  EXPECT_EQ(RateLine(), "Your 9s and 10s: 100% of 3 shots");
  // Booking an outer shot adds one to the 3 shots and none to the inner ones. The inner count must
  // come back as 3, not 9, so the excess is cut to the shot total before the new shot is added.
  ShootingRecord::Book(false);
  EXPECT_EQ(ShootingRecord::Load().innerShots, 3);
  EXPECT_EQ(ShootingRecord::Load().shots, 4);
}

// Gives null both when the path has no template and when its root lacks the component; the caller
// asserts on the result before using it.
template <class Item>
Item* ItemTemplate(const char* path) {
  engine::SceneObject* root = engine::TemplateLibrary::Get(path);
  return root ? root->GetComponent<Item>() : nullptr;
}

TEST_F(BattleOddsPageTest, TheBattleIsFoughtOnlyWithItemsThePlayerOwns) {
  ASSERT_TRUE(OpenBattlePage());
  auto* lockedGun = ItemTemplate<ShootingGun>("Guns/Rifle02");
  auto* boughtBullet = ItemTemplate<ShootingBullet>("Bullets/Bullet02");
  auto* starterSight = ItemTemplate<ShootingRedDot>("RedDots/Scope01");
  ASSERT_TRUE(lockedGun && boughtBullet && starterSight);
  // Preconditions: neither template is marked unlocked, so the difference between gun and bullet
  // below comes only from the store entry written next.
  ASSERT_FALSE(lockedGun->unlock);
  ASSERT_FALSE(boughtBullet->unlock);
  store->SetInt(boughtBullet->StoreKey(), 1);  // bought, though no arsenal has loaded the flag
  GameController::SettleLoadout();  // the menu's stored choices first, as any equipping does
  // The choices are set directly, which lets a gun that is not owned reach the battle button.
  GameController::gunPrefab = lockedGun;
  GameController::bulletPrefab = boughtBullet;
  GameController::redDotPrefab = starterSight;

  PressBattle();
  // Null stands for the starter gun. The owned bullet and sight keep their exact templates, so
  // only the item not owned is replaced.
  EXPECT_EQ(GameController::gunPrefab.get(), nullptr) << "a gun not owned gives way to the starter gun";
  EXPECT_EQ(GameController::bulletPrefab.get(), boughtBullet);
  EXPECT_EQ(GameController::redDotPrefab.get(), starterSight);
  EXPECT_FALSE(PlayerOwns(*lockedGun));
  EXPECT_TRUE(PlayerOwns(*boughtBullet));
}

}  // namespace
}  // namespace game::testing
