// The arsenal page in the real menu scene: what opening shows, the page buttons, the stored
// choices at menu start, and what a purchase changes.
#include "tests/game/arsenal/arsenal_fixture.h"

#include "engine/core/log.h"
#include "engine/ui/rect_transform.h"
#include "game/core/shooting_gun.h"
#include "game/foundation/ref_language.h"
#include "game/targets/shooting_bullet.h"
#include "game/targets/shooting_red_dot.h"
#include "game/ui/menu/ui_tips_ui.h"

#include <string>

namespace game {
namespace {

using testing::ArsenalTest;

TEST_F(ArsenalTest, OpeningShowsTheGunsPageWithTheFirstGunTurningOnItsStage) {
  ASSERT_TRUE(StartGame());
  Frames(1);
  // Leaves out the frame that ClickTab normally runs, so the camera's target texture is checked
  // before anything could have been drawn.
  ASSERT_TRUE(ClickTab(kArsenalTab, false));
  UI_ArsenalManagerUI* arsenal = UI_ArsenalManagerUI::instance();
  ASSERT_TRUE(arsenal);
  EXPECT_TRUE(arsenal->arsenalCamera->targetTexture()) << "the camera never draws over the screen";
  Frames(1);
  EXPECT_EQ(arsenal->pageID, 0);
  EXPECT_EQ(arsenal->itemID, 0);
  EXPECT_EQ(arsenal->pageNameText->text(), "GUNS");
  EXPECT_EQ(arsenal->introductionText->text(), "Choose a Gun to play the game.");
  EXPECT_EQ(arsenal->propertyValueName->text(), "Power");
  EXPECT_EQ(arsenal->propertyValueText->text(), "+40%");
  EXPECT_EQ(arsenal->itemNameText->text(), "Hunter Rifle");
  ASSERT_GE(arsenal->itemUIList.size(), 4u);
  // Every icon in the list must be in use, so the list may not hold spare hidden ones on this
  // page.
  for (const auto& icon : arsenal->itemUIList) EXPECT_TRUE(icon->gameObject()->activeSelf());
  // The first gun is open and equipped from menu start.
  EXPECT_FALSE(arsenal->buyButton->gameObject()->activeSelf());
  // An owned item hides the buy button, and the caption of the choose button tells an equipped
  // item from one that can still be chosen.
  EXPECT_EQ(Caption(arsenal->chooseButton), "Eauipped");

  engine::SceneObject* model = arsenal->curShowModel();
  ASSERT_TRUE(model);
  EXPECT_EQ(model->parent(), arsenal->gunRoot.get());
  // The model and the camera have to agree on this layer, otherwise the stage picture would be
  // empty. The camera's side is checked just below.
  EXPECT_EQ(model->layer(), UI_ArsenalManagerUI::kDisplayLayer);
  EXPECT_TRUE(arsenal->arsenalCamera->isActiveAndEnabled());
  EXPECT_TRUE(arsenal->arsenalCamera->DrawsLayer(UI_ArsenalManagerUI::kDisplayLayer));
  EXPECT_EQ(arsenal->displayImage->texture(), arsenal->arsenalCamera->targetTexture());
  const float before = arsenal->gunRoot->transform().rotation().y;
  Frames(8);
  // Compares for a difference only, so the turning speed can change without touching this test.
  EXPECT_NE(arsenal->gunRoot->transform().rotation().y, before) << "the model turns";

  // Away and back: the camera is off while hidden, and the page opens on the first gun again.
  Click(arsenal->bulletsPageButton);
  // Leaves the page on another kind and another item, so that coming back to 0 and 0 proves a
  // reset and not an unchanged state.
  ClickIcon(*arsenal, 2);
  ASSERT_TRUE(ClickTab(0));
  EXPECT_FALSE(arsenal->arsenalCamera->enabled());
  // Again without a frame: the camera and the page must be ready as part of the click itself.
  ASSERT_TRUE(ClickTab(3, false));
  EXPECT_TRUE(arsenal->arsenalCamera->enabled());
  EXPECT_EQ(arsenal->pageID, 0);
  EXPECT_EQ(arsenal->itemID, 0);
  EXPECT_EQ(arsenal->curShowModel()->parent(), arsenal->gunRoot.get());
}

TEST_F(ArsenalTest, EachPageShowsItsKindAndTheShownPagesButtonChangesNothing) {
  UI_ArsenalManagerUI* arsenal = OpenArsenal();
  ASSERT_TRUE(arsenal);
  ClickIcon(*arsenal, 2);
  // A Ref turns false once its object is destroyed. The loop below uses this to see that the
  // previous model has gone.
  engine::Ref<engine::SceneObject> rifle = arsenal->curShowModel();
  ASSERT_TRUE(rifle);
  // Guns is already the shown page, so the click must neither reset the item to 0 nor rebuild the
  // model.
  Click(arsenal->gunsPageButton);
  EXPECT_EQ(arsenal->itemID, 2);
  EXPECT_EQ(arsenal->curShowModel(), rifle.get());

  // Pointers to members let one row name the button and the stage root that belong together, and
  // the loop applies them to the same arsenal.
  struct Page {
    engine::Ref<GUI_Button> UI_ArsenalManagerUI::*button;
    engine::Ref<engine::SceneObject> UI_ArsenalManagerUI::*root;
    const char* title;
    const char* property;
  };
  // Starts with the red dots because guns is still open with item 2, and a click on the shown page
  // would not reset it. Guns comes last, when it is a real change again.
  const Page pages[] = {
      {&UI_ArsenalManagerUI::redDotsPageButton, &UI_ArsenalManagerUI::redDotRoot, "RED DOTS", "Zoom"},
      {&UI_ArsenalManagerUI::bulletsPageButton, &UI_ArsenalManagerUI::bulletRoot, "BULLETS", "Wind Resistance"},
      {&UI_ArsenalManagerUI::gunsPageButton, &UI_ArsenalManagerUI::gunRoot, "GUNS", "Power"},
  };
  for (const Page& page : pages) {
    Click(arsenal->*page.button);
    Frames(1);
    SCOPED_TRACE(page.title);
    EXPECT_EQ(arsenal->pageNameText->text(), page.title);
    EXPECT_EQ(arsenal->propertyValueName->text(), page.property);
    EXPECT_EQ(arsenal->itemID, 0);
    ASSERT_TRUE(arsenal->curShowModel());
    EXPECT_EQ(arsenal->curShowModel()->parent(), (arsenal->*page.root).get());
    EXPECT_FALSE(rifle) << "the last model is gone";
    // Only the shown page's button wears the highlight.
    for (const auto* other : {&pages[0], &pages[1], &pages[2]}) {
      const engine::Color tint = (arsenal->*other->button)->button()->targetGraphic()->color();
      EXPECT_EQ(tint, other == &page ? arsenal->buttonShowColor : arsenal->buttonHideColor) << other->title;
    }
    // Moves the reference on to this page's model, so the next round checks that one for removal.
    rifle = arsenal->curShowModel();
  }
}

TEST_F(ArsenalTest, ThePagesControlsAnswerATouchOnTheScreen) {
  UI_ArsenalManagerUI* arsenal = OpenArsenal();
  ASSERT_TRUE(arsenal);
  // Goes through the input queue instead of calling OnClick, so the control has to be where the
  // pointer lands and nothing may cover it. A failed assert in here leaves only the lambda, not
  // the test.
  const auto tap = [&](engine::SceneObject& control) {
    auto* rect = control.GetComponent<engine::RectTransform>();
    ASSERT_TRUE(rect);
    const auto corners = rect->WorldCorners();
    // Corners 0 and 2 are opposite, so their average is the middle: (100, 40) and (300, 120) give
    // (200, 80).
    const glm::vec2 centre((corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f);
    world->input().QueuePointerDown(centre);
    // Press and release get a frame each, so the input is seen as two separate steps.
    Frames(1);
    world->input().QueuePointerUp(centre);
    Frames(1);
  };
  tap(*arsenal->redDotsPageButton->gameObject());
  EXPECT_EQ(arsenal->pageID, 1);
  tap(*arsenal->itemUIList[2]->gameObject());
  EXPECT_EQ(arsenal->itemID, 2);
  // Exactly the price, so a purchase by touch has to bring the gold to 0.
  SetGold(arsenal->curShowItem()->itemInfo.price);
  tap(*arsenal->buyButton->gameObject());
  EXPECT_EQ(Gold(), 0);
  tap(*arsenal->chooseButton->gameObject());
  ASSERT_TRUE(GameController::redDotPrefab);
  EXPECT_EQ(GameController::redDotPrefab->object().name(), "Scope03");
}

TEST_F(ArsenalTest, EveryListHasFourItemsWithTheFirstOpenAndPricesAndValuesRising) {
  UI_ArsenalManagerUI* arsenal = OpenArsenal();
  ASSERT_TRUE(arsenal);
  for (int kind = 0; kind < kArsenalKindCount; ++kind) {
    // Taken by reference because InitItemInfo fills in the entry itself, and the later comparison
    // reads the entry before it.
    std::vector<ItemData>& list = arsenal->ItemList(kind);
    ASSERT_GE(list.size(), 4u) << "kind " << kind;
    for (std::size_t i = 0; i < list.size(); ++i) {
      SCOPED_TRACE(list[i].itemName);
      // Has to run before itemInfo is read. Entries are filled in list order, so the previous one
      // is ready when prices are compared.
      list[i].InitItemInfo();
      EXPECT_EQ(list[i].m_itemType, kind);
      EXPECT_TRUE(list[i].itemInfo.icon);
      EXPECT_TRUE(list[i].itemInfo.propertyValue.icon);
      EXPECT_TRUE(list[i].uiPrefab());
      EXPECT_GE(list[i].itemInfo.propertyValue.value, 0);
      EXPECT_LE(list[i].itemInfo.propertyValue.value, 100);
      EXPECT_EQ(list[i].itemInfo.isUnlock, i == 0);
      // The first entry has nothing before it, and i - 1 would wrap around for an unsigned zero.
      if (i == 0) continue;
      EXPECT_GT(list[i].itemInfo.price, list[i - 1].itemInfo.price);
      EXPECT_GT(list[i].itemInfo.propertyValue.value, list[i - 1].itemInfo.propertyValue.value);
    }
  }
}

TEST_F(ArsenalTest, AChangeOfLanguageRewritesTheShownTexts) {
  UI_ArsenalManagerUI* arsenal = OpenArsenal();
  ASSERT_TRUE(arsenal);
  Click(arsenal->bulletsPageButton);
  ClickIcon(*arsenal, 1);
  // No frame runs between this call and the checks, so the page must rewrite its texts during the
  // call. The percentage is the one text that reads the same in both languages.
  RefLanguage::SetCurLang(engine::SystemLanguage::ChineseSimplified);
  EXPECT_EQ(arsenal->pageNameText->text(), "子弹");
  EXPECT_EQ(arsenal->introductionText->text(), "选择一种子弹开始游戏。");
  EXPECT_EQ(arsenal->itemNameText->text(), "铜头弹");
  EXPECT_EQ(arsenal->propertyValueName->text(), "抗风");
  EXPECT_EQ(arsenal->propertyValueText->text(), "+40%");
  EXPECT_EQ(arsenal->itemUIList[1]->statusText->text(), "未解锁");
  // Checks the way back too, so a page that reacts to a single change would fail.
  RefLanguage::SetCurLang(engine::SystemLanguage::English);
  EXPECT_EQ(arsenal->pageNameText->text(), "BULLETS");
  EXPECT_EQ(arsenal->itemUIList[1]->statusText->text(), "Lock");
}

// ---- buying ------------------------------------------------------------------------------

TEST_F(ArsenalTest, BuyingTakesThePriceOnlyWhenTheGoldCoversIt) {
  // Gold is given relative to the price, so the rows stay right when prices change. With -1 the
  // player is one coin short and must keep everything. With 250 the purchase must leave exactly
  // 250.
  struct Case {
    const char* name;
    int goldMinusPrice;
    bool bought;
  };
  const Case cases[] = {{"exact gold", 0, true}, {"one short", -1, false}, {"more than enough", 250, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The store is emptied before the restart, so the new world starts with no purchase or gold
    // from the previous case.
    store->DeleteAll();
    Restart();
    UI_ArsenalManagerUI* arsenal = OpenArsenal();
    ASSERT_TRUE(arsenal);
    UI_TipsUI* tips = UI_TipsUI::instance();
    ASSERT_TRUE(tips);
    // With the success text already in place, the shortage text found later must have been written
    // by the refused purchase.
    tips->Show("Purchase success!");  // what the pop-up held before
    // Hidden first, so its active state afterwards tells whether the click opened it.
    tips->gameObject()->SetActive(false);

    ClickIcon(*arsenal, 1);
    const int price = arsenal->curShowItem()->itemInfo.price;
    ASSERT_GT(price, 0);
    EXPECT_EQ(Caption(arsenal->buyButton), std::to_string(price));
    SetGold(price + c.goldMinusPrice);
    Click(arsenal->buyButton);

    EXPECT_EQ(Gold(), c.bought ? c.goldMinusPrice : price + c.goldMinusPrice);
    // The store has to agree with the running game right after the click, without a save step. The
    // default of -1 would expose a key that was not written.
    EXPECT_EQ(store->GetInt("PlayerGold", -1), Gold());
    EXPECT_EQ(store->GetInt("UnlockRifle02", 0), c.bought ? 1 : 0);
    // The unlock is read from the template too, not just from the page's entry or the store.
    EXPECT_EQ(Item("Guns/Rifle02")->isUnlock(), c.bought);
    EXPECT_EQ(arsenal->buyButton->gameObject()->activeSelf(), !c.bought);
    EXPECT_EQ(arsenal->chooseButton->gameObject()->activeSelf(), c.bought);
    if (c.bought) {
      EXPECT_EQ(Caption(arsenal->chooseButton), "Choose");
    }
    const UI_Arsenal_ItemUI& icon = *arsenal->itemUIList[1];
    EXPECT_EQ(icon.lockUI->activeSelf(), !c.bought);
    EXPECT_EQ(icon.statusText->text(), c.bought ? "Bullet" : "Lock");
    // A purchase that goes through leaves the pop-up closed.
    EXPECT_EQ(tips->gameObject()->activeSelf(), !c.bought);
    if (!c.bought) {
      EXPECT_EQ(tips->text->text(), "Lack of Coins!");
    }
  }
}

TEST_F(ArsenalTest, APurchaseRefreshesTheBoughtItemsIconEvenWhenAnotherIconWasClickedLast) {
  // A list whose first item is locked: the page opens on it without any icon being clicked.
  ASSERT_TRUE(StartGame());
  Frames(1);
  auto* firstBullet = static_cast<ShootingBullet*>(Item("Bullets/Bullet01"));
  ASSERT_TRUE(firstBullet);
  // Changed on the template before the page opens, so the page takes the locked state and the
  // price of 100 from it.
  firstBullet->unlock = false;
  firstBullet->price = 100;
  UI_ArsenalManagerUI* arsenal = OpenArsenal();
  ASSERT_TRUE(arsenal);
  ClickIcon(*arsenal, 3);  // the last gun: its icon becomes the last one clicked
  // The icons are reused across pages: the fourth one, clicked as a gun, now stands for the fourth
  // bullet.
  Click(arsenal->bulletsPageButton);
  ASSERT_EQ(arsenal->curShowItem()->itemPrefab.get(), firstBullet->gameObject());
  SetGold(100);
  Click(arsenal->buyButton);

  EXPECT_EQ(Gold(), 0);
  // The purchase concerns the shown item, which is at position 0 although no icon was clicked to
  // select it.
  const UI_Arsenal_ItemUI& bought = *arsenal->itemUIList[0];
  EXPECT_EQ(bought.itemData().itemPrefab.get(), firstBullet->gameObject());
  EXPECT_TRUE(bought.itemData().itemInfo.isUnlock);
  EXPECT_FALSE(bought.lockUI->activeSelf());
  // Had the purchase refreshed the last clicked icon instead, this one would now carry the first
  // bullet and show no lock.
  const UI_Arsenal_ItemUI& clicked = *arsenal->itemUIList[3];
  EXPECT_EQ(clicked.itemData().itemPrefab.get(), Item("Bullets/Bullet04")->gameObject()) << "still the fourth bullet";
  EXPECT_TRUE(clicked.lockUI->activeSelf());
}

// ---- choosing and the stored choice ------------------------------------------------------

TEST_F(ArsenalTest, AChosenSightIsStoredAndEquippedAgainAtTheNextMenuStart) {
  UI_ArsenalManagerUI* arsenal = OpenArsenal();
  ASSERT_TRUE(arsenal);
  Click(arsenal->redDotsPageButton);
  ClickIcon(*arsenal, 1);
  // More than the price, so the remainder can be checked after the restart.
  SetGold(5000);
  Click(arsenal->buyButton);
  // Buying does not equip. The choice is a second click, and that click is what writes the stored
  // position.
  Click(arsenal->chooseButton);
  EXPECT_EQ(Caption(arsenal->chooseButton), "Eauipped");
  // Stored positions count from 0 while the names count from 1, so 1 stands for Scope02.
  EXPECT_EQ(store->GetInt("PlayerChooseSnipeMirrorID", -1), 1);
  ASSERT_TRUE(GameController::redDotPrefab);
  EXPECT_EQ(GameController::redDotPrefab->object().name(), "Scope02");
  // The equipped marks on the icons are checked after a frame, unlike the caption and the store,
  // which are right at once.
  Frames(1);
  EXPECT_TRUE(arsenal->itemUIList[1]->unlockUI->activeSelf()) << "the equipped mark moves to it";
  EXPECT_FALSE(arsenal->itemUIList[0]->unlockUI->activeSelf());

  Restart();
  ASSERT_TRUE(StartGame());
  EXPECT_FALSE(GameController::redDotPrefab) << "a menu start leaves the stored choices pending";
  // The stored choices are turned into equipped items here, so the slot may be read only after
  // this call.
  GameController::SettleLoadout();
  ASSERT_TRUE(GameController::redDotPrefab) << "equipped from the stored choice, arsenal not opened";
  EXPECT_EQ(GameController::redDotPrefab->object().name(), "Scope02");
  EXPECT_EQ(store->GetInt("UnlockScope02", 0), 1);
  // No gun was chosen, so the first one is equipped.
  EXPECT_EQ(GameController::gunPrefab->object().name(), "Rifle01");
  // The price of 1800 was taken once: 3200 is left, and neither the restart nor equipping changed
  // it.
  EXPECT_EQ(Gold(), 5000 - 1800);
}

TEST_F(ArsenalTest, AStoredChoiceOutsideItsListLeavesThatKindAsItWas) {
  // 4 is the first position past a list of four, 99 is far outside, and -1 checks the lower end.
  for (const int stored : {4, 99, -1}) {
    SCOPED_TRACE(stored);
    store->DeleteAll();
    Restart();
    store->SetInt("PlayerChooseGunID", stored);
    store->SetInt("PlayerChooseBulletID", 2);
    // Needed for the stored bullet to be accepted, since a locked choice falls back to the first
    // item.
    store->SetInt("UnlockBullet03", 1);
    // Fetched after Restart, which clears the template library and empties the slots. An earlier
    // pointer would not survive it.
    engine::SceneObject* earlier = engine::TemplateLibrary::Get("Guns/Rifle03");
    ASSERT_TRUE(earlier);
    GameController::gunPrefab = earlier->GetComponent<ShootingGun>();
    ASSERT_TRUE(StartGame());
    GameController::SettleLoadout();
    ASSERT_TRUE(GameController::gunPrefab);
    // The gun put in the slot beforehand stays, so a bad position is skipped and not replaced by
    // the first gun. The other two kinds are still settled on their own.
    EXPECT_EQ(GameController::gunPrefab->object().name(), "Rifle03");
    ASSERT_TRUE(GameController::bulletPrefab);
    EXPECT_EQ(GameController::bulletPrefab->object().name(), "Bullet03");
    ASSERT_TRUE(GameController::redDotPrefab);
    // Nothing was stored for the sights and their slot was empty, so the first one is equipped.
    EXPECT_EQ(GameController::redDotPrefab->object().name(), "Scope01");
  }
}

TEST_F(ArsenalTest, AStoredChoiceOfALockedItemEquipsTheFirstItemAndKeepsTheChoice) {
  struct Case {
    const char* name;
    bool owned;
    const char* equipped;
  };
  // Both rows store the same position, 3, and differ only in ownership. This separates the lock
  // from the range check of the test before.
  for (const Case& c : {Case{"locked", false, "Scope01"}, Case{"bought", true, "Scope04"}}) {
    SCOPED_TRACE(c.name);
    store->DeleteAll();
    Restart();
    store->SetInt("PlayerChooseSnipeMirrorID", 3);
    if (c.owned) store->SetInt("UnlockScope04", 1);
    // What an earlier game left equipped must not survive a locked choice either.
    engine::SceneObject* earlier = engine::TemplateLibrary::Get("RedDots/Scope04");
    ASSERT_TRUE(earlier);
    // The slot already holds the very item that is stored. In the locked row Scope01 can therefore
    // appear only if the slot is overwritten, unlike a position outside the list, which leaves it
    // alone.
    GameController::redDotPrefab = earlier->GetComponent<ShootingRedDot>();
    ASSERT_TRUE(StartGame());
    GameController::SettleLoadout();
    ASSERT_TRUE(GameController::redDotPrefab);
    EXPECT_EQ(GameController::redDotPrefab->object().name(), c.equipped);
    // Because the position is kept, the choice takes effect at a later start once the item is
    // owned, as the second row shows.
    EXPECT_EQ(store->GetInt("PlayerChooseSnipeMirrorID", -1), 3) << "the stored choice is kept";
    // Settling the choice must not unlock the item as a side effect.
    EXPECT_EQ(store->GetInt("UnlockScope04", 0), c.owned ? 1 : 0);
  }
}

}  // namespace
}  // namespace game
