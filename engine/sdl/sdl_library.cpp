#include "engine/sdl/sdl_library.h"

#include "engine/sdl/shared_library.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace engine::sdl {
namespace {

struct Loaded {
  SdlLibrary table;
  bool ok = false;
  std::string why;
};

Loaded Load() {
  Loaded loaded;
  void* handle = SharedLibrary::Open(SdlLibrary::kSoname, loaded.why);
  if (!handle) return loaded;
  SdlLibrary& t = loaded.table;
  bool ok = true;
#define LONGSHOT_SDL_RESOLVE(name) ok &= SharedLibrary::Resolve(handle, SdlLibrary::kSoname, "SDL_" #name, t.name, loaded.why);
  LONGSHOT_SDL_FUNCTIONS(LONGSHOT_SDL_RESOLVE)
#undef LONGSHOT_SDL_RESOLVE
  loaded.ok = ok;
  return loaded;
}

const Loaded& Table() {
  static std::once_flag once;
  static Loaded loaded;
  std::call_once(once, [] { loaded = Load(); });
  return loaded;
}

}  // namespace

const SdlLibrary* SdlLibrary::Get(std::string* why) {
  const Loaded& loaded = Table();
  if (!loaded.ok) {
    if (why) *why = loaded.why;
    return nullptr;
  }
  return &loaded.table;
}

const SdlLibrary& Sdl() {
  const Loaded& loaded = Table();
  if (!loaded.ok) {
    // Only reached by code that runs after a window or device was made, i.e. after Get()
    // succeeded: a broken install, not a state to play on in.
    std::fprintf(stderr, "longshot: SDL2 is not available (%s)\n", loaded.why.c_str());
    std::abort();
  }
  return loaded.table;
}

}  // namespace engine::sdl
