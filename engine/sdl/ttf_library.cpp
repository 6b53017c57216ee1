#include "engine/sdl/ttf_library.h"

#include "engine/sdl/shared_library.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace engine::sdl {
namespace {

struct Loaded {
  TtfLibrary table;
  bool ok = false;
  std::string why;
};

Loaded Load() {
  Loaded loaded;
  void* handle = SharedLibrary::Open(TtfLibrary::kSoname, loaded.why);
  if (!handle) return loaded;
  TtfLibrary& t = loaded.table;
  bool ok = true;
#define LONGSHOT_TTF_RESOLVE(name) ok &= SharedLibrary::Resolve(handle, TtfLibrary::kSoname, "TTF_" #name, t.name, loaded.why);
  LONGSHOT_TTF_FUNCTIONS(LONGSHOT_TTF_RESOLVE)
#undef LONGSHOT_TTF_RESOLVE
  // dlsym on the handle also searches what it depends on: SDL2, where the errors are kept.
  ok &= SharedLibrary::Resolve(handle, TtfLibrary::kSoname, "SDL_GetError", t.GetError, loaded.why);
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

const TtfLibrary* TtfLibrary::Get(std::string* why) {
  const Loaded& loaded = Table();
  if (!loaded.ok) {
    if (why) *why = loaded.why;
    return nullptr;
  }
  return &loaded.table;
}

const TtfLibrary& Ttf() {
  const Loaded& loaded = Table();
  if (!loaded.ok) {
    std::fprintf(stderr, "longshot: SDL2_ttf is not available (%s)\n", loaded.why.c_str());
    std::abort();
  }
  return loaded.table;
}

}  // namespace engine::sdl
