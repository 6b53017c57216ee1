// The folder of the running executable, as the platform reports it (on Linux SDL reads
// /proc/self/exe, so neither the working folder nor $PATH nor argv[0] matter).
//
// Callable before SDL_Init, from any thread. Empty when the platform cannot tell. On desktop
// Linux it reads /proc/self/exe itself, so that a headless run never loads SDL2.
#pragma once

#include <filesystem>

namespace engine::platform {

std::filesystem::path ExecutableFolder();

}  // namespace engine::platform
