/*
 * Opens libraries and finds their symbols through dlfcn.
 */
#include "engine/sdl/shared_library.h"

#include <dlfcn.h>

namespace engine::sdl {

void* SharedLibrary::Open(const char* soname, std::string& why) {
  // RTLD_NOW makes an unresolved function fail here, not at its first call.
  void* handle = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const char* error = dlerror();
    why = error ? error : std::string("cannot load ") + soname;
  }
  return handle;
}

void* SharedLibrary::Symbol(void* handle, const char* name) { return dlsym(handle, name); }

}  // namespace engine::sdl
