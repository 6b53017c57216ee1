#include "engine/sdl/ttf_library.h"

namespace engine::sdl {

bool TtfLibrary::Bind(TtfLibrary& t, LibraryBinder& binder) {
  bool ok = true;
#define LONGSHOT_TTF_BIND(name) ok &= LONGSHOT_BIND(binder, t.name, TTF_##name);
  LONGSHOT_TTF_FUNCTIONS(LONGSHOT_TTF_BIND)
#undef LONGSHOT_TTF_BIND
  // dlsym on the handle also searches what it depends on: SDL2, where the errors are kept.
  ok &= LONGSHOT_BIND(binder, t.GetError, SDL_GetError);
  return ok;
}

}  // namespace engine::sdl
