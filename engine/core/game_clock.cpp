/*
 * Backs the clocks with the standard library and turns raw frame times into game time. GameClock
 * keeps two running totals, one capped and scaled, one not, which advance only in BeginFrame.
 * realtimeSinceStartup() instead asks the real clock source on each call and subtracts a stored
 * origin. ToLocal and FromLocal convert between time points and calendar fields in the local time
 * zone.
 */
#include "engine/core/game_clock.h"

#include <cerrno>
#include <cmath>
#include <ctime>

#include "engine/core/log.h"

namespace engine {

double SteadyRealClock::NowSeconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

std::chrono::system_clock::time_point SystemDateTime::Now() { return std::chrono::system_clock::now(); }

LocalDateTime ToLocal(std::chrono::system_clock::time_point time) {
  using namespace std::chrono;
  // Floor, unlike a truncating cast, keeps times before the epoch right: -0.5 s becomes -1, not 0.
  const std::time_t seconds =
      static_cast<std::time_t>(floor<std::chrono::seconds>(time.time_since_epoch()).count());
  std::tm tm{};
  if (localtime_r(&seconds, &tm) == nullptr) {
    log::Warning("ToLocal: time {0} is outside the local calendar", static_cast<long long>(seconds));
    return {};
  }
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, tm.tm_yday + 1};
}

std::chrono::system_clock::time_point FromLocal(const LocalDateTime& local) {
  std::tm tm{};
  tm.tm_year = local.year - 1900;
  tm.tm_mon = local.month - 1;
  tm.tm_mday = local.day;
  tm.tm_hour = local.hour;
  tm.tm_min = local.minute;
  tm.tm_sec = local.second;
  tm.tm_isdst = -1;
  // mktime does not clear errno, so a value left by an earlier call would make a genuine -1 look
  // like a failure.
  errno = 0;
  const std::time_t seconds = std::mktime(&tm);
  // -1 is also one second before the epoch; only errno tells them apart.
  if (seconds == static_cast<std::time_t>(-1) && errno != 0) {
    log::Warning("FromLocal: {0}-{1}-{2} {3}:{4}:{5} is not a representable local time", local.year,
                 local.month, local.day, local.hour, local.minute, local.second);
    return {};
  }
  return std::chrono::system_clock::time_point(std::chrono::seconds(seconds));
}

GameClock::GameClock(RealClockSource* real) : owned_(std::make_unique<SteadyRealClock>()), real_(real) {
  real_origin_ = this->real().NowSeconds();
}

void GameClock::SetRealClock(RealClockSource* real) {
  // Must be read from the old source before real_ changes. With 5 s elapsed and a new source at
  // 100, the origin becomes 95, so the next reading still starts from 5.
  const double elapsed = realtimeSinceStartup();
  real_ = real;
  real_origin_ = this->real().NowSeconds() - elapsed;
}

void GameClock::BeginFrame(float realDeltaSeconds) {
  if (!std::isfinite(realDeltaSeconds) || realDeltaSeconds < 0.0f) {
    log::Warning("GameClock: frame time {0} counts as 0", realDeltaSeconds);
    realDeltaSeconds = 0.0f;
  }
  ++frame_count_;
  unscaled_delta_ = realDeltaSeconds;
  unscaled_time_ += realDeltaSeconds;
  // A 0.5 s frame under the default cap at scale 2 gives a delta of about 0.667, while the
  // unscaled delta stays 0.5.
  const float capped = realDeltaSeconds < maximum_delta_ ? realDeltaSeconds : maximum_delta_;
  delta_ = capped * time_scale_;
  time_ += delta_;
}

void GameClock::SetTimeScale(float scale) {
  if (!std::isfinite(scale)) {
    log::Warning("GameClock: time scale {0} is not a number; using 0", scale);
    scale = 0.0f;
  }
  time_scale_ = scale < 0.0f ? 0.0f : scale;
}

void GameClock::SetMaximumDeltaTime(float seconds) {
  if (!std::isfinite(seconds) || seconds <= 0.0f) {
    log::Warning("GameClock: maximum frame time {0} ignored; it must be positive", seconds);
    return;
  }
  maximum_delta_ = seconds;
}

double GameClock::realtimeSinceStartup() const { return real().NowSeconds() - real_origin_; }

void GameClock::Reset() {
  // The chosen clock source is kept; only the origin moves, so realtimeSinceStartup() restarts
  // from 0.
  real_origin_ = real().NowSeconds();
  time_ = 0.0;
  unscaled_time_ = 0.0;
  delta_ = 0.0f;
  unscaled_delta_ = 0.0f;
  time_scale_ = 1.0f;
  maximum_delta_ = kDefaultMaximumDeltaTime;
  frame_count_ = 0;
}

}  // namespace engine
