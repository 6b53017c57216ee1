// TtfLibrary: SDL2_ttf's functions, loaded with dlopen the first time a font face opens
// (linked instead in the browser build: lazy_library.h).
//
// Why not link it: SDL2_ttf needs SDL2 (and FreeType, HarfBuzz), which would map SDL2's whole
// set of display and sound libraries before main() in every run (see sdl_library.h). Text that
// is never measured or drawn — a headless start that lays out no text — never loads it.
//
// Contract: as SdlLibrary — Get() is thread-safe, loads once, null (with *why) when missing;
// Ttf() only where Get() has succeeded (a face exists), otherwise it stops the process with a
// message. GetError is SDL's (SDL2_ttf reports through it).
#pragma once

#include <SDL_ttf.h>

#include <string>

#include "engine/sdl/lazy_library.h"

namespace engine::sdl {

#define LONGSHOT_TTF_FUNCTIONS(X)                                                                  \
  X(Init) X(Quit) X(OpenFont) X(CloseFont) X(GlyphIsProvided32) X(FontAscent) X(FontDescent)         \
  X(FontLineSkip) X(GlyphMetrics32) X(GetFontKerningSizeGlyphs32) X(RenderUTF8_Blended)

struct TtfLibrary {
#define LONGSHOT_TTF_SLOT(name) decltype(&::TTF_##name) name = nullptr;
  LONGSHOT_TTF_FUNCTIONS(LONGSHOT_TTF_SLOT)
#undef LONGSHOT_TTF_SLOT
  decltype(&::SDL_GetError) GetError = nullptr;

  static constexpr const char* kSoname = "libSDL2_ttf-2.0.so.0";
  static constexpr const char* kName = "SDL2_ttf";
  static bool Bind(TtfLibrary& table, LibraryBinder& binder);
  static const TtfLibrary* Get(std::string* why = nullptr) { return LazyLibrary<TtfLibrary>::Get(why); }
};

inline const TtfLibrary& Ttf() { return LazyLibrary<TtfLibrary>::Require(); }

}  // namespace engine::sdl
