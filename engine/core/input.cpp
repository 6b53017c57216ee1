/*
 * Turns queued raw events into the state read during a frame. The Queue methods only append.
 * BeginFrame clears the previous frame's presses and releases, replays the queue in arrival order
 * through ButtonState and ApplyTouch, then derives the pointer's movement and empties the queue.
 * Held buttons, positions and extra touches carry over until an event or Clear changes them.
 */
#include "engine/core/input.h"

#include "engine/core/log.h"

namespace engine {

Input::Input() { queue_.reserve(kReservedEvents); }

// Key::Count only fills the key field here; BeginFrame does not read it for pointer or touch
// events.
void Input::QueuePointerDown(glm::vec2 pixels) { queue_.push_back({EventType::PointerDown, pixels, Key::Count}); }
void Input::QueuePointerMove(glm::vec2 pixels) { queue_.push_back({EventType::PointerMove, pixels, Key::Count}); }
void Input::QueuePointerUp(glm::vec2 pixels) { queue_.push_back({EventType::PointerUp, pixels, Key::Count}); }
void Input::QueueKeyDown(Key key) { QueueKey(EventType::KeyDown, key); }
void Input::QueueKeyUp(Key key) { QueueKey(EventType::KeyUp, key); }

void Input::QueueTouchDown(std::int64_t id, glm::vec2 pixels) {
  queue_.push_back({EventType::TouchDown, pixels, Key::Count, id});
}
void Input::QueueTouchMove(std::int64_t id, glm::vec2 pixels) {
  queue_.push_back({EventType::TouchMove, pixels, Key::Count, id});
}
void Input::QueueTouchUp(std::int64_t id) { queue_.push_back({EventType::TouchUp, {}, Key::Count, id}); }

void Input::ApplyTouch(const RawEvent& event) {
  Touch* begin = extraTouches_.data();
  Touch* end = begin + extraTouchCount_;
  // Stops at end when the id is not among the touches in use, which each case below tests for.
  Touch* found = begin;
  while (found != end && found->id != event.touch) ++found;
  switch (event.type) {
    case EventType::TouchDown:
      if (found != end) {
        found->position = event.position;
      } else if (extraTouchCount_ < kMaxExtraTouches) {
        extraTouches_[extraTouchCount_++] = {event.touch, event.position};
      }
      break;
    case EventType::TouchMove:
      if (found != end) found->position = event.position;
      break;
    case EventType::TouchUp:
      // The last touch fills the gap, so the used entries stay contiguous but their order can
      // change: lifting the first of 1, 2, 3 leaves 3, 2.
      if (found != end) {
        *found = extraTouches_[extraTouchCount_ - 1];
        --extraTouchCount_;
      }
      break;
    default: break;
  }
}

void Input::QueueKey(EventType type, Key key) {
  // BeginFrame indexes keys_ without a check of its own, so a bad key has to be stopped here. The
  // unsigned cast turns negative values into huge ones, which fail the same test.
  if (static_cast<std::size_t>(key) >= kKeyCount) {
    log::Warning("Input: key {0} is not a key; event dropped", static_cast<int>(key));
    return;
  }
  queue_.push_back({type, {}, key});
}

void Input::BeginFrame() {
  pointer_.BeginFrame();
  for (ButtonState& key : keys_) key.BeginFrame();
  glm::vec2 from = position_;
  for (const RawEvent& event : queue_) {
    switch (event.type) {
      case EventType::PointerDown:
        // With the pointer last at x 100, a press at 500 followed by a move to 510 gives a delta
        // of 10, not 410. A repeated down while held keeps the earlier start.
        if (!pointer_.held) from = event.position;
        pointer_.Down();
        position_ = event.position;
        break;
      case EventType::PointerMove: position_ = event.position; break;
      case EventType::PointerUp:
        pointer_.Up();
        position_ = event.position;
        break;
      case EventType::KeyDown: keys_[static_cast<std::size_t>(event.key)].Down(); break;
      case EventType::KeyUp: keys_[static_cast<std::size_t>(event.key)].Up(); break;
      case EventType::TouchDown:
      case EventType::TouchMove:
      case EventType::TouchUp: ApplyTouch(event); break;
    }
  }
  delta_ = position_ - from;
  queue_.clear();
}

// Null for a value outside the array, which the three queries below report as false.
const Input::ButtonState* Input::KeyState(Key key) const {
  const auto index = static_cast<std::size_t>(key);
  return index < kKeyCount ? &keys_[index] : nullptr;
}

bool Input::keyPressed(Key key) const {
  const ButtonState* state = KeyState(key);
  return state && state->pressed;
}
bool Input::keyHeld(Key key) const {
  const ButtonState* state = KeyState(key);
  return state && state->held;
}
bool Input::keyReleased(Key key) const {
  const ButtonState* state = KeyState(key);
  return state && state->released;
}

void Input::Clear() {
  queue_.clear();
  pointer_ = {};
  keys_ = {};
  position_ = glm::vec2(0.0f);
  delta_ = glm::vec2(0.0f);
  extraTouchCount_ = 0;
}

}  // namespace engine
