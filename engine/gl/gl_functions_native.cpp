/*
 * Fills the table of OpenGL entry points through a lookup that the caller supplies. Names are
 * resolved into a local table first, and activeGl is overwritten only when each one was found, so
 * a failed load leaves the table in use as it was.
 */
#include "engine/gl/gl_functions.h"

namespace engine::gl {

GlFunctions activeGl;

namespace {

bool ResolveGlFunctions(GlFunctions& table, GlProcLookup lookup, std::string& why) {
  std::string missing;
  // The lookup answers with an untyped address; each slot's type is the function's own.
#define LONGSHOT_GL_RESOLVE(upper, name)                                         \
  if (void* address = lookup("gl" #name)) {                                      \
    table.name = reinterpret_cast<PFNGL##upper##PROC>(address);                  \
  } else {                                                                       \
    missing += missing.empty() ? "gl" #name : ", gl" #name;                      \
  }
  LONGSHOT_GL_FUNCTIONS(LONGSHOT_GL_RESOLVE)
#undef LONGSHOT_GL_RESOLVE
  if (missing.empty()) return true;
  // The misses are gathered before returning, so one message names them all, separated by commas.
  why = "the OpenGL driver has no " + missing;
  return false;
}

}  // namespace

bool LoadGlFunctions(GlProcLookup lookup, std::string& why) {
  GlFunctions loaded;
  if (!ResolveGlFunctions(loaded, lookup, why)) return false;
  activeGl = loaded;
  return true;
}

}  // namespace engine::gl
