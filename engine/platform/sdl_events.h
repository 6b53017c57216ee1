// SDL events → the engine: pointer and keys into World::input(), pause, focus and quit to the
// world's components and the application.
//
// Contract: main thread; Translate is called for every event SDL_PollEvent gives, before the
// frame's World::Step. The pointer is the left mouse button or the first finger down; further
// fingers are the input's extra touches (they never become the pointer, even after it lifts),
// and mouse events SDL synthesises from touches are dropped so a touch never counts twice. Escape and the Android back button are Key::Back.
// Pause: minimising the window or the app going to the background pauses (once; a press still
// held is released there), restoring or returning resumes (once). A window close or SDL_QUIT
// asks the application to quit; the player sends the quit handler when its loop ends. Window
// size changes are only reported: the caller re-reads the window and updates the mapping and
// the screen size.
#pragma once

#include <SDL.h>

#include <optional>
#include <set>

#include "engine/core/input.h"
#include "engine/platform/screen_mapping.h"

namespace engine {
class World;
}

namespace engine::platform {

// Which engine key an SDL key is, if any.
std::optional<Key> KeyFromSdl(SDL_Keycode key);

class EventTranslator {
 public:
  enum Result : unsigned { kNone = 0, kSurfaceChanged = 1, kQuit = 2 };

  explicit EventTranslator(World& world) : world_(&world) {}

  void SetMapping(const ScreenMapping& mapping) { mapping_ = mapping; }
  const ScreenMapping& mapping() const { return mapping_; }

  // Returns a combination of Result bits.
  unsigned Translate(const SDL_Event& event);

  bool paused() const { return paused_; }
  // The pause an SDL event would make (minimise/background), for a backend that learns of it
  // otherwise (the browser's page visibility). Once per change.
  void Pause(bool paused);

 private:
  void PointerDown(glm::vec2 pixels);
  void PointerUp(glm::vec2 pixels);

  World* world_;
  ScreenMapping mapping_;
  bool paused_ = false;
  bool pointer_down_ = false;
  std::optional<SDL_FingerID> finger_;   // the finger that is the pointer
  std::set<SDL_FingerID> extra_fingers_; // the other fingers down
  bool mouse_down_ = false;
  glm::vec2 last_pointer_{0.0f};
};

}  // namespace engine::platform
