#include "engine/platform/windowed_player.h"

#include "engine/audio/deferred_audio_backend.h"
#include "engine/core/game_clock.h"
#include "engine/core/log.h"
#include "engine/gl/frame_renderer.h"
#include "engine/gl/offscreen.h"
#include "engine/gl/screenshot.h"
#include "engine/mixer/mixer_backend.h"
#include "engine/platform/device_facts.h"
#include "engine/platform/frame_pacer.h"
#include "engine/platform/sdl_events.h"
#include "engine/player/headless_player.h"
#include "engine/scene/world.h"
#include "engine/sdl/sdl_library.h"

#include <chrono>

namespace engine::platform {
namespace {

#if defined(__EMSCRIPTEN__)
constexpr bool kBrowser = true;
#else
constexpr bool kBrowser = false;
#endif

}  // namespace

WindowedPlayer::WindowedPlayer(Player& player) : player_(&player), world_(&player.world()) {}

WindowedPlayer::~WindowedPlayer() {
  if (world_) world_->SetRenderCallback(nullptr);
  if (sounds_) SetAudioBackend(nullptr);
  // A device still opening is waited for, then closed, before video stops.
  if (opening_audio_.valid()) opening_audio_.get();
  audio_.reset();
  sounds_.reset();
  // GL objects go before the context that owns them.
  scaled_screen_.reset();
  renderer_.reset();
  window_.reset();
}

bool WindowedPlayer::Open(const WindowOptions& options) {
  // The audio device opens while the window and the renderer are made and the first frames
  // run; until it is there, sounds keep time in the deferred backend and move to the device
  // when it arrives (TakeOpenedAudio), so none is lost and no frame waits for it.
  sounds_ = std::make_unique<DeferredAudioBackend>();
  SetAudioBackend(sounds_.get());
  WindowOptions opening = options;
  opening.onVideoReady = [this, &options] {
    if (options.onVideoReady) options.onVideoReady();
    opening_audio_ = mixer::MixerBackend::OpenInBackground();
  };
  window_ = Window::Open(opening);
  if (!window_) {
    TakeOpenedAudio(true);
    return false;
  }
  renderer_ = std::make_unique<gl::FrameRenderer>();
  if (!renderer_->valid()) {
    log::Error("windowed player: the renderer's shaders did not build");
    return false;
  }
  events_ = std::make_unique<EventTranslator>(*world_);
  clock_ = std::make_unique<SteadyRealClock>();
  pacer_ = std::make_unique<FramePacer>(*clock_);
  ApplyDeviceFacts(world_->application());
  UpdateSurface();
  world_->SetRenderCallback([this] { RenderScreen(); });
  return true;
}

void WindowedPlayer::TakeOpenedAudio(bool wait) {
  if (!opening_audio_.valid()) return;
  if (!wait && opening_audio_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
  // Without an audio device the sounds go on keeping time silently.
  audio_ = opening_audio_.get();
  if (!window_) audio_.reset();
  if (audio_ && events_ && events_->paused()) audio_->Suspend(true);
  sounds_->Attach(audio_.get());
}

void WindowedPlayer::UpdateSurface() {
  mapping_ = ScreenMapping(window_->sizePoints(), window_->drawablePixels(), logical_);
  events_->SetMapping(mapping_);
  const glm::ivec2 screen = mapping_.screenPixels();
  world_->application().SetScreenSize(screen.x, screen.y);
  world_->application().SetDpi(window_->dpi());
}

void WindowedPlayer::RenderScreen() {
  const Application& app = world_->application();
  const glm::ivec2 screen(app.screenWidth(), app.screenHeight());
  const glm::ivec2 drawable = window_->drawablePixels();
  if (screen == drawable) {
    renderer_->Render(*world_, {0, drawable.x, drawable.y});
  } else {
    // The screen has a size of its own: draw it offscreen and fit it into the window.
    if (!scaled_screen_) scaled_screen_ = std::make_unique<gl::Offscreen>(renderer_->device(), screen.x, screen.y);
    scaled_screen_->Resize(screen.x, screen.y);
    renderer_->Render(*world_, scaled_screen_->target());
    const PixelRect content = ScreenMapping(window_->sizePoints(), drawable, screen).contentRect();
    gl::Device& device = renderer_->device();
    device.BindFramebuffer(0);
    device.SetScissor(false);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    gl::Blit(device, scaled_screen_->target(), {0, drawable.x, drawable.y}, content.x, content.y, content.width,
             content.height);
  }
  gl::SaveRequestedScreenshots(*renderer_, *world_);
}

void WindowedPlayer::SetBackground(bool background) {
  if (!events_ || background == events_->paused()) return;
  events_->Pause(background);
  PauseChanged();
}

void WindowedPlayer::PauseChanged() {
  if (audio_) audio_->Suspend(events_->paused());
  if (!events_->paused()) ApplyDeviceFacts(world_->application());
}

void WindowedPlayer::FitToPage(glm::ivec2 points) {
  if (!window_ || points.x <= 0 || points.y <= 0) return;
  window_->SetSizePoints(points);
  UpdateSurface();
}

void WindowedPlayer::ApplyRequests() {
  Application& app = world_->application();
  if (auto request = app.TakeResolutionRequest()) {
    if (kBrowser) {
      // The page decides the canvas's size: the requested screen is drawn scaled into it.
      logical_ = {request->width, request->height};
      UpdateSurface();
    } else if (request->fullScreen) {
      logical_ = {request->width, request->height};
      window_->SetFullScreen(true);
      UpdateSurface();
    } else {
      logical_ = {0, 0};
      window_->SetFullScreen(false);
      const glm::vec2 scale = glm::vec2(mapping_.drawablePixels()) / glm::vec2(mapping_.windowPoints());
      window_->SetSizePoints(glm::ivec2(glm::vec2(request->width, request->height) / scale));
      // The window reports its new size with a size event; until then the screen keeps the
      // size the request gave it.
    }
  }
  if (app.neverSleep() != never_sleep_) {
    never_sleep_ = app.neverSleep();
    window_->SetScreenSaverAllowed(!never_sleep_);
  }
}

bool WindowedPlayer::RunFrame() {
  TakeOpenedAudio(false);
  // The wait for the frame rate comes before a frame rather than after it, so the last frame
  // of a run (--frames) ends the process at once.
#if !defined(__EMSCRIPTEN__)
  // The browser calls each frame and paces them itself.
  if (frames_run_ > 0) SleepSeconds(pacer_->SecondsToWait(world_->application().targetFrameRate()));
#endif
  ++frames_run_;
  const double measured = pacer_->BeginFrame();
  const float delta =
      player_->options().fixedStep ? FixedFrameStep(world_->application()) : static_cast<float>(measured);
  SDL_Event event;
  while (sdl::Sdl().PollEvent(&event)) {
    const bool wasPaused = events_->paused();
    const unsigned result = events_->Translate(event);
    if (result & EventTranslator::kSurfaceChanged) UpdateSurface();
    if (wasPaused != events_->paused()) PauseChanged();
  }
  world_->Step(delta);
  window_->Swap();
  ApplyRequests();
  return !world_->application().quitRequested();
}

int WindowedPlayer::Run(std::int64_t frames) {
  for (std::int64_t frame = 0; frames < 0 || frame < frames; ++frame)
    if (!RunFrame()) break;
  return 0;
}

int RunWindowed(Player& player, const WindowOptions& options) {
  WindowedPlayer windowed(player);
  if (!windowed.Open(options)) {
    log::Error("no window could be opened; run with --headless on machines without a display");
    return 1;
  }
  return windowed.Run(player.options().frames);
}

}  // namespace engine::platform
