// SharedLibrary: a library opened with dlopen by its package's soname, and its functions.
//
// Contract: Open never takes a path from outside (only the fixed sonames given in code) and
// never closes what it opened: tables of functions built from it stay valid until exit.
// Resolve fills one slot and, on the first missing function, records why. Thread-safe.
#pragma once

#include <string>

namespace engine::sdl {

class SharedLibrary {
 public:
  // Null (with dlerror's reason in why) when the library cannot be loaded. RTLD_LOCAL: its
  // symbols stay out of the global namespace.
  static void* Open(const char* soname, std::string& why);

  template <class Fn>
  static bool Resolve(void* handle, const char* soname, const char* name, Fn& slot, std::string& why) {
    slot = reinterpret_cast<Fn>(Symbol(handle, name));
    if (!slot && why.empty()) why = std::string(soname) + " has no " + name;
    return slot != nullptr;
  }

 private:
  static void* Symbol(void* handle, const char* name);
};

}  // namespace engine::sdl
