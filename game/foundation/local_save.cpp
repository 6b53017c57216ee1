/*
 * Forwards typed reads and writes to the current world's key-value store. Each operation looks the
 * store up afresh through Store and keeps no pointer, so it follows a change of world. Store logs
 * the missing case, which leaves the callers just a null test and a fallback.
 */
#include "game/foundation/local_save.h"

#include "engine/core/log.h"
#include "engine/scene/world.h"
#include "engine/store/key_value_store.h"

namespace game {

namespace {

engine::KeyValueStore* Store(std::string_view key) {
  engine::World* world = engine::World::Current();
  engine::KeyValueStore* store = world ? world->store() : nullptr;
  // The key only: values may be private.
  if (!store) engine::log::Error("LocalSave: no store for key {0}", key);
  return store;
}

}  // namespace

int LocalSave::GetInt(std::string_view key, int defaultValue) {
  auto* store = Store(key);
  return store ? store->GetInt(key, defaultValue) : defaultValue;
}

float LocalSave::GetFloat(std::string_view key, float defaultValue) {
  auto* store = Store(key);
  return store ? store->GetFloat(key, defaultValue) : defaultValue;
}

std::string LocalSave::GetString(std::string_view key, std::string_view defaultValue) {
  auto* store = Store(key);
  return store ? store->GetString(key, defaultValue) : std::string(defaultValue);
}

// The default travels through GetInt as 1 or 0, so an absent key with default true reads 1 and
// gives true. A stored 2 gives false whatever the default.
bool LocalSave::GetBool(std::string_view key, bool defaultValue) {
  return GetInt(key, defaultValue ? 1 : 0) == 1;
}

// False means either an absent key or no store; only the second logs an error.
bool LocalSave::HasKey(std::string_view key) {
  auto* store = Store(key);
  return store && store->HasKey(key);
}

void LocalSave::SetInt(std::string_view key, int value) {
  if (auto* store = Store(key)) store->SetInt(key, value);
}

void LocalSave::SetFloat(std::string_view key, float value) {
  if (auto* store = Store(key)) store->SetFloat(key, value);
}

void LocalSave::SetString(std::string_view key, std::string_view value) {
  if (auto* store = Store(key)) store->SetString(key, value);
}

void LocalSave::SetBool(std::string_view key, bool value) { SetInt(key, value ? 1 : 0); }

// The "*" is just a label for Store's error line, not a key that is looked up.
void LocalSave::DeleteAll() {
  if (auto* store = Store("*")) store->DeleteAll();
}

}  // namespace game
