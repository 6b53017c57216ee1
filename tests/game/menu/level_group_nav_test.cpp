// The level list's group navigation, driven through the event system: taps on the arrows and
// swipes across the strip, with the dots, caption and arrows following the strip's page.
#include "menu_fixture.h"

#include "engine/ui/rect_transform.h"
#include "game/foundation/ref_language.h"
#include "game/ui/menu/ui_game_level_list_ui.h"
#include "game/ui/menu/ui_level_group_nav.h"

#include <string>

namespace game {
namespace {

// Building the world in SetUp and loading the scenes only in OpenMenu leaves a test room to fill
// the store or edit the level templates first. The current language is class-wide and the base
// fixture does not reset it, so the destructor puts English back for whichever test runs next.
class LevelGroupNavTest : public testing::MenuTest {
 protected:
  void SetUp() override { MakeWorld(); }
  ~LevelGroupNavTest() override { RefLanguage::SetCurLang(engine::SystemLanguage::English); }

  void OpenMenu() {
    ASSERT_TRUE(StartGame());
    nav = world->FindFirst<UI_LevelGroupNav>();
    ASSERT_TRUE(nav && nav->scroll && nav->previousButton && nav->nextButton && nav->groupName);
    Frames(2);
  }
  // Corners 0 and 2 are diagonally opposite, so their midpoint is the rect's centre; world corners
  // are in screen pixels, which lets the result serve directly as a pointer position.
  static glm::vec2 Centre(engine::SceneObject& object) {
    const auto c = object.GetComponent<engine::RectTransform>()->WorldCorners();
    return {(c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f};
  }
  // Press and release each get a frame of their own, so the event system handles them as two
  // separate steps.
  void Tap(engine::SceneObject& control) {
    const glm::vec2 at = Centre(control);
    world->input().QueuePointerDown(at);
    Frames(1);
    world->input().QueuePointerUp(at);
    Frames(1);
  }
  // A quick swipe across the strip; dx < 0 pulls the next group in.
  void Swipe(float dx) {
    glm::vec2 at = Centre(*nav->scroll->gameObject());
    world->input().QueuePointerDown(at);
    Frames(1);
    // The distance is spread over four frames: -240 becomes four moves of -60, about 0.06 s at 64
    // frames a second. The release then happens at the last moved position.
    for (int i = 0; i < 4; ++i) {
      at.x += dx / 4;
      world->input().QueuePointerMove(at);
      Frames(1);
    }
    world->input().QueuePointerUp(at);
    Frames(1);
  }
  bool Shown(const engine::Ref<GUI_Button>& button) const { return button->gameObject()->activeSelf(); }
  engine::Color DotColour(int i) const { return nav->dots()[static_cast<std::size_t>(i)]->color(); }
  void ExpectPage(int page, const std::string& caption) {
    EXPECT_EQ(nav->shownPage(), page);
    EXPECT_EQ(nav->scroll->currentPage(), page);
    EXPECT_EQ(nav->groupName->text(), caption);
    EXPECT_EQ(Shown(nav->previousButton), page > 0);
    EXPECT_EQ(Shown(nav->nextButton), page < 2);
    // Comparing the two conditions for equality fails both when the page's own dot is not lit and
    // when another dot is.
    for (int i = 0; i < static_cast<int>(nav->dots().size()); ++i)
      EXPECT_EQ(DotColour(i) == nav->currentColour, i == page) << "dot " << i << " on page " << page;
  }

  UI_LevelGroupNav* nav = nullptr;
};

TEST_F(LevelGroupNavTest, TheArrowsStepThroughTheGroupsAndHideAtTheEnds) {
  OpenMenu();
  ASSERT_TRUE(Manager());
  ASSERT_EQ(nav->dots().size(), static_cast<std::size_t>(Manager()->groupCount()));
  ASSERT_EQ(nav->dots().size(), 3u);
  ExpectPage(0, "Training");
  EXPECT_EQ(DotColour(1), nav->lockedColour) << "a fresh store leaves the later groups locked";

  Tap(*nav->nextButton->gameObject());
  ExpectPage(1, "Field");
  Tap(*nav->nextButton->gameObject());
  ExpectPage(2, "Long range");
  // The page number has already changed right after the tap, while the content is still easing;
  // three seconds of frames let it come to rest before its position is measured.
  Frames(64 * 3);
  const float x = nav->scroll->content->transform().localPosition().x;
  EXPECT_NEAR(x, nav->scroll->GetTargetPosition(2).x, 2.0f) << "the strip eases onto the last page";

  Tap(*nav->previousButton->gameObject());
  ExpectPage(1, "Field");
  Tap(*nav->previousButton->gameObject());
  ExpectPage(0, "Training");
}

TEST_F(LevelGroupNavTest, TheDotsFollowASwipeBothWays) {
  OpenMenu();
  Swipe(-240);
  ExpectPage(1, "Field");
  // Two seconds let the strip settle, so the next swipe starts from a page at rest.
  Frames(64 * 2);
  Swipe(-240);
  ExpectPage(2, "Long range");
  Frames(64 * 2);
  Swipe(+240);
  ExpectPage(1, "Field");
}

TEST_F(LevelGroupNavTest, OpensOnTheUnlockedGroupAndSpeaksTheCurrentLanguage) {
  GameLevel* field = LevelAt(1, 0);
  ASSERT_TRUE(field && Manager()->GetGroup(2));
  store->SetString(field->UnlockKey(), "True");
  // This edits the shared template, so it has to come before the menu is built from it; the
  // fixture clears the template library afterwards.
  Manager()->GetGroup(2)->name.clear();
  OpenMenu();
  ExpectPage(1, "Field");
  EXPECT_EQ(DotColour(0), nav->openColour) << "an open group that is not on screen";
  EXPECT_EQ(DotColour(2), nav->lockedColour);
  EXPECT_EQ(nav->GroupCaption(2), "Group 3") << "a group without a name";

  RefLanguage::SetCurLang(engine::SystemLanguage::ChineseSimplified);
  // No frame runs after the language change, so the caption must have been updated within
  // SetCurLang itself.
  EXPECT_EQ(nav->groupName->text(), "野外");
  Tap(*nav->nextButton->gameObject());
  EXPECT_EQ(nav->groupName->text(), "第3组");
}

}  // namespace
}  // namespace game
