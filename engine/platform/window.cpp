/*
 * Opens an SDL window together with a GL context the engine can use, trying the entries of
 * kContextKinds in order and keeping the first whose functions load. Each try sets the attributes,
 * makes a window, makes a context and fills the function table; a failed try takes down what it
 * made before the next begins. The remaining methods pass straight through to SDL for the window
 * that Open returned, and the destructor undoes the set-up in reverse order.
 */
#include "engine/platform/window.h"

#include "engine/core/log.h"
#include "engine/gl/gl_api.h"
#include "engine/sdl/sdl_library.h"

namespace engine::platform {
namespace {

struct ContextKind {
  bool es;
  int major, minor;
};

constexpr ContextKind kContextKinds[] = {{true, 3, 0}, {false, 3, 3}};

void RequestContext(const ContextKind& kind) {
  // Attributes persist from one try to the next, so they are reset first. They must be set before
  // CreateWindow, because SDL chooses the window's pixel format from them.
  sdl::Sdl().GL_ResetAttributes();
  sdl::Sdl().GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, kind.es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
  sdl::Sdl().GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, kind.major);
  sdl::Sdl().GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, kind.minor);
  sdl::Sdl().GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  sdl::Sdl().GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  sdl::Sdl().GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  sdl::Sdl().GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  sdl::Sdl().GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
}

// Fills the engine's GL function table for the context just made current (gl_functions.h);
// the browser build links its GL functions instead.
bool LoadFunctions(std::string& why) {
#if defined(__EMSCRIPTEN__)
  (void)why;
  return true;
#else
  return gl::LoadGlFunctions(sdl::Sdl().GL_GetProcAddress, why);
#endif
}

}  // namespace

std::unique_ptr<Window> Window::Open(const WindowOptions& options) {
  // SDL2 is loaded now, not at start: a headless run never maps it (sdl_library.h).
  std::string why;
  if (!sdl::SdlLibrary::Get(&why)) {
    log::Error("window: SDL2 could not be loaded ({0})", why);
    return nullptr;
  }
  // Touches stay touches, the mouse stays the mouse; the event translator picks the pointer.
  sdl::Sdl().SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  sdl::Sdl().SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  // Makes Android's back button arrive as the key SDLK_AC_BACK, which KeyFromSdl maps, instead of
  // leaving the app.
  sdl::Sdl().SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  if (sdl::Sdl().InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    log::Error("window: SDL video could not start: {0}", sdl::Sdl().GetError());
    return nullptr;
  }
  if (options.onVideoReady) options.onVideoReady();
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (options.fullScreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;

  // Made only once SDL video is up: from here on, returning null runs ~Window, whose QuitSubSystem
  // balances the InitSubSystem above.
  std::unique_ptr<Window> window(new Window());
  std::string unusable;   // why the last context made could not be used
  for (const ContextKind& kind : kContextKinds) {
    if (kind.es && options.desktopGl) continue;
    RequestContext(kind);
    window->window_ = sdl::Sdl().CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                       options.width, options.height, flags);
    if (!window->window_) {
      log::Warning("window: no window for {0} {1}.{2}: {3}", kind.es ? "OpenGL ES" : "OpenGL", kind.major,
                   kind.minor, sdl::Sdl().GetError());
      continue;
    }
    window->context_ = sdl::Sdl().GL_CreateContext(window->window_);
    // GL_CreateContext leaves the new context current, which loading its functions relies on. A
    // context that fails to load them is given up and the next kind gets its turn.
    if (window->context_ && LoadFunctions(unusable)) {
      window->es_ = kind.es;
      break;
    }
    if (window->context_) {
      log::Warning("window: the {0} {1}.{2} context cannot be used: {3}", kind.es ? "OpenGL ES" : "OpenGL",
                   kind.major, kind.minor, unusable);
      sdl::Sdl().GL_DeleteContext(window->context_);
      window->context_ = nullptr;
    } else {
      log::Warning("window: no {0} {1}.{2} context: {3}", kind.es ? "OpenGL ES" : "OpenGL", kind.major, kind.minor,
                   sdl::Sdl().GetError());
    }
    sdl::Sdl().DestroyWindow(window->window_);
    // Both pointers are null again after a failed try, so ~Window destroys nothing twice and the
    // check after the loop sees only a usable context.
    window->window_ = nullptr;
  }
  if (!window->context_) {
    if (unusable.empty()) log::Error("window: neither OpenGL ES 3.0 nor OpenGL 3.3 core is available");
    else log::Error("window: no usable OpenGL ES 3.0 or OpenGL 3.3 core context ({0})", unusable);
    return nullptr;
  }
  // The player paces frames itself; waiting for the display as well would halve the rate when
  // a frame misses a refresh.
  sdl::Sdl().GL_SetSwapInterval(0);
  const glm::ivec2 pixels = window->drawablePixels();
  log::Info("window: {0}x{1} pixels, {2} context", pixels.x, pixels.y, window->es_ ? "OpenGL ES 3" : "OpenGL 3.3 core");
  return window;
}

Window::~Window() {
  if (context_) sdl::Sdl().GL_DeleteContext(context_);
  if (window_) sdl::Sdl().DestroyWindow(window_);
  sdl::Sdl().QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

glm::ivec2 Window::sizePoints() const {
  glm::ivec2 size;
  sdl::Sdl().GetWindowSize(window_, &size.x, &size.y);
  return size;
}

// Can exceed sizePoints() because Open asks for SDL_WINDOW_ALLOW_HIGHDPI: at 2 pixels a point,
// 540x960 points give 1080x1920.
glm::ivec2 Window::drawablePixels() const {
  glm::ivec2 size;
  sdl::Sdl().GL_GetDrawableSize(window_, &size.x, &size.y);
  return size;
}

float Window::dpi() const {
  float diagonal = 0.0f;
  const int display = sdl::Sdl().GetWindowDisplayIndex(window_);
  if (display < 0 || sdl::Sdl().GetDisplayDPI(display, &diagonal, nullptr, nullptr) != 0) return 0.0f;
  return diagonal;
}

void Window::SetSizePoints(glm::ivec2 size) { sdl::Sdl().SetWindowSize(window_, size.x, size.y); }

// The desktop variant covers the display without changing its video mode. A failure is only
// logged, so ask fullScreen() for the state that resulted.
void Window::SetFullScreen(bool fullScreen) {
  if (sdl::Sdl().SetWindowFullscreen(window_, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
    log::Warning("window: full screen {0} failed: {1}", fullScreen ? "on" : "off", sdl::Sdl().GetError());
}

// SDL_WINDOW_FULLSCREEN_DESKTOP includes the SDL_WINDOW_FULLSCREEN bit, so this test also holds
// for the mode set above.
bool Window::fullScreen() const { return (sdl::Sdl().GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0; }

void Window::SetScreenSaverAllowed(bool allowed) {
  if (allowed) sdl::Sdl().EnableScreenSaver();
  else sdl::Sdl().DisableScreenSaver();
}

void Window::Swap() { sdl::Sdl().GL_SwapWindow(window_); }

}  // namespace engine::platform
