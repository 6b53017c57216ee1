// WindowedPlayer: the player on a screen — an SDL window, the GL renderer and (when the audio
// device opens) the SDL mixer as the audio backend, driving the same World as the headless
// player. In the background (pause) the mixer holds every voice until the app returns.
//
// Order: construct over a booted Player → Open() (window, GL context, renderer; false if no
// window or context could be made; the audio device opens on another thread meanwhile) → Run()
// or RunFrame() repeatedly. Destroy before the Player (it waits for a device still opening).
// Sounds go through a DeferredAudioBackend, installed by Open: they keep time there until the
// device has opened and then move to it. Each frame: (once the device has opened: hand it the
// sounds) → sleep to the target frame rate (not before the first) → events → World::Step(real
// seconds since the last frame, or FixedFrameStep with PlayerOptions::fixedStep) with the
// renderer as the world's render callback (the screen, then any screenshot requests) → swap →
// the application's requests (resolution, never-sleep).
// The screen size the world sees is the window's drawable in pixels, or after a full-screen
// resolution request the requested size, drawn scaled to fit the window (screen_mapping.h).
// Quitting (window closed, SDL_QUIT, Application::Quit) ends Run after that frame; the Player
// delivers the quit handler when it is destroyed.
// In the browser build (page_player.h) the browser calls RunFrame once per animation frame and
// paces it: RunFrame never sleeps there, and the page's size is the window's (FitToPage);
// resolution requests only set the screen's size, drawn scaled to fit the page, and never
// ask for the browser's full screen. The page going hidden pauses as the background does
// (SetBackground).
#pragma once

#include <cstdint>
#include <future>
#include <memory>

#include "engine/platform/screen_mapping.h"
#include "engine/platform/window.h"

namespace engine {
class DeferredAudioBackend;
class Player;
class World;
class SteadyRealClock;
namespace gl {
class FrameRenderer;
class Offscreen;
}  // namespace gl
namespace mixer {
class MixerBackend;
}  // namespace mixer
}  // namespace engine

namespace engine::platform {

class EventTranslator;
class FramePacer;

class WindowedPlayer {
 public:
  explicit WindowedPlayer(Player& player);
  ~WindowedPlayer();
  WindowedPlayer(const WindowedPlayer&) = delete;
  WindowedPlayer& operator=(const WindowedPlayer&) = delete;

  bool Open(const WindowOptions& options = {});
  // Runs until quit, or for `frames` frames when that is 0 or more; returns the exit code.
  int Run(std::int64_t frames = -1);
  // One frame; false once the application asked to quit.
  bool RunFrame();
  // As the app going to the background (true) or returning (false): the pause event once,
  // sounds held meanwhile; the same path as the window's minimise and restore events.
  void SetBackground(bool background);
  // The window takes this size in points (the browser build: the page's), and the screen
  // follows.
  void FitToPage(glm::ivec2 points);

  Window* window() const { return window_.get(); }
  // What the world plays through; its device() is the mixer once the device has opened.
  DeferredAudioBackend* sounds() const { return sounds_.get(); }
  gl::FrameRenderer* renderer() const { return renderer_.get(); }
  const ScreenMapping& mapping() const { return mapping_; }

 private:
  // Hands the opened device (or its absence) to the deferred sounds; `wait`: even if it is
  // still opening.
  void TakeOpenedAudio(bool wait);
  void UpdateSurface();
  void PauseChanged();   // after the translator's pause state changed: sounds, device facts
  void RenderScreen();
  void ApplyRequests();

  Player* player_;
  World* world_;
  std::unique_ptr<Window> window_;
  std::unique_ptr<gl::FrameRenderer> renderer_;
  std::unique_ptr<gl::Offscreen> scaled_screen_;
  std::unique_ptr<EventTranslator> events_;
  std::unique_ptr<SteadyRealClock> clock_;
  std::unique_ptr<FramePacer> pacer_;
  std::unique_ptr<DeferredAudioBackend> sounds_;
  std::unique_ptr<mixer::MixerBackend> audio_;
  std::future<std::unique_ptr<mixer::MixerBackend>> opening_audio_;
  std::int64_t frames_run_ = 0;
  ScreenMapping mapping_;
  glm::ivec2 logical_{0, 0};   // the requested full-screen size, or 0 for the drawable
  bool never_sleep_ = false;
};

// Opens a window over the booted player and runs it; 1 if no window could be opened.
int RunWindowed(Player& player, const WindowOptions& options = {});

}  // namespace engine::platform
