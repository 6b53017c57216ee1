/*
 * Fills the table of SDL2_mixer functions from one shared name list and reports whether all of
 * them were bound.
 */
#include "engine/mixer/mixer_library.h"

namespace engine::mixer {

bool MixerLibrary::Bind(MixerLibrary& t, sdl::LibraryBinder& binder) {
  bool ok = true;
#define LONGSHOT_MIX_BIND(name) ok &= LONGSHOT_BIND(binder, t.name, Mix_##name);
  LONGSHOT_MIX_FUNCTIONS(LONGSHOT_MIX_BIND)
#undef LONGSHOT_MIX_BIND
  return ok;
}

}  // namespace engine::mixer
