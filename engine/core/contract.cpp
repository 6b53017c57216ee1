#include "engine/core/contract.h"

#include <cstdio>
#include <cstdlib>

namespace engine {

void PreconditionBroken(const char* rule, const char* file, int line) {
  // Straight to stderr: the log may be the very thing in a broken state.
  std::fprintf(stderr, "Precondition broken: %s (%s:%d)\n", rule, file, line);
  std::fflush(stderr);
  std::abort();
}

}  // namespace engine
