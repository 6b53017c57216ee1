// DwLibrary: libdw (elfutils), which the crash reporter's readable stack trace is made with,
// opened with dlopen by its soname the first time it is asked for.
//
// Why not link it: libdw brings libelf, libz, liblzma and libbz2, five libraries loaded and
// relocated at every start for a trace that only a crash makes. The crash reporter asks for it
// in the copy of the crashing process that makes the trace, so a run that does not crash never
// maps it. backward-cpp calls libdw's functions by their own names: dw_library_native.cpp
// defines each of them, with libdw's signatures, as a call through the loaded table.
//
// Contract: Load() is thread-safe, opens the library at most once per process and says whether
// it is there (with the reason in *why when not). The forwarding functions may only be called
// after Load() succeeded; otherwise they stop the process with a message. UseSonameForTests
// points the first Load() at another soname (one that does not exist, to see the report
// without a readable trace); after that first Load() it changes nothing.
#pragma once

#include <string>

namespace game {

class DwLibrary {
 public:
  static constexpr const char* kSoname = "libdw.so.1";  // Debian package libdw1

  static bool Load(std::string* why = nullptr);
  static void UseSonameForTests(const char* soname);
};

}  // namespace game
