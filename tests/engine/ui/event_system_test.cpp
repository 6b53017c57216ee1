/*
 * Checks which graphic lies under a point and which objects receive pointer events, in what order.
 * Small handler components append what they receive to a log shared through g_log; a test queues
 * pointer input, steps the world and compares the log, which Take empties for the next check.
 * Raycasts are queried directly, often with no step after a change. The later tests put Button,
 * Toggle and EventTrigger on the same event path.
 */
#include "ui_fixture.h"

#include "engine/scene/scene_loader.h"
#include "engine/ui/event_trigger.h"
#include "engine/ui/image.h"
#include "engine/ui/mask.h"
#include "engine/ui/selectable.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

using ui_test::Placement;
using ui_test::UiTest;

// Handlers are created by type, from AddComponent or from scene data, so they cannot be handed a
// log. They find the running test's log here; it is null while no EventTest exists.
std::vector<std::string>* g_log = nullptr;

// Writes "<object>:<event>" for every event it receives.
class Recorder final : public engine::Component,
                       public engine::PointerEnterHandler,
                       public engine::PointerExitHandler,
                       public engine::PointerDownHandler,
                       public engine::PointerUpHandler,
                       public engine::PointerClickHandler,
                       public engine::BeginDragHandler,
                       public engine::DragHandler,
                       public engine::EndDragHandler,
                       public engine::DropHandler {
  LONGSHOT_COMPONENT(Recorder)

 public:
  void OnPointerEnter(engine::PointerEventData&) override { Note("enter"); }
  void OnPointerExit(engine::PointerEventData&) override { Note("exit"); }
  void OnPointerDown(engine::PointerEventData&) override { Note("down"); }
  void OnPointerUp(engine::PointerEventData&) override { Note("up"); }
  void OnPointerClick(engine::PointerEventData&) override { Note("click"); }
  void OnBeginDrag(engine::PointerEventData&) override { Note("begin"); }
  void OnDrag(engine::PointerEventData& d) override {
    Note("drag");
    lastDelta = d.delta;
  }
  void OnEndDrag(engine::PointerEventData&) override { Note("end"); }
  void OnDrop(engine::PointerEventData&) override { Note("drop"); }
  glm::vec2 lastDelta{0.0f};

 private:
  // The name prefix tells apart events that reach several objects. With no log set, the event is
  // dropped.
  void Note(const char* what) {
    if (g_log) g_log->push_back(object().name() + ":" + what);
  }
};

// Only clicks.
class ClickOnly final : public engine::Component, public engine::PointerClickHandler {
  LONGSHOT_COMPONENT(ClickOnly)

 public:
  void OnPointerClick(engine::PointerEventData&) override {
    if (g_log) g_log->push_back(object().name() + ":click");
  }
};

class EventTest : public UiTest {
 protected:
  EventTest() { g_log = &log; }
  // Runs before log is destroyed and before the base class is torn down, so an event sent during
  // that teardown finds null and not a dead vector.
  ~EventTest() override { g_log = nullptr; }

  // A 200 × 200 image with its bottom-left corner at (x, y) on the screen.
  engine::Image* Box(const std::string& name, engine::SceneObject* parent, float x, float y) {
    // Anchors and pivot are all at the lower left, so for a nested box x and y count from the
    // parent's lower-left corner.
    engine::RectTransform* rt = Rect(name, parent, {{0, 0}, {0, 0}, {0, 0}, {200, 200}, {x, y}});
    return Add<engine::Image>(rt);
  }
  engine::Image* Box(const std::string& name, float x, float y) { return Box(name, canvasObject, x, y); }

  // Returns the events since the last call and leaves the log empty, so each comparison covers one
  // action only.
  std::vector<std::string> Take() { return std::exchange(log, {}); }

  std::vector<std::string> log;
};

using Strings = std::vector<std::string>;

TEST_F(EventTest, TopmostGraphicWinsAndNonTargetsAreSkipped) {
  // This box covers 100..300 and the next one 150..350 on both axes. (200, 200) is in both, (120,
  // 120) only in the first, (20, 20) in neither. Later siblings are drawn on top.
  engine::Image* under = Box("under", 100, 100);
  engine::Image* over = Box("over", 150, 150);
  under->object().AddComponent<Recorder>();
  over->object().AddComponent<Recorder>();
  EXPECT_EQ(events->Raycast({200, 200}), over);
  EXPECT_EQ(events->Raycast({120, 120}), under);
  EXPECT_EQ(events->Raycast({20, 20}), nullptr);
  std::vector<engine::UiRaycastHit> hits;
  events->RaycastAll({200, 200}, hits);
  // Hits are listed from the topmost graphic down.
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].graphic, over);
  EXPECT_EQ(hits[1].graphic, under);

  // Three separate ways to take a graphic out of hit testing follow. Each is undone before the
  // next, so each is shown to work alone.
  over->SetRaycastTarget(false);
  EXPECT_EQ(events->Raycast({200, 200}), under);
  over->SetRaycastTarget(true);
  over->SetEnabled(false);
  EXPECT_EQ(events->Raycast({200, 200}), under);
  over->SetEnabled(true);
  over->object().SetActive(false);
  EXPECT_EQ(events->Raycast({200, 200}), under);
  over->object().SetActive(true);
  // Transparent graphics still block.
  over->SetAlpha(0);
  EXPECT_EQ(events->Raycast({200, 200}), over);
  // Rect edges count as inside.
  EXPECT_EQ(events->Raycast({350, 350}), over);
  // Half a unit past the corner at 150 + 200 = 350, and also outside the lower box, which ends at
  // 300.
  EXPECT_EQ(events->Raycast({350.5f, 350}), nullptr);
}

TEST_F(EventTest, LaterCanvasesAndHigherSortingOrdersAreOnTop) {
  engine::Image* low = Box("low", 0, 0);
  engine::SceneObject* popupObject = world.CreateObject("Popup");
  // Its sorting order is left at the default, so the canvas added later wins the tie.
  auto* popup = popupObject->AddComponent<engine::Canvas>();
  engine::Image* high = Box("high", popupObject, 0, 0);
  EXPECT_EQ(events->Raycast({50, 50}), high);
  // A lower order outweighs being created later. No step follows, so the raycast has to read the
  // current value.
  popup->sortingOrder = -1;
  EXPECT_EQ(events->Raycast({50, 50}), low);
  // Order 5 would put the popup on top again, which shows that a disabled canvas is ignored
  // whatever its order.
  popup->SetEnabled(false);
  popup->sortingOrder = 5;
  EXPECT_EQ(events->Raycast({50, 50}), low);
}

TEST_F(EventTest, SiblingOrderDecidesTheTopmostAtOnce) {
  engine::Image* first = Box("first", 0, 0);
  engine::Image* second = Box("second", 0, 0);
  // Lets the first drawing order take effect, so that the change below has an established order to
  // replace.
  world.Step(0.016f);
  EXPECT_EQ(events->Raycast({50, 50}), second);
  // No frame in between: the next raycast sees the new drawing order.
  second->object().SetSiblingIndex(0);
  EXPECT_EQ(events->Raycast({50, 50}), first);
}

TEST_F(EventTest, ClippingAncestorsLimitHits) {
  engine::RectTransform* viewport = Rect("viewport", canvasObject, {{0, 0}, {0, 0}, {0, 0}, {100, 100}, {0, 0}});
  Add<engine::RectMask2D>(viewport);
  // The item covers 50..250 and the viewport 0..100: (75, 75) is in both, (150, 150) only in the
  // item.
  engine::Image* item = Box("item", &viewport->object(), 50, 50);  // sticks out of the viewport
  EXPECT_EQ(events->Raycast({75, 75}), item);
  EXPECT_EQ(events->Raycast({150, 150}), nullptr);
  // Clipping ends with the mask component: its object stays active and its children stay where
  // they are.
  viewport->object().GetComponent<engine::RectMask2D>()->SetEnabled(false);
  EXPECT_EQ(events->Raycast({150, 150}), item);
}

TEST_F(EventTest, PointerOverUiFollowsThePointer) {
  Box("button", 100, 100);
  world.input().QueuePointerMove({150, 150});
  // Hovering is worked out from queued input, so the answer changes only after a step.
  world.Step(0.016f);
  EXPECT_TRUE(events->IsPointerOverUI());
  world.input().QueuePointerMove({500, 900});
  world.Step(0.016f);
  EXPECT_FALSE(events->IsPointerOverUI());
  EXPECT_EQ(engine::EventSystem::current(), events);
}

TEST_F(EventTest, PressAndReleaseOnTheSameControlClicks) {
  Box("button", 100, 100)->object().AddComponent<Recorder>();
  Click({150, 150});
  EXPECT_EQ(Take(), (Strings{"button:enter", "button:down", "button:up", "button:click", "button:exit"}));
  // Press and release within one frame is a click too.
  world.input().QueuePointerDown({150, 150});
  // Both events wait in the queue and are handled in order by the single step, so a tap shorter
  // than a frame is not lost. The exit at the end comes from the release, as the pointer itself
  // has not moved.
  world.input().QueuePointerUp({150, 150});
  world.Step(0.016f);
  EXPECT_EQ(Take(), (Strings{"button:enter", "button:down", "button:up", "button:click", "button:exit"}));
}

TEST_F(EventTest, ReleasingElsewhereDoesNotClick) {
  // These boxes cover x 100..300 and 400..600. Neither handles the press itself, yet the release
  // over the second must not count as a click on either.
  Box("a", 100, 100)->object().AddComponent<ClickOnly>();
  Box("b", 400, 100)->object().AddComponent<ClickOnly>();
  world.input().QueuePointerDown({150, 150});
  world.Step(0.016f);
  world.input().QueuePointerUp({450, 150});
  world.Step(0.016f);
  EXPECT_TRUE(Take().empty());
}

TEST_F(EventTest, DragAfterTheThresholdCancelsTheClickAndRunsBeginDragEndInOrder) {
  Box("strip", 100, 100)->object().AddComponent<Recorder>();
  world.input().QueuePointerDown({150, 150});
  world.Step(0.016f);
  world.input().QueuePointerMove({155, 150});  // 5 pixels: under the threshold
  world.Step(0.016f);
  EXPECT_EQ(Take(), (Strings{"strip:enter", "strip:down"}));
  // 15 pixels from the press, past the threshold of 10. Begin and the first drag event arrive in
  // the same frame.
  world.input().QueuePointerMove({165, 150});
  world.Step(0.016f);
  world.input().QueuePointerMove({190, 150});
  world.Step(0.016f);
  world.Step(0.016f);  // no movement: no drag event
  world.input().QueuePointerUp({190, 150});
  world.Step(0.016f);
  // The pointer is still over the strip on release, yet no click is logged. The drop goes to the
  // object under the pointer, here the strip itself, and comes before the end of its drag.
  EXPECT_EQ(Take(), (Strings{"strip:begin", "strip:drag", "strip:drag", "strip:up", "strip:drop", "strip:end",
                             "strip:exit"}));
}

TEST_F(EventTest, DragStartSendsPointerUpToAnotherPressReceiver) {
  engine::Image* list = Box("list", 0, 0);
  list->object().AddComponent<Recorder>();
  engine::Image* item = Box("item", &list->object(), 50, 50);
  item->object().AddComponent<ClickOnly>();
  engine::RectTransform* rt = item->rectTransform();
  // Shrinks the item to 50..150, so list area remains around it. The pointer goes from (100, 100)
  // to (100, 140) and stays on the item, so leaving it cannot be what prevents the click.
  rt->SetSizeDelta({100, 100});
  world.input().QueuePointerDown({100, 100});
  world.Step(0.016f);
  // The list receives the press (the item has no down handler... but has a click one).
  world.input().QueuePointerMove({100, 140});
  world.Step(0.016f);
  world.input().QueuePointerUp({100, 140});
  world.Step(0.016f);
  const Strings got = Take();
  // Only these events matter here, so the log is searched instead of being compared as a whole.
  EXPECT_EQ(std::count(got.begin(), got.end(), "item:click"), 0);
  // The item handles no drags, so the drag goes up to its parent, the list.
  EXPECT_NE(std::find(got.begin(), got.end(), "list:begin"), got.end());
  EXPECT_NE(std::find(got.begin(), got.end(), "list:end"), got.end());
}

TEST_F(EventTest, EventsBubbleToTheNearestAncestorThatHandlesThem) {
  engine::Image* panel = Box("panel", 0, 0);
  panel->object().AddComponent<Recorder>();
  // Covers 10..210 and is drawn over the panel, so the point (50, 50) hits the label first.
  engine::Image* label = Box("label", &panel->object(), 10, 10);  // no handlers of its own
  (void)label;
  Click({50, 50});
  // Enter/exit go to every object on the way up; the others stop at the first handler.
  EXPECT_EQ(Take(), (Strings{"panel:enter", "panel:down", "panel:up", "panel:click", "panel:exit"}));
  // Handlers on the child take the events instead.
  label->object().AddComponent<Recorder>();
  Click({50, 50});
  // Enter and exit are sent from the child outward. Down, up and click stop at the label and do
  // not reach the panel.
  EXPECT_EQ(Take(), (Strings{"label:enter", "panel:enter", "label:down", "label:up", "label:click", "label:exit",
                             "panel:exit"}));
  // Disabled handlers are passed over.
  label->object().GetComponent<Recorder>()->SetEnabled(false);
  Click({50, 50});
  const Strings again = Take();
  EXPECT_NE(std::find(again.begin(), again.end(), "panel:click"), again.end());
  // The press receiver is the down handler; a click handler below it does not get the click.
  label->object().AddComponent<ClickOnly>();
  // The label's Recorder is still disabled, so the nearest enabled down handler is the panel's.
  Click({50, 50});
  const Strings quirk = Take();
  EXPECT_EQ(std::find(quirk.begin(), quirk.end(), "label:click"), quirk.end());
}

TEST_F(EventTest, DragThresholdScalesWithTheScreensDensity) {
  EXPECT_FLOAT_EQ(events->dragThreshold(), 10);
  // Three times the base distance at 480 dpi. The threshold is read again without a step, so it
  // follows the density at once.
  world.application().SetDpi(480);
  EXPECT_FLOAT_EQ(events->dragThreshold(), 30);
}

TEST_F(EventTest, ButtonsClickWhenInteractableAndRunListenersThenHandlers) {
  engine::Image* image = Box("button", 100, 100);
  auto* button = image->object().AddComponent<engine::Button>();
  // Nobody assigned a target: the button picks up the graphic on its own object.
  EXPECT_EQ(button->targetGraphic(), image);
  int clicks = 0;
  button->onClick.Connect([&] { ++clicks; });
  Click({150, 150});
  EXPECT_EQ(clicks, 1);
  button->SetInteractable(false);
  // The button still lies under the pointer; only the listener count shows that the click was
  // refused.
  Click({150, 150});
  EXPECT_EQ(clicks, 1);
  button->SetInteractable(true);
  // Called directly, without a pointer, the click runs the same listeners.
  button->Click();
  EXPECT_EQ(clicks, 2);
}

TEST_F(EventTest, ButtonTintShowsItsStateOverTheUnscaledClock) {
  engine::Image* image = Box("button", 100, 100);
  auto* button = image->object().AddComponent<engine::Button>();
  image->SetColor({0, 1, 0, 1});  // game code recolours freely
  world.clock().SetTimeScale(0);  // controls react while the game is paused
  world.Step(0.016f);
  world.input().QueuePointerDown({150, 150});
  // Three steps give the fade 0.15 s of unscaled time to finish. With a time scale of 0, a fade on
  // scaled time would not move at all.
  world.Step(0.05f);
  world.Step(0.05f);
  world.Step(0.05f);
  EXPECT_EQ(button->state(), engine::Selectable::State::Pressed);
  // Compared exactly, so the fade has to land on its target colour and not merely come close.
  EXPECT_EQ(image->tint(), button->colors().pressedColor);
  EXPECT_EQ(image->color(), (engine::Color{0, 1, 0, 1}));
  // The drawn colour is colour times tint per channel: green is 1 * 0.78, and red and blue stay 0.
  // The image's own colour is left as the game set it.
  EXPECT_EQ(image->drawColor(), (engine::Color{0, 0.78f, 0, 1}));
  world.input().QueuePointerUp({150, 150});
  world.Step(0.2f);
  world.Step(0.2f);
  EXPECT_EQ(image->tint(), button->colors().normalColor);
  button->SetInteractable(false);
  world.Step(0.2f);
  world.Step(0.2f);
  EXPECT_EQ(image->tint(), button->colors().disabledColor);
}

TEST_F(EventTest, ToggleFlipsOnClickAndShowsItsCheckMark) {
  engine::Image* background = Box("toggle", 100, 100);
  engine::Image* check = Box("check", &background->object(), 0, 0);
  // The mark covers the same area as the toggle and is drawn over it; as it is no raycast target,
  // the click reaches the background.
  check->SetRaycastTarget(false);
  auto* toggle = background->object().AddComponent<engine::Toggle>();
  toggle->SetGraphic(check);
  // Assigning the graphic applies the current state at once: the toggle is off, so the mark is
  // invisible before any step.
  EXPECT_FLOAT_EQ(check->tint().a, 0);
  std::vector<bool> values;
  toggle->onValueChanged.Connect([&](bool on) { values.push_back(on); });
  Click({150, 150});
  EXPECT_TRUE(toggle->isOn());
  EXPECT_FLOAT_EQ(check->tint().a, 1);
  toggle->SetIsOn(true);  // unchanged: no notification
  // The second argument turns the notification off, but the mark must still follow the new state.
  toggle->SetIsOn(false, false);
  EXPECT_FLOAT_EQ(check->tint().a, 0);
  // Only the click was announced; neither of the two direct calls added an entry.
  EXPECT_EQ(values, (std::vector<bool>{true}));
}

TEST_F(EventTest, EventTriggerRunsTheEntriesOfEachEventType) {
  engine::Image* image = Box("trigger", 100, 100);
  auto* trigger = image->object().AddComponent<engine::EventTrigger>();
  int downs = 0, clicks = 0, drags = 0;
  // A reference to the trigger's own list. Adding an entry can move the others in memory, so each
  // listener is connected through back() right after its entry is added.
  auto& entries = trigger->entries();
  entries.emplace_back(engine::PointerEventType::PointerDown);
  entries.back().callback.Connect([&](engine::PointerEventData&) { ++downs; });
  entries.emplace_back(engine::PointerEventType::PointerClick);
  entries.back().callback.Connect([&](engine::PointerEventData&) { ++clicks; });
  // A second entry for the same event type; both must run, so one click counts as 2.
  entries.emplace_back(engine::PointerEventType::PointerClick);
  entries.back().callback.Connect([&](engine::PointerEventData&) { ++clicks; });
  entries.emplace_back(engine::PointerEventType::Drag);
  entries.back().callback.Connect([&](engine::PointerEventData&) { ++drags; });
  Click({150, 150});
  EXPECT_EQ(downs, 1);
  EXPECT_EQ(clicks, 2);
  Drag({150, 150}, {150, 250});
  EXPECT_EQ(drags, 4);
  // The drag ends at (150, 250), still inside the trigger's 100..300, so it is the drag that keeps
  // the release from counting as a click.
  EXPECT_EQ(clicks, 2);
}

TEST_F(EventTest, EventTriggerListenersComeFromSceneDataAndCopyWithTemplates) {
  // Has to come before loading, because the scene data names the component type by its string.
  engine::ComponentRegistry::Register<Recorder>();
  // The listener refers to its target by id. Recorder declares no Ping, which does not matter
  // here: the test reads the stored listener and sends no click.
  const std::string scene = R"({ "objects": [
    { "name": "Target", "id": "target", "components": [ { "type": "Recorder" } ] },
    { "name": "Canvas", "components": [ { "type": "Canvas" } ], "children": [
      { "name": "Pad", "components": [
        { "type": "RectTransform", "fields": { "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                                               "sizeDelta": [100, 100] } },
        { "type": "Image" },
        { "type": "EventTrigger", "fields": { "entries": [
          { "eventID": "PointerClick", "listeners": [ { "target": "target", "method": "Ping" } ] } ] } } ] } ] } ] })";
  ASSERT_TRUE(world.LoadSceneFromJson("ui", scene, "ui.json")) << testing::PrintToString(world.lastLoadErrors());
  world.Step(0.016f);
  engine::SceneObject* pad = world.FindObject("Canvas/Pad");
  // Stops the test here, as the next line would dereference a null pointer.
  ASSERT_NE(pad, nullptr);
  auto* trigger = pad->GetComponent<engine::EventTrigger>();
  ASSERT_EQ(trigger->entries().size(), 1u);
  EXPECT_EQ(trigger->entries()[0].eventID, engine::PointerEventType::PointerClick);
  // The size is asserted before the element is read, since indexing an empty vector is undefined.
  ASSERT_EQ(trigger->entries()[0].listeners.listeners.size(), 1u);
  EXPECT_EQ(trigger->entries()[0].listeners.listeners[0].method, "Ping");
  engine::SceneObject* copy = world.Instantiate(*pad, pad->parent());
  // The copy must carry the entries along, not just an EventTrigger with an empty list.
  EXPECT_EQ(copy->GetComponent<engine::EventTrigger>()->entries().size(), 1u);
}

}  // namespace
