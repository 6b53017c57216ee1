// Names for enumerations, so that data files and dumps say "Battle" rather than 2.
//
// Declare once next to the enum:
//   LONGSHOT_ENUM_NAMES(GameMode, {GameMode::Bullet, "Bullet"}, {GameMode::TimeGame, "TimeGame"});
// then EnumToName / EnumFromName work, and scene fields of that enum load by name.
#pragma once

#include <optional>
#include <span>
#include <string_view>
#include <type_traits>
#include <utility>

namespace engine {

template <class E>
struct EnumNames {
  static constexpr bool declared = false;
};

template <class E>
concept NamedEnum = std::is_enum_v<E> && EnumNames<E>::declared;

template <NamedEnum E>
std::string_view EnumToName(E value) {
  for (const auto& [v, name] : EnumNames<E>::entries())
    if (v == value) return name;
  return {};
}

template <NamedEnum E>
std::optional<E> EnumFromName(std::string_view name) {
  for (const auto& [v, n] : EnumNames<E>::entries())
    if (n == name) return v;
  return std::nullopt;
}

}  // namespace engine

// Must be used at global namespace scope.
#define LONGSHOT_ENUM_NAMES(Enum, ...)                                              \
  template <>                                                                     \
  struct engine::EnumNames<Enum> {                                                \
    static constexpr bool declared = true;                                        \
    static std::span<const std::pair<Enum, std::string_view>> entries() {         \
      static constexpr std::pair<Enum, std::string_view> table[] = {__VA_ARGS__}; \
      return table;                                                               \
    }                                                                             \
  }
