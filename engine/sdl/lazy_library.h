// LazyLibrary<Table>: a library's functions as a table, filled the first time it is asked for.
//
// On the desktop the library is opened with dlopen by its package's soname and each function
// is looked up by name (SharedLibrary); a missing library or function makes the table
// unavailable, with the reason. The browser build (Emscripten) has no shared libraries: there
// the libraries are linked into the program and the same table is filled with the linked
// functions, so it is always available. Callers see one interface either way.
//
// A Table is a struct of function slots with
//   static constexpr const char* kSoname;          // "libSDL2-2.0.so.0"
//   static constexpr const char* kName;            // "SDL2", for messages
//   static bool Bind(Table&, LibraryBinder&);      // fills every slot with LONGSHOT_BIND
// Contract: Get() is thread-safe and loads at most once per process; it returns null (and sets
// *why) when the library or one of its functions is missing. Require() is for code that runs
// only once Get() has succeeded: it stops the process with a message otherwise. The table
// stays valid until exit (the library is never closed).
#pragma once

#include "engine/sdl/shared_library.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#if defined(__EMSCRIPTEN__)
#define LONGSHOT_LINKED_LIBRARIES 1
#else
#define LONGSHOT_LINKED_LIBRARIES 0
#endif

namespace engine::sdl {

class LibraryBinder {
 public:
  LibraryBinder(void* handle, const char* soname, std::string& why) : handle_(handle), soname_(soname), why_(&why) {}

  template <class Fn>
  bool Resolve(const char* symbol, Fn& slot) {
    return SharedLibrary::Resolve(handle_, soname_, symbol, slot, *why_);
  }
  template <class Fn>
  bool Take(Fn& slot, Fn linked) {
    slot = linked;
    return true;
  }

 private:
  void* handle_;
  const char* soname_;
  std::string* why_;
};

// Fills `slot` with the library function `symbol` (a plain name, e.g. SDL_PollEvent): its
// linked address in the browser build, looked up by name on the desktop.
#if LONGSHOT_LINKED_LIBRARIES
#define LONGSHOT_BIND(binder, slot, symbol) (binder).Take(slot, &::symbol)
#else
#define LONGSHOT_BIND(binder, slot, symbol) (binder).Resolve(#symbol, slot)
#endif

template <class Table>
class LazyLibrary {
 public:
  static const Table* Get(std::string* why = nullptr) {
    const Loaded& loaded = Load();
    if (!loaded.ok) {
      if (why) *why = loaded.why;
      return nullptr;
    }
    return &loaded.table;
  }

  static const Table& Require() {
    const Loaded& loaded = Load();
    if (!loaded.ok) {
      // Only reached by code that runs after a window, device or face was made, i.e. after
      // Get() succeeded: a broken install, not a state to play on in.
      std::fprintf(stderr, "longshot: %s is not available (%s)\n", Table::kName, loaded.why.c_str());
      std::abort();
    }
    return loaded.table;
  }

 private:
  struct Loaded {
    Table table;
    bool ok = false;
    std::string why;
  };

  static const Loaded& Load() {
    static const Loaded loaded = [] {
      Loaded l;
      void* handle = nullptr;
#if !LONGSHOT_LINKED_LIBRARIES
      handle = SharedLibrary::Open(Table::kSoname, l.why);
      if (!handle) return l;
#endif
      LibraryBinder binder(handle, Table::kSoname, l.why);
      l.ok = Table::Bind(l.table, binder);
      return l;
    }();
    return loaded;
  }
};

}  // namespace engine::sdl
