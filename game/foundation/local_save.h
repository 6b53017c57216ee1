// Typed entry to the persistent key-value store of the current world (World::Current()->store()).
//
// Contract: static operations only, main thread. Keys are case-sensitive; each holds a 32-bit
// int, a float or a text. Booleans are the integers 1 and 0, and only 1 reads as true. An absent
// key reads as the given default. Writes are committed by the store as they are made. Without a
// world or a store every read yields its default and every write is dropped, with an error line.
// The "object" forms take an enumeration value and use its name as the key.
#pragma once

#include "engine/core/enum_names.h"

#include <string>
#include <string_view>

namespace game {

class LocalSave {
 public:
  static int GetInt(std::string_view key, int defaultValue);
  template <engine::NamedEnum E>
  static int GetInt(E obj, int defaultValue) {
    return GetInt(engine::EnumToName(obj), defaultValue);
  }
  static float GetFloat(std::string_view key, float defaultValue);
  static std::string GetString(std::string_view key, std::string_view defaultValue);
  static bool GetBool(std::string_view key, bool defaultValue);
  static bool HasKey(std::string_view key);

  static void SetInt(std::string_view key, int value);
  template <engine::NamedEnum E>
  static void SetInt(E obj, int value) {
    SetInt(engine::EnumToName(obj), value);
  }
  static void SetFloat(std::string_view key, float value);
  static void SetString(std::string_view key, std::string_view value);
  static void SetBool(std::string_view key, bool value);
  static void DeleteAll();
};

}  // namespace game
