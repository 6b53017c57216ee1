/*
 * Measures the time since the previous launch and since the last energy restart, with both start
 * points kept as text in LocalSave. Init runs Load, which must read the old launch time before
 * overwriting it; a second Load would measure from the launch just stored. Now supplies the
 * readings and Difference turns two of them into a span. The times, the new-day flag and the
 * source are static, so the whole class shares them.
 */
#include "game/progress/time_manager.h"

#include "engine/core/log.h"
#include "engine/scene/world.h"
#include "game/foundation/local_save.h"
#include "game/foundation/singleton.h"
#include "game/progress/timestamp.h"

#include <limits>
#include <optional>

namespace game {

namespace {

using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
// 1601-01-01 to 1970-01-01.
constexpr std::int64_t kFileTimeEpochSeconds = 11'644'473'600;

engine::SystemDateTime& SystemSource() {
  static engine::SystemDateTime source;
  return source;
}

// b − a in the clock's units, saturated: stored times may lie centuries apart from now.
std::int64_t Difference(TimeManager::TimePoint a, TimeManager::TimePoint b) {
  std::int64_t out = 0;
  // The builtin returns true when the exact result does not fit; the order of the two times then
  // tells which limit applies.
  if (__builtin_sub_overflow(b.time_since_epoch().count(), a.time_since_epoch().count(), &out))
    return b > a ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
  return out;
}

constexpr std::int64_t kUnitsPerSecond =
    std::chrono::duration_cast<TimeManager::TimePoint::duration>(std::chrono::seconds(1)).count();

}  // namespace

// floor rounds toward the past before 1970 too, where a cast would round toward zero. 1970-01-01
// 00:00 gives 116'444'736'000'000'000.
std::int64_t ToFileTime(std::chrono::system_clock::time_point time) {
  return std::chrono::floor<Ticks>(time.time_since_epoch()).count() + kFileTimeEpochSeconds * 10'000'000;
}

std::chrono::system_clock::time_point FromFileTime(std::int64_t fileTime) {
  // The shift comes off while the count is still in 100 ns ticks; a clock with 64-bit nanosecond
  // ticks reaches back only to 1677 and could not hold the 1601 origin.
  const Ticks sinceEpoch(fileTime - kFileTimeEpochSeconds * 10'000'000);
  return std::chrono::system_clock::time_point(
      std::chrono::duration_cast<std::chrono::system_clock::duration>(sinceEpoch));
}

TimeManager* TimeManager::inter() {
  if (TimeManager* live = _inter.get()) return live;
  TimeManager* clock = CreatePersistentHolder<TimeManager>(kObjectName);
  _inter = clock;
  return clock;
}

void TimeManager::SetDateTimeSource(engine::DateTimeSource* source) { dateTimeSource_ = source; }

TimeManager::TimePoint TimeManager::Now() {
  if (dateTimeSource_) return dateTimeSource_->Now();
  if (engine::World* world = engine::World::Current()) return world->dateTime().Now();
  return SystemSource().Now();
}

void TimeManager::Init() { Load(); }

std::optional<TimeManager::TimePoint> TimeManager::ReadStored(const char* key) {
  const std::string text = LocalSave::GetString(key, "");
  if (text.empty()) return std::nullopt;
  if (auto time = ParseTimeStamp(text)) return time;
  constexpr std::size_t kShown = 64;
  engine::log::Warning("TimeManager: stored {0} '{1}' is unreadable; treated as absent", key,
                       text.size() > kShown ? text.substr(0, kShown) + "..." : text);
  return std::nullopt;
}

void TimeManager::Load() {
  // One reading serves the day span, the stored launch time and the log lines, so they agree.
  const TimePoint now = Now();
  const std::string nowText = FormatTimeStamp(now);

  // Despite the variable's name, this is when the previous launch started. On a first launch the
  // fallback makes the span 0, so no new day is reported.
  lastCloseAppTime = ReadStored(kLastOpenAppTimeKey).value_or(now);
  // Midnight plays no part: 23 hours give about 0.96 and are not a new day, 36 hours give 1.5 and
  // are. A clock set back gives a negative span.
  const double days = static_cast<double>(Difference(lastCloseAppTime, now)) / (86400.0 * kUnitsPerSecond);
  _isNewDay = days >= 1.0;
  if (_isNewDay) {
    engine::log::Info("New Day!  CurTime:{0}  LastTime:{1}   DaySpan:{2}", nowText, FormatTimeStamp(lastCloseAppTime),
                      days);
  }

  // Without a usable stored start the timer begins now; the default TimePoint would count from the
  // clock's epoch instead.
  if (auto energy = ReadStored(kLastGetEnergyTimeKey)) {
    lastGetEnergyTime = *energy;
  } else {
    SaveGetEnergyTime();
  }

  LocalSave::SetString(kLastOpenAppTimeKey, nowText);

  const std::int64_t fileTime = ToFileTime(now);
  engine::log::Info("Time{0}   {1}", fileTime, FormatTimeStamp(FromFileTime(fileTime)));
}

std::int32_t TimeManager::getLastEnergyTimeSpace() const {
  const std::int64_t seconds = Difference(lastGetEnergyTime, Now()) / kUnitsPerSecond;  // toward zero
  // An int32 holds about 68 years of seconds, so the limits are applied before the narrowing cast.
  if (seconds > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
  if (seconds < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(seconds);
}

void TimeManager::SaveGetEnergyTime() {
  // Memory keeps the fraction of a second but the text does not, so after a restart of the game
  // the timer may read up to a second more.
  lastGetEnergyTime = Now();
  LocalSave::SetString(kLastGetEnergyTimeKey, FormatTimeStamp(lastGetEnergyTime));
}

}  // namespace game
