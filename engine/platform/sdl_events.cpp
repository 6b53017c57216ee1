/*
 * Turns SDL events into queued input and calls on the world, one event per Translate call. Mouse
 * and touch share one pointer: finger_ and mouse_down_ record which of them holds it, and while
 * one does, a press of the other is dropped or becomes an extra touch. Positions pass through
 * mapping_, so the mapping has to be current before events are translated. Pause, focus and quit
 * go straight to the world or its application; the result bits tell the caller what is left for it
 * to do.
 */
#include "engine/platform/sdl_events.h"

#include "engine/scene/world.h"

namespace engine::platform {

std::optional<Key> KeyFromSdl(SDL_Keycode key) {
  switch (key) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
      return Key::Back;
    case SDLK_SPACE:
      return Key::Space;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return Key::Return;
    case SDLK_LEFT:
      return Key::Left;
    case SDLK_RIGHT:
      return Key::Right;
    case SDLK_UP:
      return Key::Up;
    case SDLK_DOWN:
      return Key::Down;
    default:
      return std::nullopt;
  }
}

void EventTranslator::Pause(bool paused) {
  // Minimise and background events both end up here, so a repeat of the current state is dropped.
  if (paused == paused_) return;
  paused_ = paused;
  // The lift of a finger held while the app leaves never arrives; end the press here.
  if (paused && pointer_down_) {
    // The holder is cleared along with the release, so a late lift of the same finger or button
    // finds no match in Translate and queues no second up.
    finger_.reset();
    mouse_down_ = false;
    PointerUp(last_pointer_);
  }
  if (paused) {
    // Done even when no pointer is down, since an extra finger can outlast the pointer.
    for (SDL_FingerID finger : extra_fingers_) world_->input().QueueTouchUp(static_cast<std::int64_t>(finger));
    extra_fingers_.clear();
  }
  world_->SendApplicationPause(paused);
}

void EventTranslator::PointerDown(glm::vec2 pixels) {
  pointer_down_ = true;
  last_pointer_ = pixels;
  world_->input().QueuePointerDown(pixels);
}

void EventTranslator::PointerUp(glm::vec2 pixels) {
  pointer_down_ = false;
  last_pointer_ = pixels;
  world_->input().QueuePointerUp(pixels);
}

unsigned EventTranslator::Translate(const SDL_Event& event) {
  Input& input = world_->input();
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
      if (finger_) break;  // a finger already is the pointer
      mouse_down_ = true;
      PointerDown(mapping_.FromWindowPoint({event.button.x, event.button.y}));
      break;
    case SDL_MOUSEBUTTONUP:
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
      // An up whose down was dropped because a finger held the pointer, or whose press Pause
      // already ended, must not release anything.
      if (!mouse_down_) break;
      mouse_down_ = false;
      PointerUp(mapping_.FromWindowPoint({event.button.x, event.button.y}));
      break;
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID || finger_) break;
      // Kept up to date on moves as well, because Pause releases a held press at this position.
      last_pointer_ = mapping_.FromWindowPoint({event.motion.x, event.motion.y});
      input.QueuePointerMove(last_pointer_);
      break;
    case SDL_FINGERDOWN:
      if (finger_ || mouse_down_) {
        if (finger_ == event.tfinger.fingerId) break;
        extra_fingers_.insert(event.tfinger.fingerId);
        input.QueueTouchDown(static_cast<std::int64_t>(event.tfinger.fingerId),
                             mapping_.FromNormalisedTouch({event.tfinger.x, event.tfinger.y}));
        break;
      }
      finger_ = event.tfinger.fingerId;
      PointerDown(mapping_.FromNormalisedTouch({event.tfinger.x, event.tfinger.y}));
      break;
    case SDL_FINGERMOTION:
      // With fingers 1 and 2 down, lifting 1 clears finger_ while 2 still reports through this
      // branch; a finger 3 pressed then becomes the pointer.
      if (extra_fingers_.count(event.tfinger.fingerId)) {
        input.QueueTouchMove(static_cast<std::int64_t>(event.tfinger.fingerId),
                             mapping_.FromNormalisedTouch({event.tfinger.x, event.tfinger.y}));
        break;
      }
      if (finger_ != event.tfinger.fingerId) break;
      last_pointer_ = mapping_.FromNormalisedTouch({event.tfinger.x, event.tfinger.y});
      input.QueuePointerMove(last_pointer_);
      break;
    case SDL_FINGERUP:
      // erase returns how many it removed, so this both tests for an extra finger and forgets it.
      // After a pause it gives 0 and the late lift is dropped below.
      if (extra_fingers_.erase(event.tfinger.fingerId)) {
        input.QueueTouchUp(static_cast<std::int64_t>(event.tfinger.fingerId));
        break;
      }
      if (finger_ != event.tfinger.fingerId) break;
      finger_.reset();
      PointerUp(mapping_.FromNormalisedTouch({event.tfinger.x, event.tfinger.y}));
      break;
    case SDL_KEYDOWN:
      if (auto key = KeyFromSdl(event.key.keysym.sym)) input.QueueKeyDown(*key);
      break;
    case SDL_KEYUP:
      if (auto key = KeyFromSdl(event.key.keysym.sym)) input.QueueKeyUp(*key);
      break;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          return kSurfaceChanged;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          world_->SendApplicationFocus(true);
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          world_->SendApplicationFocus(false);
          break;
        case SDL_WINDOWEVENT_MINIMIZED:
          Pause(true);
          break;
        case SDL_WINDOWEVENT_RESTORED:
          Pause(false);
          return kSurfaceChanged;
        case SDL_WINDOWEVENT_CLOSE:
          world_->application().Quit();
          return kQuit;
        default:
          break;
      }
      break;
    case SDL_APP_WILLENTERBACKGROUND:
      Pause(true);
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      Pause(false);
      return kSurfaceChanged;
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
      world_->application().Quit();
      return kQuit;
    default:
      break;
  }
  return kNone;
}

}  // namespace engine::platform
