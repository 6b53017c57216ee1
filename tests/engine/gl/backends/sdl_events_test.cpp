/*
 * Feeds hand-built SDL events to an event translator and checks what a world's input and
 * components make of them. Small builder functions zero an event and fill in the few fields a test
 * needs. In the fixture the translator writes into a world; a test sends events and then calls
 * Frame, because the pointer and key states are read after the world has stepped. Pause and focus
 * calls are gathered by a listener component and are checked without a step in between.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/sdl_events.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

namespace engine::platform {
namespace {

// Records each platform call as a word in the order of arrival, so a single comparison shows a
// missing, doubled or misplaced call.
class PlatformListener : public Component {
  LONGSHOT_COMPONENT(PlatformListener)

 public:
  std::vector<std::string> calls;

 protected:
  void OnApplicationPause(bool paused) override { calls.push_back(paused ? "pause" : "resume"); }
  void OnApplicationFocus(bool focused) override { calls.push_back(focused ? "focus" : "blur"); }
};

SDL_Event MouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  e.button.button = button;
  e.button.which = which;
  e.button.x = x;
  e.button.y = y;
  return e;
}

SDL_Event MouseMotion(int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.which = which;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}

// Finger positions are shares of the window from 0 to 1, unlike the mouse builders, which take
// window points.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = finger;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

SDL_Event Key(Uint32 type, SDL_Keycode key) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = key;
  return e;
}

SDL_Event Window(Uint8 event) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = event;
  return e;
}

SDL_Event Plain(Uint32 type) {
  SDL_Event e{};
  e.type = type;
  return e;
}

// A 540×960-point window on a 2× display: 1080×1920 pixels.
class Translation : public testing::Test {
 protected:
  void SetUp() override {
    // The mapping must be in place before the first event, as it turns window points into screen
    // pixels.
    translator.SetMapping(ScreenMapping({540, 960}, {1080, 1920}));
    listener = world.CreateObject("listener")->AddComponent<PlatformListener>();
  }
  void Send(const SDL_Event& e) { translator.Translate(e); }
  void Frame() { world.Step(1.0f / 60.0f); }
  const Input& input() { return world.input(); }

  World world;
  // Declared after the world it refers to, so it is built later and destroyed earlier.
  EventTranslator translator{world};
  PlatformListener* listener = nullptr;
};

TEST_F(Translation, LeftMouseIsThePointerInPixelsFromTheBottomLeft) {
  Send(MouseButton(SDL_MOUSEBUTTONDOWN, 100, 200));
  Frame();
  EXPECT_TRUE(input().pointerPressed());
  // Two pixels per point give x = 200; y is flipped from the last row, 1920 - 1 - 400 = 1519.
  EXPECT_EQ(input().pointerPosition(), glm::vec2(200, 1519));

  Send(MouseMotion(110, 190));
  Frame();
  EXPECT_TRUE(input().pointerHeld());
  // The mouse moved 10 points right and 10 up; doubled, and with y growing upwards, that is +20 on
  // both axes.
  EXPECT_EQ(input().pointerDelta(), glm::vec2(20, 20));   // right and up

  Send(MouseButton(SDL_MOUSEBUTTONUP, 110, 190));
  Frame();
  EXPECT_TRUE(input().pointerReleased());
  EXPECT_FALSE(input().pointerHeld());
}

TEST_F(Translation, OtherButtonsAndTouchMadeMouseEventsAreIgnored) {
  Send(MouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_RIGHT));
  // SDL can also report a touch as a mouse event under this id; taking it would count the same
  // touch twice.
  Send(MouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID));
  Frame();
  EXPECT_FALSE(input().pointerPressed());
  EXPECT_FALSE(input().pointerHeld());
}

TEST_F(Translation, OnlyTheFirstFingerIsThePointer) {
  Send(Finger(SDL_FINGERDOWN, 7, 0.25f, 0.5f));
  Frame();
  ASSERT_TRUE(input().pointerPressed());
  const glm::vec2 start = input().pointerPosition();
  EXPECT_NEAR(start.x, 270.0f, 0.01f);

  // A second finger lands, moves and lifts: the pointer neither moves nor lifts; the finger is
  // an extra touch while it is down.
  Send(Finger(SDL_FINGERDOWN, 8, 0.9f, 0.1f));
  // Landing and moving fall into one frame, which then shows the latest place: 0.8 of 1080 pixels
  // is 864.
  Send(Finger(SDL_FINGERMOTION, 8, 0.8f, 0.2f));
  Frame();
  ASSERT_EQ(input().extraTouches().size(), 1u);
  EXPECT_EQ(input().extraTouches()[0].id, 8);
  EXPECT_NEAR(input().extraTouches()[0].position.x, 0.8f * 1080.0f, 0.01f);
  Send(Finger(SDL_FINGERUP, 8, 0.8f, 0.2f));
  Frame();
  EXPECT_TRUE(input().extraTouches().empty());
  EXPECT_TRUE(input().pointerHeld());
  EXPECT_FALSE(input().pointerReleased());
  EXPECT_EQ(input().pointerPosition(), start);

  Send(Finger(SDL_FINGERMOTION, 7, 0.5f, 0.5f));
  Frame();
  // From 0.25 to 0.5 of a width of 1080 pixels is 540 - 270 = 270.
  EXPECT_NEAR(input().pointerDelta().x, 270.0f, 0.01f);

  Send(Finger(SDL_FINGERUP, 7, 0.5f, 0.5f));
  Frame();
  EXPECT_TRUE(input().pointerReleased());

  // With the first finger gone, the next finger down becomes the pointer.
  Send(Finger(SDL_FINGERDOWN, 9, 0.1f, 0.1f));
  Frame();
  EXPECT_TRUE(input().pointerPressed());
}

TEST_F(Translation, MouseDoesNotMoveThePointerWhileAFingerHoldsIt) {
  Send(Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f));
  Frame();
  const glm::vec2 held = input().pointerPosition();
  Send(MouseMotion(0, 0));
  // A left button release would end a mouse press, but here the finger owns the pointer, so it
  // must stay held.
  Send(MouseButton(SDL_MOUSEBUTTONUP, 0, 0));
  Frame();
  EXPECT_TRUE(input().pointerHeld());
  EXPECT_EQ(input().pointerPosition(), held);
}

TEST_F(Translation, EscapeAndTheAndroidBackButtonAreBack) {
  for (SDL_Keycode key : {SDLK_ESCAPE, SDLK_AC_BACK}) {
    Send(Key(SDL_KEYDOWN, key));
    Frame();
    EXPECT_TRUE(input().keyPressed(engine::Key::Back)) << SDL_GetKeyName(key);
    // Without this release the second key of the loop would not count as a new press.
    Send(Key(SDL_KEYUP, key));
    Frame();
    EXPECT_TRUE(input().keyReleased(engine::Key::Back));
  }
  EXPECT_EQ(KeyFromSdl(SDLK_SPACE), engine::Key::Space);
  // A key the engine has no use for gives an empty result, not some default key.
  EXPECT_EQ(KeyFromSdl(SDLK_a), std::nullopt);
}

TEST_F(Translation, PauseAndResumeReachComponentsOnceEach) {
  Send(Window(SDL_WINDOWEVENT_MINIMIZED));
  Send(Plain(SDL_APP_WILLENTERBACKGROUND));   // the same going away, reported twice
  EXPECT_TRUE(translator.paused());
  Send(Plain(SDL_APP_DIDENTERFOREGROUND));
  Send(Window(SDL_WINDOWEVENT_RESTORED));
  EXPECT_FALSE(translator.paused());
  Send(Window(SDL_WINDOWEVENT_FOCUS_LOST));
  Send(Window(SDL_WINDOWEVENT_FOCUS_GAINED));
  // Six events make four calls: the second report of leaving and the second of returning change
  // nothing.
  EXPECT_EQ(listener->calls, (std::vector<std::string>{"pause", "resume", "blur", "focus"}));
}

TEST_F(Translation, APressHeldWhileTheAppLeavesIsReleased) {
  Send(Finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f));
  Frame();
  // No finger-up event is sent for finger 3, so the release has to come from the translator when
  // the app leaves.
  Send(Plain(SDL_APP_WILLENTERBACKGROUND));
  Frame();
  EXPECT_TRUE(input().pointerReleased());
  // Back again, a new touch is a new press (the old finger no longer holds the pointer).
  Send(Plain(SDL_APP_DIDENTERFOREGROUND));
  Send(Finger(SDL_FINGERDOWN, 4, 0.2f, 0.2f));
  Frame();
  EXPECT_TRUE(input().pointerPressed());
}

TEST_F(Translation, ClosingAsksTheApplicationToQuit) {
  // The return value tells the caller what to act on; a size change must not ask the application
  // to quit.
  EXPECT_EQ(translator.Translate(Window(SDL_WINDOWEVENT_SIZE_CHANGED)), EventTranslator::kSurfaceChanged);
  EXPECT_FALSE(world.application().quitRequested());
  EXPECT_EQ(translator.Translate(Plain(SDL_QUIT)), EventTranslator::kQuit);
  EXPECT_TRUE(world.application().quitRequested());
}

}  // namespace
}  // namespace engine::platform
