// SdlLibrary: SDL2's functions, loaded with dlopen the first time a window, the audio device
// or a glyph picture needs them (linked instead in the browser build: lazy_library.h).
//
// Why not link it: Debian's SDL2 links X11, Wayland, PulseAudio, ALSA, libdecor and more; linked,
// the loader maps and relocates them all before main() in every run, headless runs included,
// which never open a window. Only SDL's headers (types, constants, macros) are used directly.
//
// Contract: Get() is thread-safe and loads at most once per process; it returns null (and sets
// *why) when the library or one of its functions is missing. Sdl() is for code that runs only
// once Get() has succeeded (a window or an audio device exists): it stops the process with a
// message otherwise. The table stays valid until exit (the library is never closed).
#pragma once

#include <SDL.h>

#include <string>

#include "engine/sdl/lazy_library.h"

namespace engine::sdl {

// Every SDL2 function the engine calls, once: each becomes a member of the same name without
// the SDL_ prefix (SDL_GL_SwapWindow → GL_SwapWindow).
#define LONGSHOT_SDL_FUNCTIONS(X)                                                                             \
  X(GetError) X(SetHint) X(InitSubSystem) X(QuitSubSystem) X(GetTicks64) X(free) X(PollEvent)                 \
  X(GetPreferredLocales) X(GL_ResetAttributes) X(GL_SetAttribute) X(GL_CreateContext)                         \
  X(GL_DeleteContext) X(GL_SetSwapInterval) X(GL_SwapWindow) X(GL_GetDrawableSize) X(GL_GetProcAddress)       \
  X(CreateWindow) X(DestroyWindow) X(GetWindowSize) X(SetWindowSize) X(SetWindowFullscreen) X(GetWindowFlags) \
  X(GetWindowDisplayIndex) X(GetDisplayDPI) X(EnableScreenSaver) X(DisableScreenSaver)                        \
  X(FreeSurface) X(ConvertSurfaceFormat) X(LockSurface) X(UnlockSurface) X(RWFromFile) X(GetBasePath)

struct SdlLibrary {
#define LONGSHOT_SDL_SLOT(name) decltype(&::SDL_##name) name = nullptr;
  LONGSHOT_SDL_FUNCTIONS(LONGSHOT_SDL_SLOT)
#undef LONGSHOT_SDL_SLOT

  static constexpr const char* kSoname = "libSDL2-2.0.so.0";
  static constexpr const char* kName = "SDL2";
  static bool Bind(SdlLibrary& table, LibraryBinder& binder);
  static const SdlLibrary* Get(std::string* why = nullptr) { return LazyLibrary<SdlLibrary>::Get(why); }
};

inline const SdlLibrary& Sdl() { return LazyLibrary<SdlLibrary>::Require(); }

}  // namespace engine::sdl
