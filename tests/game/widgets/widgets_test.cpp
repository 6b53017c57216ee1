/*
 * Checks the interface widgets one at a time, in a world built in code and without real input.
 * Pointer and click events are made by hand and passed straight to the widgets, and the world is
 * stepped with chosen frame times so that easing and decay have exact expected values. Some
 * widgets set themselves up on their first frame, which is why many tests step once before reading
 * anything. The button texts and the level list's group are static state shared between tests, so
 * the fixtures that touch them put them back.
 */
#include "engine/render/camera.h"
#include "engine/render/register.h"
#include "engine/scene/resources.h"
#include "engine/scene/world.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/foundation/ref_language.h"
#include "game/ui/widgets/gui_button.h"
#include "game/ui/widgets/gui_drag_panel.h"
#include "game/ui/widgets/gui_scroll_child_center.h"
#include "game/ui/widgets/gui_value_ui.h"
#include "game/ui/widgets/level_list_shared.h"
#include "game/ui/widgets/ui_viewport.h"
#include "game/ui/widgets/vok_wheel_layout_group.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace game::testing {
namespace {

void ExpectNear(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class WidgetTest : public ::testing::Test {
 protected:
  // The delta limit is far above the 0.1 s steps used below, so no frame time is cut short and the
  // worked numbers hold.
  WidgetTest() {
    engine::RegisterRenderAssets();
    engine::Resources::SetRoot(LONGSHOT_SOURCE_ASSETS);
    world.clock().SetMaximumDeltaTime(10.0f);
  }

  // Only the position is filled in. The widgets work out movement from the positions of successive
  // events, so a drag test needs a begin event first.
  engine::PointerEventData At(float x, float y) {
    engine::PointerEventData data;
    data.position = {x, y};
    return data;
  }

  engine::World world;
};

// ---- button ------------------------------------------------------------------------------

class ButtonTest : public WidgetTest {
 protected:
  // The image and the caption exist before GUI_Button is added. The button tests never step the
  // world, so the button has to find its parts without a frame having run.
  ButtonTest() {
    holder = world.CreateObject("PlayButton");
    image = holder->AddComponent<engine::Image>();
    caption = world.CreateObject("Caption", holder)->AddComponent<engine::Text>();
    button = holder->AddComponent<GUI_Button>();
  }
  // The language table and the current language are static and outlive the world; leaving them
  // changed would alter captions in later tests.
  ~ButtonTest() override {
    RefLanguage::cacheMap.clear();
    RefLanguage::curLang = engine::SystemLanguage::English;
  }

  engine::SceneObject* holder = nullptr;
  engine::Image* image = nullptr;
  engine::Text* caption = nullptr;
  GUI_Button* button = nullptr;
};

TEST_F(ButtonTest, OneHandlerAtATimeReceivesTheButtonsObject) {
  ASSERT_NE(button->button(), nullptr) << "the engine button is added beside it";
  std::vector<std::string> calls;
  button->SetNewListener([&](engine::SceneObject* sender) { calls.push_back("first " + sender->name()); });
  // Setting a listener replaces the previous one, so the click below reaches just the second.
  button->SetNewListener([&](engine::SceneObject* sender) { calls.push_back("second " + sender->name()); });
  button->button()->Click();
  EXPECT_EQ(calls, (std::vector<std::string>{"second PlayButton"}));

  button->buttonEventState = CallState::EditorAndRuntime;  // only RuntimeOnly passes clicks on
  button->button()->Click();
  EXPECT_EQ(calls.size(), 1u);
}

TEST_F(ButtonTest, GreyLookIgnoresClicksUntilCancelled) {
  int clicks = 0;
  button->SetNewListener([&](engine::SceneObject*) { ++clicks; });
  ASSERT_NE(button->buttonGrayMaterial, nullptr) << "loaded by name";
  ASSERT_NE(button->buttonDefulMaterial, nullptr);

  // The grey look does two things at once: it swaps the image's material and blocks clicks, and
  // cancelling has to undo both.
  button->SetGrayShader();
  EXPECT_EQ(image->material(), button->buttonGrayMaterial);
  button->button()->Click();
  EXPECT_EQ(clicks, 0);
  button->CancelGrayShader();
  EXPECT_EQ(image->material(), button->buttonDefulMaterial);
  button->button()->Click();
  EXPECT_EQ(clicks, 1);

  // Deactivating goes further than hiding the object: it also applies the grey material and turns
  // the event state off, so activating must restore the clicks without a separate
  // CancelGrayShader.
  button->SetActive(false);
  EXPECT_FALSE(holder->activeSelf());
  EXPECT_EQ(image->material(), button->buttonGrayMaterial);
  EXPECT_EQ(button->buttonEventState, CallState::Off);
  button->SetActive(true);
  EXPECT_TRUE(holder->activeSelf());
  button->button()->Click();
  EXPECT_EQ(clicks, 2);
}

TEST_F(ButtonTest, CaptionIsFoundBelowAndLocalised) {
  RefLanguage entry;
  entry.Key = "Play";
  entry.CN = "开始";
  RefLanguage::cacheMap.emplace("Play", entry);
  RefLanguage::curLang = engine::SystemLanguage::ChineseSimplified;
  EXPECT_EQ(button->buttonText.get(), caption);
  button->SetText("Play");
  EXPECT_EQ(caption->text(), "开始");
  // A key missing from the table is shown as it is.
  button->SetText("Unknown text");
  EXPECT_EQ(caption->text(), "Unknown text");
}

// ---- paged scroller ----------------------------------------------------------------------

class ScrollerTest : public WidgetTest {
 protected:
  // A strip of `pages` pages of width 600 under a scroller that starts on the next frame.
  GUI_ScrollChildCenter* Scroller(int pages) {
    // The cell width of 600 is the page width from which the scroller derives its positions. The
    // strip and the scroller are separate objects, and `content` follows the strip made last.
    engine::SceneObject* strip = world.CreateObject("content");
    strip->AddComponent<engine::RectTransform>();
    strip->AddComponent<engine::GridLayoutGroup>()->SetCellSize({600, 1200});
    for (int i = 0; i < pages; ++i) world.CreateObject("page" + std::to_string(i), strip)->AddComponent<engine::RectTransform>();
    auto* scroller = world.CreateObject("scroller")->AddComponent<GUI_ScrollChildCenter>();
    scroller->content = strip->GetComponent<engine::RectTransform>();
    content = &strip->transform();
    return scroller;
  }
  // The unlocked group is static and decides the starting page, so it must go back to 0 for the
  // next test.
  ~ScrollerTest() override { UI_GameLevelListUIShared::unlockGroupID = 0; }

  engine::Transform* content = nullptr;
};

TEST_F(ScrollerTest, PagePositionsByIndex) {
  GUI_ScrollChildCenter* scroller = Scroller(3);
  // A frame of length 0 lets the scroller start without any time passing, so nothing eases.
  world.Step(0.0f);
  // Page i is centred at −(300 + 600 × i): index 2 gives −1500. Indices outside the strip are held
  // at the nearest end, so 9 gives −1500 and −1 gives −300.
  const std::pair<int, float> cases[] = {{0, -300}, {1, -900}, {2, -1500}, {3, -1500}, {9, -1500}, {-1, -300}};
  for (const auto& [index, x] : cases) EXPECT_EQ(scroller->GetTargetPosition(index), glm::vec3(x, 0, 0)) << index;

  GUI_ScrollChildCenter* empty = Scroller(0);
  world.Step(0.0f);
  // With no pages the answer is the first page's position for any index, so an empty list can't
  // push the strip away.
  EXPECT_EQ(empty->GetTargetPosition(0), glm::vec3(-300, 0, 0));
  EXPECT_EQ(empty->GetTargetPosition(4), glm::vec3(-300, 0, 0));
}

TEST_F(ScrollerTest, StartsOnTheLevelListsGroupAndEasesToItsTarget) {
  UI_GameLevelListUIShared::unlockGroupID = 2;
  GUI_ScrollChildCenter* scroller = Scroller(3);
  world.Step(0.1f);
  // Group 2 gives −(300 + 600 × 2) = −1500. The strip is already there after the first frame, so
  // the starting page is set directly and not eased to.
  EXPECT_EQ(content->localPosition(), glm::vec3(-1500, 0, 0));
  scroller->SetCenter(3);  // beyond the pages: ignored
  EXPECT_EQ(scroller->targetPosition, glm::vec3(-1500, 0, 0));

  // From −1500 the gap is 600, so the first frame covers 300 and the second half of the remaining
  // 300: −1200, then −1050.
  scroller->targetPosition = {-900, 0, 0};
  world.Step(0.1f);  // half the gap per 0.1 s frame (× 5 per second)
  ExpectNear(content->localPosition(), {-1200, 0, 0});
  world.Step(0.1f);
  ExpectNear(content->localPosition(), {-1050, 0, 0});
}

TEST_F(ScrollerTest, ReleaseSnapsByDragSpeed) {
  struct Case {
    const char* name;
    float dragFromX;  // the content's x when released
    float pointerStep;  // pointer x movement of the last drag event
    float expectedX;
  };
  // A slow release returns to the page the drag came from, which need not be the nearest one. At
  // −1000 the page at −900 is only 100 away, yet a slow drag to the right ends on −1500. A fast
  // release goes on in the direction of the drag, held to the first and last pages. The steps of 5
  // and 30 lie on either side of the speed limit.
  const Case cases[] = {
      {"slow drag left snaps back right", -400, -5, -300},
      {"fast drag left goes on to the next page", -400, -30, -900},
      {"slow drag right snaps back left", -1000, 5, -1500},
      {"fast drag right goes on to the page on the right", -1000, 30, -900},
      {"fast left past the last page stays on the last", -1700, -30, -1500},
      {"fast right past the first page returns to it", -100, 30, -300},
  };
  GUI_ScrollChildCenter* scroller = Scroller(3);
  world.Step(0.0f);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The begin event sets the reference position, so the movement seen by the next drag event is
    // exactly pointerStep.
    auto begin = At(500, 500);
    scroller->OnBeginDrag(begin);
    EXPECT_TRUE(scroller->isDraging);
    // The strip is placed by hand after the drag begins, so the release position doesn't depend on
    // the drag's own movement.
    content->SetLocalPosition({c.dragFromX, 0, 0});
    auto drag = At(500 + c.pointerStep, 500);
    scroller->OnDrag(drag);  // a frame time of 0: the strip stays where it is
    // The speed is the raw pointer movement of the last event, not divided by the frame time;
    // otherwise a frame of 0 would be a problem here.
    EXPECT_FLOAT_EQ(scroller->currentMoveSpeed, c.pointerStep);
    scroller->OnEndDrag(drag);
    EXPECT_FALSE(scroller->isDraging);
    EXPECT_EQ(scroller->targetPosition, glm::vec3(c.expectedX, 0, 0));
  }
}

TEST_F(ScrollerTest, DragMovesTheStripAndHoldsTheEasing) {
  GUI_ScrollChildCenter* scroller = Scroller(2);
  world.Step(0.1f);
  const glm::vec3 start = content->localPosition();
  auto begin = At(100, 0);
  scroller->OnBeginDrag(begin);
  world.Step(0.1f);  // frame time 0.1: a drag of d moves d × 20 × 0.1 × 8 = 16 d
  auto drag = At(90, 0);
  scroller->OnDrag(drag);
  ExpectNear(content->localPosition(), start + glm::vec3(-160, 0, 0));
  // The target is moved away from the strip on purpose: without a gap there would be nothing to
  // ease, and the check would pass even if dragging didn't hold it.
  scroller->targetPosition = {-900, 0, 0};
  world.Step(0.1f);
  ExpectNear(content->localPosition(), start + glm::vec3(-160, 0, 0));  // no easing while dragging
}

// ---- drag panel --------------------------------------------------------------------------

class DragPanelTest : public WidgetTest {
 protected:
  DragPanelTest() {
    contentObject = world.CreateObject("content");
    panel = world.CreateObject("panel")->AddComponent<GUI_DragPanel>();
    panel->moveContent = contentObject;
    // The lower bound comes first: content y is kept between −100 and 500.
    panel->SetMaxMin(-100, 500);
  }
  float y() const { return contentObject->transform().localPosition().y; }

  engine::SceneObject* contentObject = nullptr;
  GUI_DragPanel* panel = nullptr;
};

TEST_F(DragPanelTest, OutOfBoundsContentIsPutBackOnTheBoundLosingXAndZ) {
  const std::pair<glm::vec3, glm::vec3> cases[] = {
      {{30, 600, 5}, {0, 500, 0}},
      {{30, -150, 5}, {0, -100, 0}},
  };
  for (const auto& [from, to] : cases) {
    contentObject->transform().SetLocalPosition(from);
    // A speed is left over on purpose: putting the content back on its bound must also stop the
    // movement, or the next frame would carry it out again.
    panel->zMoveSpeed = 3;
    world.Step(0.1f);
    EXPECT_EQ(contentObject->transform().localPosition(), to);
    EXPECT_FALSE(panel->isMove());
  }
}

TEST_F(DragPanelTest, DragUpMovesContentUpWithDecayingSpeedAndStaysInBounds) {
  int notes = 0;
  panel->onDraging = [&] { ++notes; };
  auto begin = At(0, 100);
  panel->OnBeginDrag(begin);
  auto drag = At(0, 110);  // pointer moved up 10 pixels
  panel->OnDrag(drag);
  EXPECT_EQ(notes, 1);
  // The speed is the previous pointer y minus the current one, 100 − 110, so an upward drag is
  // negative while the content's y grows.
  EXPECT_FLOAT_EQ(panel->zMoveSpeed, -10.0f);
  EXPECT_TRUE(panel->isMove());

  world.Step(0.1f);
  // speed −10 → −6; changeV 0 → (−6 × −100 × 0.1 − 0) × 0.1 × 10 = 60.
  EXPECT_FLOAT_EQ(panel->zMoveSpeed, -6.0f);
  EXPECT_NEAR(y(), 60.0f, 1e-3f);
  float last = y();
  // Twenty seconds of game time let the movement run out. The small tolerance allows for rounding
  // but not for the content sliding back, and the upper bound has to hold in each frame.
  for (int i = 0; i < 200; ++i) {
    world.Step(0.1f);
    EXPECT_GE(y(), last - 1e-3f);
    EXPECT_LE(y(), 500.0f);
    last = y();
  }
  EXPECT_GT(y(), 60.0f);

  // A step that would leave the range is not taken.
  contentObject->transform().SetLocalPosition({0, 499, 0});
  // From 499 a speed of −50 would carry the content past 500. The whole step is dropped, so it
  // stays at 499 and isn't moved to the bound; only content already outside is put back on it.
  panel->zMoveSpeed = -50;
  world.Step(0.1f);
  EXPECT_FLOAT_EQ(y(), 499.0f);
}

TEST_F(DragPanelTest, CenterOnPutsTheItemAtTheOrigin) {
  engine::SceneObject* item = world.CreateObject("item", contentObject);
  item->transform().SetLocalPosition({10, -240, 0});
  contentObject->transform().SetLocalPosition({7, 7, 7});
  panel->CenterOn(item);
  // Only the item's y counts: −240 becomes a content y of 240. The item's x of 10 and the
  // content's former x and z are dropped.
  EXPECT_EQ(contentObject->transform().localPosition(), glm::vec3(0, 240, 0));
}

// ---- value and text boxes ----------------------------------------------------------------

TEST_F(WidgetTest, ValueBoxSizesHidesAndForwards) {
  engine::SceneObject* root = world.CreateObject("value");
  // The root stays inactive while the box is put together, so that it is first activated with its
  // references and flags already set.
  root->SetActive(false);
  auto* box = root->AddComponent<GUI_ValueUI>();
  engine::SceneObject* bg = world.CreateObject("bg", root);
  bg->AddComponent<engine::RectTransform>();  // as scene data carries it
  box->background = bg->AddComponent<engine::Image>();
  box->valueText = world.CreateObject("value", root)->AddComponent<engine::Text>();
  box->iconText = world.CreateObject("iconText", root)->AddComponent<engine::Text>();
  engine::SceneObject* sliderObject = world.CreateObject("slider", root);
  sliderObject->AddComponent<engine::RectTransform>();
  box->slider = sliderObject->AddComponent<engine::Slider>();
  engine::SceneObject* buttonObject = world.CreateObject("button", root);
  buttonObject->AddComponent<engine::Image>();
  box->eventButton = buttonObject->AddComponent<GUI_Button>();
  // This is the only optional part switched on, so after the first frame the button is visible
  // while the icon text and the slider are hidden.
  box->showEventButton = true;
  root->SetActive(true);
  world.Step(0.1f);

  // The background is 12 wider than the box's width: 312 here for a width of 300, and 112 after
  // SetWidth(100).
  EXPECT_EQ(box->background->rectTransform()->size(), glm::vec2(312, 60));
  EXPECT_EQ(sliderObject->GetComponent<engine::RectTransform>()->size(), glm::vec2(280, 40));
  EXPECT_FALSE(box->iconText->gameObject()->activeSelf());
  EXPECT_FALSE(sliderObject->activeSelf());
  EXPECT_TRUE(buttonObject->activeSelf());

  box->SetWidth(100);
  EXPECT_EQ(box->background->rectTransform()->size(), glm::vec2(112, 60));
  box->SetValue("1200");
  box->SetIconValue("x2");
  EXPECT_EQ(box->valueText->text(), "1200");
  EXPECT_EQ(box->iconText->text(), "x2");
  // The slider takes the value although its object is hidden, so values can be set before it is
  // shown.
  box->SetSliderValue(0.25f);
  EXPECT_FLOAT_EQ(box->slider->value(), 0.25f);
  int clicks = 0;
  box->SetButtonEvent([&] { ++clicks; });
  box->eventButton->button()->Click();
  EXPECT_EQ(clicks, 1);
}

TEST_F(WidgetTest, SliderImageWidthFollowsItsValue) {
  engine::SceneObject* o = world.CreateObject("bar");
  o->AddComponent<engine::Image>()->rectTransform()->SetSizeDelta({400, 30});
  auto* bar = o->AddComponent<GUI_SliderImage>();
  // This first frame has to run before the value changes: curLenght then holds the full width of
  // 400, which later values scale. At 0.25 the width is 100, and the height of 30 is kept.
  world.Step(0.1f);
  EXPECT_FLOAT_EQ(bar->curLenght, 400.0f);
  bar->sliderValue = 0.25f;
  world.Step(0.1f);
  EXPECT_EQ(o->GetComponent<engine::RectTransform>()->size(), glm::vec2(100, 30));
}

TEST_F(WidgetTest, TextBoxHidesAnEmptyIconValue) {
  auto* box = world.CreateObject("box")->AddComponent<GUI_TextBox>();
  box->valueText = world.CreateObject("value")->AddComponent<engine::Text>();
  box->iconValueText = world.CreateObject("icon")->AddComponent<engine::Text>();
  box->textIcon = world.CreateObject("pic")->AddComponent<engine::Image>();
  box->SetText("300", "+20");
  EXPECT_EQ(box->valueText->text(), "300");
  EXPECT_EQ(box->iconValueText->text(), "+20");
  EXPECT_TRUE(box->iconValueText->gameObject()->activeSelf());
  // The second text is optional; leaving it out hides the icon text's object, which the earlier
  // call had shown.
  box->SetText("150");
  EXPECT_EQ(box->valueText->text(), "150");
  EXPECT_FALSE(box->iconValueText->gameObject()->activeSelf());

  engine::SceneObject* more = world.CreateObject("more");
  more->AddComponent<engine::Image>();
  box->moreButton = more->AddComponent<GUI_Button>();
  engine::SceneObject* sender = nullptr;
  box->AddButtonListener([&](engine::SceneObject* s) { sender = s; });
  box->moreButton->button()->Click();
  // The listener gets the button's own object as sender, not the box that forwarded the call.
  EXPECT_EQ(sender, more);
}

// ---- wheel layout ------------------------------------------------------------------------

TEST_F(WidgetTest, WheelPlacesChildrenClockwiseFromTheTop) {
  struct Case {
    const char* name;
    int children;
    float angle, start;
    bool middle;
    std::vector<float> degrees;  // clockwise from the top
  };
  // The step between children is the angle divided by their number, on an arc as well as on a full
  // circle. Three children over 90 degrees are 30 apart, and centring puts the first at −30, so
  // the children don't reach the ends of the arc at ±45.
  const Case cases[] = {
      {"full circle", 4, 360, 0, false, {0, 90, 180, 270}},
      {"started at 45", 2, 360, 45, false, {45, 225}},
      {"arc centred on the top", 3, 90, 0, true, {-30, 0, 30}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::SceneObject* root = world.CreateObject("wheel");
    root->AddComponent<engine::RectTransform>()->SetAnchoredPosition({100, 200});
    auto* wheel = root->AddComponent<Vok_WheelLayoutGroup>();
    wheel->m_radius = 50;
    wheel->middle = c.middle;
    wheel->SetAngle(c.angle);
    wheel->SetStartAngle(c.start);
    std::vector<engine::SceneObject*> children;
    for (int i = 0; i < c.children; ++i) {
      children.push_back(world.CreateObject("child", root));
      children.back()->AddComponent<engine::RectTransform>();
    }
    // The layout is rebuilt on the spot, so the positions can be read without stepping the world.
    engine::LayoutRebuilder::ForceRebuild(*root->GetComponent<engine::RectTransform>());
    for (int i = 0; i < c.children; ++i) {
      const float rad = c.degrees[i] * 3.14159265f / 180.0f;
      // Angles run clockwise from the top, so x takes the sine and y the cosine: 90 degrees at
      // radius 50 around (100, 200) is (150, 200).
      ExpectNear(children[i]->transform().position(), {100 + 50 * std::sin(rad), 200 + 50 * std::cos(rad), 0});
      // Each child is turned along with its place, and a clockwise turn is negative about z.
      // Adding 720 keeps the operand of fmod positive: 45 becomes 675 and then 315, and −30
      // becomes 750 and then 30.
      const float z = std::fmod(-c.degrees[i] + 720.0f, 360.0f);
      // The nudge of 0.001 before wrapping turns an angle read as 359.9999 into almost 0; without
      // it, it would be compared with 0 and miss by a full turn.
      EXPECT_NEAR(std::fmod(children[i]->transform().localEulerAngles().z + 0.001f, 360.0f), z + 0.001f, 1e-2f);
    }
    world.DestroyNow(root);
  }
}

TEST(WheelRotationTest, ClockwiseTurnAboutAPoint) {
  // The point above the centre moves to its right, and the z of 7 is dropped: the result lies in
  // the plane.
  ExpectNear(Vok_WheelLayoutGroup::RotateClockwise({0, 1, 7}, {0, 0, 0}, 90), {1, 0, 0});
  ExpectNear(Vok_WheelLayoutGroup::RotateClockwise({3, 2, 0}, {2, 2, 0}, 180), {1, 2, 0});
}

// ---- viewport ----------------------------------------------------------------------------

TEST_F(WidgetTest, ViewportFollowsTheMarkersOnScreen) {
  world.application().SetScreenSize(1000, 2000);
  engine::SceneObject* source = world.CreateObject("Main Camera");
  auto* sourceCamera = source->AddComponent<engine::Camera>();
  sourceCamera->orthographic = true;
  sourceCamera->orthographicSize = 5;  // 10 high, 5 wide on a 1:2 screen
  engine::SceneObject* topLeft = world.CreateObject("tl");
  // The view spans x from −2.5 to 2.5 and y from −5 to 5, so markers at ±1.25 and ±2.5 cut out the
  // middle half both ways: a rectangle starting at 0.25 with a size of 0.5.
  topLeft->transform().SetPosition({-1.25f, 2.5f, 10});
  engine::SceneObject* bottomRight = world.CreateObject("br");
  bottomRight->transform().SetPosition({1.25f, -2.5f, 10});

  engine::SceneObject* lens = world.CreateObject("lens");
  auto* camera = lens->AddComponent<engine::Camera>();
  // The lens camera starts disabled, so finding it enabled after the frame shows that the viewport
  // turned it on.
  camera->SetEnabled(false);
  auto* viewport = lens->AddComponent<UIViewport>();
  viewport->topLeft = topLeft;
  viewport->bottomRight = bottomRight;
  viewport->fullSize = 4;
  world.Step(0.1f);
  EXPECT_EQ(viewport->sourceCamera.get(), sourceCamera) << "the main camera when not set";
  EXPECT_TRUE(camera->enabled());
  EXPECT_NEAR(camera->rect.x, 0.25f, 1e-5f);
  EXPECT_NEAR(camera->rect.y, 0.25f, 1e-5f);
  EXPECT_NEAR(camera->rect.width, 0.5f, 1e-5f);
  EXPECT_NEAR(camera->rect.height, 0.5f, 1e-5f);
  // The lens size is fullSize scaled by the rectangle's share of the screen: 4 × 0.5 = 2. Width
  // and height are both 0.5 here, so this check doesn't tell which of them is used.
  EXPECT_NEAR(camera->orthographicSize, 2.0f, 1e-5f);

  // Hiding one marker is enough to turn the lens camera off on the next frame.
  topLeft->SetActive(false);
  world.Step(0.1f);
  EXPECT_FALSE(camera->enabled());
}

}  // namespace
}  // namespace game::testing
