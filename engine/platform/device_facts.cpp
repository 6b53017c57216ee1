/*
 * Asks the platform for the user's language and for network reachability, and hands both to the
 * application. The language comes from SDL's first preferred locale; reachability is judged from
 * the state of the network interfaces, without sending any traffic.
 */
#include "engine/platform/device_facts.h"

#include "engine/sdl/sdl_library.h"

#include <SDL.h>

#include <string>

#if defined(__linux__) || defined(__APPLE__)
#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>
#define LONGSHOT_HAS_IFADDRS 1
#endif

namespace engine::platform {

std::optional<SystemLanguage> PlatformLanguage() {
  SDL_Locale* locales = sdl::Sdl().GetPreferredLocales();
  if (!locales) return std::nullopt;
  std::optional<SystemLanguage> language;
  if (locales[0].language) {
    // Copied into a string because the locale array is freed before returning. Language "en" with
    // country "GB" becomes "en_GB".
    std::string locale = locales[0].language;
    if (locales[0].country) locale += std::string("_") + locales[0].country;
    language = SystemLanguageFromLocale(locale);
  }
  sdl::Sdl().free(locales);
  return language;
}

InternetReachability PlatformReachability() {
#if LONGSHOT_HAS_IFADDRS
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return InternetReachability::NotReachable;
  bool reachable = false;
  for (ifaddrs* entry = list; entry && !reachable; entry = entry->ifa_next) {
    if (!entry->ifa_addr) continue;
    const int family = entry->ifa_addr->sa_family;
    const unsigned flags = entry->ifa_flags;
    // One IPv4 or IPv6 interface that is up, running and not loopback is enough, and ends the
    // loop.
    reachable = (family == AF_INET || family == AF_INET6) && (flags & IFF_UP) && (flags & IFF_RUNNING) &&
                !(flags & IFF_LOOPBACK);
  }
  freeifaddrs(list);
  return reachable ? InternetReachability::ReachableViaLocalAreaNetwork : InternetReachability::NotReachable;
#else
  return InternetReachability::ReachableViaLocalAreaNetwork;
#endif
}

void ApplyDeviceFacts(Application& application) {
  // Without a detected language the setter is not called.
  if (auto language = PlatformLanguage()) application.SetSystemLanguage(*language);
  application.SetInternetReachability(PlatformReachability());
}

}  // namespace engine::platform
