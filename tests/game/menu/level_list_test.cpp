/*
 * Checks how the level list turns stored progress into icons, a selection and a scene to load.
 * Most tests write unlock flags and stars into the in-memory store, then open the menu scene, and
 * compare the widgets with the levels of the shared template. Those levels are compared by
 * pointer, because the icons refer to the template's own objects. The later tests go through the
 * tab bar, the gold display and the pop-up message. Progress has to be stored before the menu
 * opens, as the list is checked against what it found then.
 */
#include "menu_fixture.h"

#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/ui/menu/ui_about_ui.h"
#include "game/ui/menu/ui_button_tab_group.h"
#include "game/ui/menu/ui_game_level_list_ui.h"
#include "game/ui/menu/ui_tips_ui.h"

#include <string>
#include <vector>

namespace game {
namespace {

// Loads the menu scene directly instead of passing through the start scene, so each test begins
// with the list built over exactly what it stored.
class LevelListTest : public testing::MenuTest {
 protected:
  // Menu scene straight away, over what the test stored.
  void OpenMenu() {
    ASSERT_TRUE(world->LoadSceneNow("Level")) << ::testing::PrintToString(world->lastLoadErrors());
    list = UI_GameLevelListUI::instance();
    ASSERT_TRUE(list);
    Frames(2);
  }
  // Walks the pages in group order and skips empty page references and children without an icon
  // component, so the result counts only real level icons.
  std::vector<UI_GameLevel_LevelIcon*> Icons() const {
    std::vector<UI_GameLevel_LevelIcon*> out;
    for (const auto& page : list->pages())
      for (std::size_t i = 0; page && i < page->childCount(); ++i)
        if (auto* icon = page->child(i)->GetComponent<UI_GameLevel_LevelIcon>()) out.push_back(icon);
    return out;
  }
  // Returns null when no icon refers to the level, so a caller that is unsure asserts on the
  // result before using it.
  UI_GameLevel_LevelIcon* IconOf(const GameLevel* level) const {
    for (UI_GameLevel_LevelIcon* icon : Icons())
      if (icon->getLevel() == level) return icon;
    return nullptr;
  }
  // Uses the keys the level itself provides. Unlocking and stars are separate entries, so a level
  // can be open with zero stars.
  static void Store(engine::KeyValueStore& store, GameLevel* level, int stars) {
    store.SetString(level->UnlockKey(), "True");
    store.SetInt(level->StarKey(), stars);
  }

  void SetUp() override { MakeWorld(); }

  UI_GameLevelListUI* list = nullptr;
};

TEST_F(LevelListTest, AFreshStoreShowsTheFirstLevelOpenAndSelectedAndTheRestLocked) {
  OpenMenu();
  GameLevel* first = LevelAt(0, 0);
  ASSERT_TRUE(first);
  int total = 0;
  for (int g = 0; g < Manager()->groupCount(); ++g) total += Manager()->GetGroup(g)->levelCount();
  ASSERT_EQ(static_cast<int>(Icons().size()), total) << "one icon per level";
  EXPECT_EQ(static_cast<int>(list->pages().size()), Manager()->groupCount());
  for (UI_GameLevel_LevelIcon* icon : Icons()) {
    const bool open = icon->getLevel() == first;
    EXPECT_EQ(icon->unlockUI->activeSelf(), open);
    EXPECT_EQ(icon->lockUI->activeSelf(), !open);
    EXPECT_EQ(icon->gui_Materials->isGray, !open) << "a locked icon is greyed";
  }
  ASSERT_TRUE(list->lastUnlockIcon);
  EXPECT_EQ(list->lastUnlockIcon->getLevel(), first);
  EXPECT_EQ(UI_GameLevelListUI::unlockGroupID, 0);
  EXPECT_EQ(list->levelName->text(), "Level:" + std::to_string(first->levelID() + 1));
  // The texts count from 0 and the star scores from 1, so text 2 holds the score needed for three
  // stars.
  EXPECT_EQ(list->starScoreText[2]->text(), std::to_string(first->GetStarScore(3)));
  EXPECT_EQ(list->lastFlash->parent(), list->lastUnlockIcon->gameObject());
}

TEST_F(LevelListTest, StarsAndUnlocksComeFromTheStore) {
  GameLevel* a = LevelAt(0, 0);
  GameLevel* b = LevelAt(0, 1);
  GameLevel* c = LevelAt(1, 0);
  ASSERT_TRUE(a && b && c);
  Store(*store, a, 3);
  Store(*store, b, 1);
  Store(*store, c, 0);
  OpenMenu();
  // The sprite index is the star count less one: three stars give 2, one star gives 0, and no
  // stars give -1, where the picture is hidden.
  struct Case {
    GameLevel* level;
    int sprite;  // -1: no star picture
  };
  for (const Case& k : {Case{a, 2}, Case{b, 0}, Case{c, -1}}) {
    UI_GameLevel_LevelIcon* icon = IconOf(k.level);
    ASSERT_TRUE(icon);
    EXPECT_TRUE(icon->unlockUI->activeSelf());
    EXPECT_EQ(icon->levelText->text(), std::to_string(k.level->levelID() + 1));
    engine::Image* stars = icon->starLevel.get();
    EXPECT_EQ(stars->gameObject()->activeSelf(), k.sprite >= 0);
    if (k.sprite >= 0) {
      EXPECT_EQ(stars->sprite(), icon->starLevelSprite[static_cast<std::size_t>(k.sprite)]);
    }
  }
  // Level c wins with no stars, and although locked levels lie between it and b, so neither stars
  // nor gaps affect the choice.
  EXPECT_EQ(list->lastUnlockIcon->getLevel(), c) << "the last unlocked level in group order";
  EXPECT_EQ(UI_GameLevelListUI::unlockGroupID, 1);
}

TEST_F(LevelListTest, ALockedIconLeavesTheSelectionAndAnOpenOneTakesIt) {
  GameLevel* a = LevelAt(0, 0);
  GameLevel* b = LevelAt(0, 1);
  GameLevel* locked = LevelAt(0, 2);
  ASSERT_TRUE(a && b && locked);
  // Only b is stored as unlocked; a is open anyway as the very first level. That makes b the
  // initial selection and leaves a as the open icon to switch to.
  Store(*store, b, 2);
  OpenMenu();
  const std::string caption = list->levelName->text();
  IconOf(locked)->button->OnClick();
  EXPECT_EQ(list->lastUnlockIcon->getLevel(), b);
  EXPECT_EQ(list->levelName->text(), caption);
  // Calling the handler directly bypasses the button, which shows that the handler itself refuses
  // a locked level.
  list->LevelIcon_OnClick(IconOf(locked)->gameObject());
  EXPECT_EQ(list->lastUnlockIcon->getLevel(), b) << "even when the click gets through";
  IconOf(a)->button->OnClick();
  EXPECT_EQ(list->lastUnlockIcon->getLevel(), a);
  EXPECT_EQ(list->starScoreText[0]->text(), std::to_string(a->GetStarScore(1)));
}

TEST_F(LevelListTest, PlayHandsTheTemplateLevelOverAndLoadsTheGameScene) {
  GameLevel* b = LevelAt(0, 1);
  ASSERT_TRUE(b);
  Store(*store, b, 1);
  OpenMenu();
  ASSERT_TRUE(list->playButton);
  list->playButton->OnClick();
  EXPECT_EQ(GameController::gameLevelPrefab.get(), b);
  // The click only requests the load; the scene changes during the next step, so the name is
  // checked after it.
  EXPECT_TRUE(world->sceneLoadPending());
  Step();
  // A level that names no scene falls back to Scene01.
  EXPECT_EQ(world->sceneName(), b->loadSceneName().empty() ? "Scene01" : b->loadSceneName());
  EXPECT_EQ(GameController::gameLevelPrefab.get(), b) << "the template's level outlives the menu";
  ASSERT_TRUE(GameController::instance());
}

// The current tab counts as two shares and the other four as one each: 1080 / 6 = 180, so the
// widths are 360 + 4 × 180 = 1080. The current tab is also 20 units taller.
TEST_F(LevelListTest, TheTabBarSwitchesPagesAndLaysTheCurrentTabOutTwiceAsWide) {
  OpenMenu();
  auto* tabs = world->FindFirst<UI_ButtonTabGroup>();
  ASSERT_TRUE(tabs);
  ASSERT_EQ(tabs->buttons.size(), 5u);
  EXPECT_FLOAT_EQ(tabs->groupWidth, 1080);
  auto size = [](UI_ButtonTab* tab) { return tab->background->gameObject()->GetComponent<engine::RectTransform>()->sizeDelta(); };
  const float h = tabs->buttonHigh;
  EXPECT_EQ(size(tabs->buttons[0].get()), glm::vec2(360, h + 20));
  EXPECT_EQ(size(tabs->buttons[1].get()), glm::vec2(180, h));
  EXPECT_TRUE(list->gameObject()->activeSelf());
  EXPECT_EQ(UI_AboutUI::instance(), nullptr) << "built when its tab is first shown";

  tabs->buttons[1]->button->OnClick();
  EXPECT_EQ(tabs->currentButtonID(), UIType::About);
  EXPECT_FALSE(list->gameObject()->activeSelf());
  EXPECT_TRUE(UI_AboutUI::instance()->gameObject()->activeSelf());
  EXPECT_EQ(size(tabs->buttons[1].get()), glm::vec2(360, h + 20));
  EXPECT_EQ(size(tabs->buttons[0].get()), glm::vec2(180, h));
  EXPECT_FALSE(UI_AboutUI::instance()->versionText->text().empty());

  tabs->buttons[0]->button->OnClick();
  EXPECT_TRUE(list->gameObject()->activeSelf()) << "the level list was built once and comes back";
  EXPECT_EQ(list->lastUnlockIcon->getLevel(), LevelAt(0, 0));
}

TEST_F(LevelListTest, TheTopBarShowsTheGoldAndThePopUpItsMessage) {
  // The gold is stored before the start scene loads, so the top bar finds it when it is built.
  store->SetInt("PlayerGold", 1234);
  ASSERT_TRUE(StartGame());
  Frames(2);
  engine::SceneObject* gold = world->FindObject("MenuCanvas/TopBar/Gold/GoldText");
  ASSERT_TRUE(gold);
  EXPECT_EQ(gold->GetComponent<engine::Text>()->text(), "1234");
  UI_TipsUI* tips = UI_TipsUI::instance();
  ASSERT_TRUE(tips);
  EXPECT_FALSE(tips->gameObject()->activeSelf());
  tips->Show("Lack of Coins!");
  EXPECT_TRUE(tips->gameObject()->activeSelf());
  EXPECT_EQ(tips->text->text(), "Lack of Coins!");
}

}  // namespace
}  // namespace game
