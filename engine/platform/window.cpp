#include "engine/platform/window.h"

#include "engine/core/log.h"

namespace engine::platform {
namespace {

struct ContextKind {
  bool es;
  int major, minor;
};

constexpr ContextKind kContextKinds[] = {{true, 3, 0}, {false, 3, 3}};

void RequestContext(const ContextKind& kind) {
  SDL_GL_ResetAttributes();
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, kind.es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, kind.major);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, kind.minor);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
}

}  // namespace

std::unique_ptr<Window> Window::Open(const WindowOptions& options) {
  // Touches stay touches, the mouse stays the mouse; the event translator picks the pointer.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    log::Error("window: SDL video could not start: {0}", SDL_GetError());
    return nullptr;
  }
  if (options.onVideoReady) options.onVideoReady();
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (options.fullScreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;

  std::unique_ptr<Window> window(new Window());
  for (const ContextKind& kind : kContextKinds) {
    if (kind.es && options.desktopGl) continue;
    RequestContext(kind);
    window->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                       options.width, options.height, flags);
    if (!window->window_) {
      log::Warning("window: no window for {0} {1}.{2}: {3}", kind.es ? "OpenGL ES" : "OpenGL", kind.major,
                   kind.minor, SDL_GetError());
      continue;
    }
    window->context_ = SDL_GL_CreateContext(window->window_);
    if (window->context_) {
      window->es_ = kind.es;
      break;
    }
    log::Warning("window: no {0} {1}.{2} context: {3}", kind.es ? "OpenGL ES" : "OpenGL", kind.major, kind.minor,
                 SDL_GetError());
    SDL_DestroyWindow(window->window_);
    window->window_ = nullptr;
  }
  if (!window->context_) {
    log::Error("window: neither OpenGL ES 3.0 nor OpenGL 3.3 core is available");
    return nullptr;
  }
  // The player paces frames itself; waiting for the display as well would halve the rate when
  // a frame misses a refresh.
  SDL_GL_SetSwapInterval(0);
  const glm::ivec2 pixels = window->drawablePixels();
  log::Info("window: {0}x{1} pixels, {2} context", pixels.x, pixels.y, window->es_ ? "OpenGL ES 3" : "OpenGL 3.3 core");
  return window;
}

Window::~Window() {
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

glm::ivec2 Window::sizePoints() const {
  glm::ivec2 size;
  SDL_GetWindowSize(window_, &size.x, &size.y);
  return size;
}

glm::ivec2 Window::drawablePixels() const {
  glm::ivec2 size;
  SDL_GL_GetDrawableSize(window_, &size.x, &size.y);
  return size;
}

float Window::dpi() const {
  float diagonal = 0.0f;
  const int display = SDL_GetWindowDisplayIndex(window_);
  if (display < 0 || SDL_GetDisplayDPI(display, &diagonal, nullptr, nullptr) != 0) return 0.0f;
  return diagonal;
}

void Window::SetSizePoints(glm::ivec2 size) { SDL_SetWindowSize(window_, size.x, size.y); }

void Window::SetFullScreen(bool fullScreen) {
  if (SDL_SetWindowFullscreen(window_, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
    log::Warning("window: full screen {0} failed: {1}", fullScreen ? "on" : "off", SDL_GetError());
}

bool Window::fullScreen() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0; }

void Window::SetScreenSaverAllowed(bool allowed) {
  if (allowed) SDL_EnableScreenSaver();
  else SDL_DisableScreenSaver();
}

void Window::Swap() { SDL_GL_SwapWindow(window_); }

}  // namespace engine::platform
