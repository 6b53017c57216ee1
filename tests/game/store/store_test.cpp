// The store page on the real menu scene, headless: packs bought with gold (or refused), the
// stored booster counts they add to, what each offer shows, and the rewarded video through the
// simulated host (completed, failed, cancelled, repeated) — each outcome said by the pop-up —
// and the same by touches on the laid-out page.
#include "tests/game/menu/menu_fixture.h"

#include "engine/core/application.h"
#include "engine/host/host.h"
#include "engine/host/host_callbacks.h"
#include "engine/ui/rect_transform.h"
#include "game/bridge/ads_mgr.h"
#include "game/bridge/simulated_host.h"
#include "game/foundation/local_save.h"
#include "game/foundation/ref_language.h"
#include "game/progress/player_data_manager.h"
#include "game/ui/menu/ui_button_tab_group.h"
#include "game/ui/menu/ui_tips_ui.h"
#include "game/ui/store/ui_store_manager_ui.h"

#include <memory>
#include <string>
#include <vector>

namespace game {
namespace {

using Mode = SimulatedHost::Mode;

class StoreTest : public testing::MenuTest {
 protected:
  static constexpr float kAdsDelay = 0.25f;

  // The menu on a simulated host, its tabs wired, the store page shown.
  void OpenStore(Mode mode = Mode::Fill) {
    scopedHost.reset();  // first: a scope restores the host that was current when it began
    host = std::make_unique<SimulatedHost>(SimulatedHost::Options{mode, "desktop", kAdsDelay});
    scopedHost = std::make_unique<engine::ScopedHost>(host.get());
    ASSERT_TRUE(StartGame());
    Frames(2);
    world->FindFirst<UI_ButtonTabGroup>()->ShowUI(UIType::Store);
    Step();
    ASSERT_TRUE(page() && page()->gameObject()->activeInHierarchy());
    ASSERT_EQ(page()->items().size(), 3u);
  }
  void TearDown() override {
    world.reset();
    scopedHost.reset();
  }
  // A new process on an empty store: the next OpenStore starts from nothing.
  void Restart() {
    world.reset();
    store = engine::KeyValueStore::OpenInMemory();
    MakeWorld();
  }

  static UI_StoreManagerUI* page() { return UI_StoreManagerUI::instance(); }
  static UI_Store_ItemUI& item(std::size_t i) { return *page()->items()[i]; }
  static PlayerDataManager& profile() { return *PlayerDataManager::inter(); }
  static void Buy(std::size_t i) { item(i).buyButton->OnClick(); }
  static bool TipsShown() { return UI_TipsUI::instance()->gameObject()->activeInHierarchy(); }
  static std::string Tips() { return UI_TipsUI::instance()->text->text(); }
  static int Stored(const char* kind) { return LocalSave::GetInt(std::string("BoosterCount") + kind, -1); }
  void WatchVideo() { page()->rewBtn->Click(); }
  void RunSeconds(float seconds) { Frames(static_cast<int>(seconds / kFrame) + 1); }
  // A finger down and up at the middle of a control's rect (world corners are screen pixels).
  void Tap(const engine::Component& control) {
    const auto c = control.gameObject()->GetComponent<engine::RectTransform>()->WorldCorners();
    const glm::vec2 at((c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f);
    world->input().QueuePointerDown(at);
    Step();
    world->input().QueuePointerUp(at);
    Step();
  }

  std::unique_ptr<SimulatedHost> host;
  std::unique_ptr<engine::ScopedHost> scopedHost;
};

TEST_F(StoreTest, EachOfferShowsItsBoosterPackAndPrice) {
  OpenStore();
  struct Expected {
    const char* name;
    const char* count;
    const char* price;
  };
  const Expected offers[] = {{"Clear Wind", "X3", "300"}, {"Max Zoom", "X3", "240"}, {"Score Bonus", "X2", "400"}};
  for (std::size_t i = 0; i < 3; ++i) {
    UI_Store_ItemUI& offer = item(i);
    EXPECT_EQ(offer.itemName->text(), offers[i].name);
    EXPECT_EQ(offer.getCount->text(), offers[i].count);
    EXPECT_EQ(offer.price->text(), offers[i].price);
    EXPECT_EQ(offer.ownedText->text(), "Owned: 0");
    ASSERT_TRUE(offer.getData().booster) << offers[i].name;
    EXPECT_EQ(offer.icon->sprite(), offer.getData().booster->icon) << "the booster's own icon";
  }
  EXPECT_FALSE(TipsShown());
}

TEST_F(StoreTest, EverythingThePageSaysHasAChineseRow) {
  OpenStore();
  std::vector<std::string> texts = {std::string(UI_StoreManagerUI::kLackOfCoins),
                                    std::string(UI_StoreManagerUI::kPurchaseSuccess),
                                    std::string(UI_StoreManagerUI::kNoVideo),
                                    std::string(UI_StoreManagerUI::kVideoGoldFormat),
                                    std::string(UI_Store_ItemUI::kOwnedFormat)};
  for (const StoreItemData& offer : page()->itemDatas) texts.push_back(offer.name);
  for (const std::string& text : texts) {
    auto row = RefLanguage::cacheMap.find(text);
    ASSERT_NE(row, RefLanguage::cacheMap.end()) << "no row for \"" << text << "\"";
    EXPECT_FALSE(row->second.CN.empty()) << text;
    EXPECT_NE(row->second.CN, text) << "untranslated: " << text;
  }
}

TEST_F(StoreTest, ThePlayerBuysAndWatchesWithTheirFinger) {
  OpenStore();
  profile().SetGold(240);
  Tap(*item(1).buyButton);
  EXPECT_EQ(Tips(), "Purchase success!");
  EXPECT_EQ(Stored("MaxZoom"), 3);
  Tap(*page()->rewBtn);
  RunSeconds(3 * kAdsDelay);
  EXPECT_EQ(profile().gold(), 200);
}

TEST_F(StoreTest, GoldDecidesThePurchaseAndThePopUpSaysWhich) {
  struct Case {
    const char* what;
    int gold;
    bool bought;
  };
  const Case cases[] = {
      {"exactly the price", 300, true},
      {"one short", 299, false},
      {"none", 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Restart();
    OpenStore();
    profile().SetGold(c.gold);
    Buy(0);  // Clear Wind, X3 for 300
    EXPECT_TRUE(TipsShown());
    EXPECT_EQ(Tips(), c.bought ? "Purchase success!" : "Lack of Coins!");
    EXPECT_EQ(profile().gold(), c.bought ? c.gold - 300 : c.gold);
    EXPECT_EQ(LocalSave::GetInt("PlayerGold", -1), profile().gold()) << "the gold is saved as it changes";
    EXPECT_EQ(Stored("ClearWind"), c.bought ? 3 : -1) << "a refused purchase writes nothing";
    EXPECT_EQ(item(0).ownedText->text(), c.bought ? "Owned: 3" : "Owned: 0");
  }
}

TEST_F(StoreTest, TheRefusalIsSaidInTheCurrentLanguageAfterASuccess) {
  OpenStore();
  profile().SetGold(300);
  Buy(1);
  ASSERT_EQ(Tips(), "Purchase success!");
  RefLanguage::SetCurLang(engine::SystemLanguage::ChineseSimplified);
  Buy(1);
  EXPECT_EQ(Tips(), "金币不足！");
  EXPECT_EQ(profile().gold(), 60);
  EXPECT_EQ(Stored("MaxZoom"), 3);
}

TEST_F(StoreTest, APackAddsToTheStoredCountEvenWhenMemoryIsBehind) {
  // Two max-zoom boosters stored before the process started, and two clear-wind boosters
  // written behind the page's back after it read its counts (as a game scene would).
  store->SetInt("BoosterCountMaxZoom", 2);
  OpenStore();
  store->SetInt("BoosterCountClearWind", 2);
  profile().SetGold(1000);
  Buy(0);
  Buy(1);
  EXPECT_EQ(Stored("ClearWind"), 5);
  EXPECT_EQ(Stored("MaxZoom"), 5);
  EXPECT_EQ(item(0).ownedText->text(), "Owned: 5");
  EXPECT_EQ(profile().gold(), 1000 - 300 - 240);
}

TEST_F(StoreTest, LeavingThePageTakesItsMessageAlongAndComingBackRereadsTheCounts) {
  OpenStore();
  Buy(2);
  ASSERT_TRUE(TipsShown());
  auto* tabs = world->FindFirst<UI_ButtonTabGroup>();
  tabs->ShowUI(UIType::GameLevel);
  EXPECT_FALSE(TipsShown()) << "no store message over the level list";
  store->SetInt("BoosterCountScoreBouns", 4);
  tabs->ShowUI(UIType::Store);
  EXPECT_EQ(item(2).ownedText->text(), "Owned: 4");
}

// ---- the rewarded video ---------------------------------------------------------------------

TEST_F(StoreTest, ACompletedVideoGivesTwoHundredGoldOnce) {
  OpenStore(Mode::Fill);
  profile().SetGold(50);
  WatchVideo();
  EXPECT_EQ(profile().gold(), 50) << "nothing before the video ends";
  RunSeconds(3 * kAdsDelay);
  EXPECT_EQ(profile().gold(), 250);
  EXPECT_EQ(LocalSave::GetInt("PlayerGold", -1), 250);
  EXPECT_TRUE(TipsShown());
  EXPECT_EQ(Tips(), "You got 200 coins!") << "the close after the completion says nothing more";

  // The host repeats its completion: no second reward.
  engine::DeliverHostCallback(*world, AdsMgr::kObjectName, "onAdComplete",
                              R"({"type":"RewardVideo","param":"101","msg":""})");
  EXPECT_EQ(profile().gold(), 250);
}

TEST_F(StoreTest, AVideoThatFailsOrIsClosedEarlyChangesNothingAndSaysSo) {
  struct Case {
    const char* what;
    Mode mode;
    const char* callback;  // sent by hand when the host itself stays silent
  };
  const Case cases[] = {
      {"failed", Mode::Fail, nullptr},
      {"closed before it completed", Mode::None, "onAdClose"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Restart();
    OpenStore(c.mode);
    profile().SetGold(70);
    WatchVideo();
    if (c.callback)
      engine::DeliverHostCallback(*world, AdsMgr::kObjectName, c.callback,
                                  R"({"type":"RewardVideo","param":"101","msg":""})");
    RunSeconds(3 * kAdsDelay);
    EXPECT_EQ(profile().gold(), 70);
    EXPECT_TRUE(TipsShown());
    EXPECT_EQ(Tips(), "No video available now. Try again later.");
  }
}

TEST_F(StoreTest, AVideoAskedForWhileAnotherIsUnderwayIsRefusedAtOnce) {
  OpenStore(Mode::None);
  WatchVideo();
  ASSERT_FALSE(TipsShown());
  WatchVideo();
  EXPECT_EQ(Tips(), "No video available now. Try again later.");
  RunSeconds(AdsMgr::kRewardCooldownSeconds + 0.5f);
  profile().SetGold(0);
  WatchVideo();  // the cooldown is over: a new request goes out and may still complete
  engine::DeliverHostCallback(*world, AdsMgr::kObjectName, "onAdComplete",
                              R"({"type":"RewardVideo","param":"101","msg":""})");
  EXPECT_EQ(profile().gold(), 200);
}

}  // namespace
}  // namespace game
