/*
 * Fills the SDL2 function table from its name list.
 */
#include "engine/sdl/sdl_library.h"

namespace engine::sdl {

bool SdlLibrary::Bind(SdlLibrary& t, LibraryBinder& binder) {
  bool ok = true;
// No short-circuit: later slots still bind after a miss.
#define LONGSHOT_SDL_BIND(name) ok &= LONGSHOT_BIND(binder, t.name, SDL_##name);
  LONGSHOT_SDL_FUNCTIONS(LONGSHOT_SDL_BIND)
#undef LONGSHOT_SDL_BIND
  return ok;
}

}  // namespace engine::sdl
