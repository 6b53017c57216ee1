// The automatic player's hands on the screen: which controls it may click, and that a click
// goes through the UI event system to the control's handler like a mouse click.
#include "engine/scene/world.h"
#include "game/autoplay/ui_driver.h"
#include "game/registration/registration.h"
#include "game/ui/widgets/gui_button.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace game {
namespace {

// One screen-space canvas at 1:1 scale on a 1080×1920 screen; every button 200×100.
constexpr const char* kScene = R"({"objects": [
  {"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "EventSystem"}], "children": [
    {"name": "Open", "components": [
      {"type": "RectTransform", "fields": {"anchoredPosition": [-300, 0], "sizeDelta": [200, 100]}},
      {"type": "Image"}, {"type": "Button"}, {"type": "GUI_Button"}],
     "children": [{"name": "Label", "components": [
      {"type": "RectTransform", "fields": {"sizeDelta": [200, 100]}},
      {"type": "Text", "fields": {"text": "Play"}}]}]},
    {"name": "Hidden", "active": false, "components": [
      {"type": "RectTransform", "fields": {"anchoredPosition": [0, 300], "sizeDelta": [200, 100]}},
      {"type": "Image"}, {"type": "Button"}, {"type": "GUI_Button"}]},
    {"name": "Disabled", "components": [
      {"type": "RectTransform", "fields": {"anchoredPosition": [0, 500], "sizeDelta": [200, 100]}},
      {"type": "Image"}, {"type": "Button", "fields": {"interactable": false}}, {"type": "GUI_Button"}]},
    {"name": "Greyed", "components": [
      {"type": "RectTransform", "fields": {"anchoredPosition": [0, 700], "sizeDelta": [200, 100]}},
      {"type": "Image"}, {"type": "Button"}, {"type": "GUI_Button", "fields": {"buttonEventState": "Off"}}]},
    {"name": "Outside", "components": [
      {"type": "RectTransform", "fields": {"anchoredPosition": [900, 0], "sizeDelta": [200, 100]}},
      {"type": "Image"}, {"type": "Button"}, {"type": "GUI_Button"}]},
    {"name": "Under", "components": [
      {"type": "RectTransform", "fields": {"anchoredPosition": [300, 0], "sizeDelta": [200, 100]}},
      {"type": "Image"}, {"type": "Button"}, {"type": "GUI_Button"}]},
    {"name": "Cover", "components": [
      {"type": "RectTransform", "fields": {"anchoredPosition": [300, 0], "sizeDelta": [400, 400]}},
      {"type": "Image"}]}
  ]}
]})";

// Loads the small canvas scene and steps one frame before each test, so that the controls are laid
// out at their screen positions when the driver asks for them. The screen size is set before
// loading because the expected points depend on it.
class UiDriverTest : public ::testing::Test {
 protected:
  UiDriverTest() {
    RegisterAllComponents();
    world.application().SetScreenSize(1080, 1920);
    EXPECT_TRUE(world.LoadSceneFromJson("ui", kScene, "ui.json")) << ::testing::PrintToString(world.lastLoadErrors());
    world.Step(1.0f / 60);
  }
  // Reaches inactive children too, which the driver's own Find does not, so tests can ask about
  // the hidden button. The name must exist, since the result is dereferenced unchecked.
  engine::SceneObject& Control(const std::string& name) { return *world.FindObject("Canvas")->FindChild(name); }
  // Press in one frame, release in the next, as the journey clicks.
  void Click(glm::vec2 point) {
    driver.Press(point);
    world.Step(1.0f / 60);
    driver.Release(point);
    world.Step(1.0f / 60);
  }

  // Declared before the driver, which is built from it and must not outlive it.
  engine::World world;
  autoplay::UiDriver driver{world};
};

// Each control fails for one reason. Outside has its centre at x = 540 + 900 = 1440, beyond the
// 1080 wide screen. Cover shares Under's centre and comes later in the canvas, so it lies on top.
// Open's own label also lies over it, but a control's child does not count as a cover.
TEST_F(UiDriverTest, SaysWhyAControlCannotTakeAClick) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"Open", ""},
      {"Hidden", "hidden"},
      {"Disabled", "disabled"},
      {"Greyed", "greyed out"},
      {"Outside", "off screen"},
      {"Under", "covered by Cover"},
  };
  for (const auto& [name, why] : cases) EXPECT_EQ(driver.WhyNotClickable(Control(name)), why) << name;
  EXPECT_EQ(driver.Find("Canvas/Hidden"), nullptr) << "a hidden control is not found";
  // The text comes from the Label child, as the button itself has none.
  EXPECT_EQ(autoplay::UiDriver::TextOf(Control("Open")), "Play");
}

TEST_F(UiDriverTest, AClickAtTheCentreReachesTheHandlerThroughTheEventSystem) {
  std::vector<std::string> clicked;
  // Under gets a listener as well, so its silence later shows that the click was blocked, not that
  // nobody was listening.
  for (const char* name : {"Open", "Under"})
    Control(name).GetComponent<GUI_Button>()->SetNewListener(
        [&](engine::SceneObject* sender) { clicked.push_back(sender->name()); });
  const auto open = autoplay::UiDriver::Centre(Control("Open"));
  ASSERT_TRUE(open);
  // Anchored positions count from the middle of the screen, so Open's centre is at 540 - 300 = 240
  // across and 1920 / 2 = 960 up.
  EXPECT_FLOAT_EQ(open->x, 540 - 300);
  EXPECT_FLOAT_EQ(open->y, 960);

  driver.Press(*open);
  world.Step(1.0f / 60);
  EXPECT_TRUE(clicked.empty()) << "a press alone is no click";
  driver.Release(*open);
  world.Step(1.0f / 60);
  EXPECT_EQ(clicked, std::vector<std::string>{"Open"});

  // Press and release both land on Cover, which has no button, so the list keeps its single entry.
  Click(*autoplay::UiDriver::Centre(Control("Under")));
  EXPECT_EQ(clicked, std::vector<std::string>{"Open"}) << "the cover takes the click";
}

// An open point is where a press reaches the game and not the interface. The second check, on a
// button's centre, shows that OverUi does not simply answer false everywhere.
TEST_F(UiDriverTest, AnOpenPointLiesOverNoControl) {
  const auto point = driver.OpenPoint();
  ASSERT_TRUE(point);
  EXPECT_FALSE(driver.OverUi(*point));
  EXPECT_TRUE(driver.OverUi(*autoplay::UiDriver::Centre(Control("Open"))));
}

}  // namespace
}  // namespace game
