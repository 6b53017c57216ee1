// Window: the SDL window and its OpenGL context.
//
// Contract: main thread. Open() initialises SDL video, creates the window and makes an OpenGL
// ES 3.0 context current (SDL_GL_CONTEXT_PROFILE_ES), falling back to desktop OpenGL 3.3 core
// where ES is not offered; the engine's shaders are GLSL ES 3.00 in both cases (see
// engine/gl/device.h). It then loads the engine's GL functions for that context
// (engine/gl/gl_functions.h): a context whose driver lacks one is not taken. The window owns the context; destroy the renderer (every GL object)
// before the window. Sizes: the window in points, the drawable in pixels (high-DPI aware).
#pragma once

#include <SDL.h>

#include <glm/vec2.hpp>

#include <functional>
#include <memory>
#include <string>

namespace engine::platform {

// Phones show the game on the whole screen; desktops in a window of the phone's shape.
#if defined(__ANDROID__) || defined(__IPHONEOS__)
inline constexpr bool kFullScreenByDefault = true;
#else
inline constexpr bool kFullScreenByDefault = false;
#endif

struct WindowOptions {
  std::string title = "Longshot";
  int width = 540;    // points; a desktop default in the phone's portrait shape
  int height = 960;
  bool fullScreen = kFullScreenByDefault;   // at the display's size
  bool resizable = true;
  bool hidden = false;       // tests and benchmarks draw without showing the window
  bool desktopGl = false;    // skip OpenGL ES and take the desktop core fallback at once
  // Called once SDL video is up, before the window and its context are made (which loads the
  // GL driver, the slowest step): work that needs SDL started can begin there on another thread.
  std::function<void()> onVideoReady;
};

class Window {
 public:
  // Null (reason logged) if no window or no usable OpenGL ES 3.0 / GL 3.3 context could be made.
  static std::unique_ptr<Window> Open(const WindowOptions& options);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  SDL_Window* sdl() const { return window_; }
  bool es() const { return es_; }   // an OpenGL ES context (else desktop core)

  glm::ivec2 sizePoints() const;
  glm::ivec2 drawablePixels() const;
  float dpi() const;   // 0 when the display does not say

  void SetSizePoints(glm::ivec2 size);
  void SetFullScreen(bool fullScreen);
  bool fullScreen() const;
  void SetScreenSaverAllowed(bool allowed);

  void Swap();

 private:
  Window() = default;

  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  bool es_ = false;
};

}  // namespace engine::platform
