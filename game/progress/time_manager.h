// TimeManager: the day clock and the energy timer, on a persistent scene object named
// "TimeManger".
//
// Contract: inter() creates the object on first use (no search of the scene) and keeps it across
// scene loads; it needs a live world (null, logged, without one). Init() runs once at start-up,
// before the profile's Init: it decides isNewDay (at least 24 hours since the previous launch,
// measured between launches) and stores this launch's time. The state is class-wide.
// Timestamps are stored as text (see timestamp.h) under "LastOpenAppTime" and
// "LastGetEnergyTime"; a stored text that is absent, empty or unreadable counts as "now"
// (an unreadable one is logged). The clock writes only at start-up and when the energy timer
// restarts. "Now" comes from SetDateTimeSource if set, else the world's date-time source
// (the system clock unless a test injects one).
// Main thread only.
#pragma once

#include "engine/core/game_clock.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace game {

class TimeManager : public engine::Component {
  LONGSHOT_COMPONENT(TimeManager)

 public:
  using TimePoint = std::chrono::system_clock::time_point;

  static constexpr const char* kLastOpenAppTimeKey = "LastOpenAppTime";
  static constexpr const char* kLastGetEnergyTimeKey = "LastGetEnergyTime";
  static constexpr const char* kObjectName = "TimeManger";

  static TimeManager* inter();

  void Init();
  void Load();
  // Nothing to do: the clock writes at start-up and on timer restarts only.
  void Save() {}

  static bool isNewDay() { return _isNewDay; }
  // Whole seconds since the energy timer started, truncated toward zero; negative when the
  // device clock went back. Saturates at the int32 limits.
  std::int32_t getLastEnergyTimeSpace() const;
  // Restarts the energy timer now and stores it.
  static void SaveGetEnergyTime();

  // Not owned; null returns to the system clock.
  static void SetDateTimeSource(engine::DateTimeSource* source);
  static TimePoint Now();

  static inline TimePoint lastCloseAppTime{};
  static inline TimePoint lastGetEnergyTime{};

 private:
  // The stored time under key, or nullopt when absent, empty or unreadable (logged).
  static std::optional<TimePoint> ReadStored(const char* key);

  static inline engine::Ref<TimeManager> _inter;
  static inline bool _isNewDay = false;
  static inline engine::DateTimeSource* dateTimeSource_ = nullptr;
};

// 100-nanosecond intervals since 1601-01-01 UTC.
std::int64_t ToFileTime(std::chrono::system_clock::time_point time);
std::chrono::system_clock::time_point FromFileTime(std::int64_t fileTime);

}  // namespace game
