#include "engine/platform/executable_folder.h"

#include "engine/sdl/sdl_library.h"

#include <system_error>

namespace engine::platform {

std::filesystem::path ExecutableFolder() {
#if defined(__linux__) && !defined(__ANDROID__)
  // Read here as SDL would (/proc/self/exe): every run asks at start, and going through SDL
  // would load SDL2 and its display libraries into headless runs too (engine/sdl).
  std::error_code error;
  const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error || executable.empty()) return {};
  return executable.parent_path();
#else
  const sdl::SdlLibrary* sdl = sdl::SdlLibrary::Get();
  char* base = sdl ? sdl->GetBasePath() : nullptr;
  if (!base) return {};
  std::filesystem::path folder(base);
  sdl->free(base);
  // SDL ends the folder with a separator; without it the path compares and joins plainly.
  return folder.parent_path();
#endif
}

}  // namespace engine::platform
