// Device facts read from the platform: the system language and internet reachability.
//
// Contract: main thread, after SDL_Init. Each call asks the platform afresh (a few system
// calls; the player asks at start and whenever the app comes back to the foreground).
#pragma once

#include <optional>

#include "engine/core/application.h"

namespace engine::platform {

// The user's first preferred locale as SDL reports it; nullopt when the platform says nothing
// (the application then keeps what the environment's locale gave).
std::optional<SystemLanguage> PlatformLanguage();

// Carrier data cannot be told from a local network here: any interface that is up, not a
// loopback and has an address counts as ReachableViaLocalAreaNetwork.
InternetReachability PlatformReachability();

// Both of the above into the application.
void ApplyDeviceFacts(Application& application);

}  // namespace engine::platform
