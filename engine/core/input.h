// Pointer and key state for one frame.
//
// Contract: backends and tests queue raw events at any time on the main thread; the world calls
// BeginFrame() once at the start of each frame, which applies the queued events in order and
// fixes the state that every component reads during that frame. The pointer is the mouse or
// the first touch. Further fingers are extra touches: they never move, press or release the
// pointer, and are read on their own (up to kMaxExtraTouches at once; more are dropped), so a
// control can be held with a second finger while the first one aims. Positions are pixels with
// the origin at the bottom-left of the screen, y up. Steady frames do not allocate: the queue
// keeps its capacity and the extra touches live in a fixed array.
#pragma once

#include <glm/vec2.hpp>

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/enum_names.h"

namespace engine {

// Back is Escape on desktop and the back key on Android.
enum class Key { Space, Back, Return, Left, Right, Up, Down, Count };

class Input {
 public:
  Input();

  // Raw events, applied at the next BeginFrame(). A down while already down (key repeat, a
  // second touch) or an up while already up is ignored.
  void QueuePointerDown(glm::vec2 pixels);
  void QueuePointerMove(glm::vec2 pixels);
  void QueuePointerUp(glm::vec2 pixels);
  void QueueKeyDown(Key key);
  void QueueKeyUp(Key key);
  // Extra touches, by the backend's finger id. A down for an id already down moves it; an up or
  // move for an unknown id is ignored.
  void QueueTouchDown(std::int64_t id, glm::vec2 pixels);
  void QueueTouchMove(std::int64_t id, glm::vec2 pixels);
  void QueueTouchUp(std::int64_t id);

  void BeginFrame();

  // A down and an up within one frame both register: pressed and released, not held.
  bool pointerPressed() const { return pointer_.pressed; }    // went down this frame
  bool pointerHeld() const { return pointer_.held; }          // down now
  bool pointerReleased() const { return pointer_.released; }  // went up this frame
  glm::vec2 pointerPosition() const { return position_; }
  // Movement during this frame. A press starts from where it lands, so touching the screen
  // somewhere new is not a jump of the pointer.
  glm::vec2 pointerDelta() const { return delta_; }
  int touchCount() const { return pointer_.held ? 1 : 0; }

  // A finger other than the pointer, held down now.
  struct Touch {
    std::int64_t id = 0;
    glm::vec2 position{0.0f};
  };
  static constexpr std::size_t kMaxExtraTouches = 4;
  std::span<const Touch> extraTouches() const { return {extraTouches_.data(), extraTouchCount_}; }

  bool keyPressed(Key key) const;
  bool keyHeld(Key key) const;
  bool keyReleased(Key key) const;

  // Drops queued events and all state (pointer up at the origin, no key down, no extra touch).
  void Clear();

 private:
  enum class EventType { PointerDown, PointerMove, PointerUp, KeyDown, KeyUp, TouchDown, TouchMove, TouchUp };
  struct RawEvent {
    EventType type;
    glm::vec2 position;
    Key key;
    std::int64_t touch = 0;
  };
  struct ButtonState {
    bool pressed = false;
    bool held = false;
    bool released = false;
    void BeginFrame() { pressed = released = false; }
    void Down() {
      if (!held) pressed = held = true;
    }
    void Up() {
      if (held) {
        held = false;
        released = true;
      }
    }
  };

  static constexpr std::size_t kKeyCount = static_cast<std::size_t>(Key::Count);
  static constexpr std::size_t kReservedEvents = 256;

  void QueueKey(EventType type, Key key);
  const ButtonState* KeyState(Key key) const;
  void ApplyTouch(const RawEvent& event);

  std::vector<RawEvent> queue_;
  ButtonState pointer_;
  std::array<ButtonState, kKeyCount> keys_{};
  glm::vec2 position_{0.0f};
  glm::vec2 delta_{0.0f};
  std::array<Touch, kMaxExtraTouches> extraTouches_{};
  std::size_t extraTouchCount_ = 0;
};

}  // namespace engine

LONGSHOT_ENUM_NAMES(engine::Key, {engine::Key::Space, "Space"}, {engine::Key::Back, "Back"},
                    {engine::Key::Return, "Return"}, {engine::Key::Left, "Left"},
                    {engine::Key::Right, "Right"}, {engine::Key::Up, "Up"}, {engine::Key::Down, "Down"});
