// Clocks: the scaled game clock the world advances once per frame, the real (monotonic) clock
// source behind it, and the injectable wall-clock date used by the day clock.
//
// Contract: everything runs on the main thread. GameClock::BeginFrame is called exactly once per
// frame by the world, before any component runs; frame 1 is the first frame. Times are seconds.
// Nothing reads the system clocks except SteadyRealClock and SystemDateTime, so tests inject
// ManualRealClock / ManualDateTime. Sources passed by pointer are not owned and must outlive
// their user.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>

namespace engine {

// Monotonic seconds from an arbitrary origin.
class RealClockSource {
 public:
  virtual ~RealClockSource() = default;
  virtual double NowSeconds() = 0;
};

class SteadyRealClock final : public RealClockSource {
 public:
  double NowSeconds() override;
};

class ManualRealClock final : public RealClockSource {
 public:
  explicit ManualRealClock(double seconds = 0.0) : now_(seconds) {}
  void Set(double seconds) { now_ = seconds; }
  void Advance(double seconds) { now_ += seconds; }
  double NowSeconds() override { return now_; }

 private:
  double now_;
};

// Wall-clock "now"; the local time zone is applied by ToLocal / FromLocal.
class DateTimeSource {
 public:
  virtual ~DateTimeSource() = default;
  virtual std::chrono::system_clock::time_point Now() = 0;
};

class SystemDateTime final : public DateTimeSource {
 public:
  std::chrono::system_clock::time_point Now() override;
};

class ManualDateTime final : public DateTimeSource {
 public:
  ManualDateTime() = default;
  explicit ManualDateTime(std::chrono::system_clock::time_point now) : now_(now) {}
  void Set(std::chrono::system_clock::time_point now) { now_ = now; }
  void Advance(std::chrono::seconds seconds) { now_ += seconds; }
  std::chrono::system_clock::time_point Now() override { return now_; }

 private:
  std::chrono::system_clock::time_point now_{};
};

// Broken-down local time. month 1..12, day 1..31, dayOfYear 1..366.
struct LocalDateTime {
  int year = 1970;
  int month = 1;
  int day = 1;
  int hour = 0;
  int minute = 0;
  int second = 0;
  int dayOfYear = 1;

  bool operator==(const LocalDateTime&) const = default;
};

// Whole seconds; a fraction of a second is dropped (toward the past).
LocalDateTime ToLocal(std::chrono::system_clock::time_point time);
// Ignores dayOfYear. Out-of-range fields roll over as mktime does (day 32 of January is
// 1 February); daylight saving is decided by the time zone.
std::chrono::system_clock::time_point FromLocal(const LocalDateTime& local);

class GameClock {
 public:
  static constexpr float kDefaultMaximumDeltaTime = 1.0f / 3.0f;

  explicit GameClock(RealClockSource* real = nullptr);  // null: an owned SteadyRealClock
  GameClock(const GameClock&) = delete;
  GameClock& operator=(const GameClock&) = delete;

  // Not owned; null returns to the owned steady clock. realtimeSinceStartup() carries on from
  // its current value rather than jumping to the new source's origin.
  void SetRealClock(RealClockSource* real);

  // Negative or non-finite frame times count as 0 (logged).
  void BeginFrame(float realDeltaSeconds);

  float time() const { return static_cast<float>(time_); }  // scaled seconds since start
  // Scaled seconds of this frame: min(real delta, maximumDeltaTime) × timeScale.
  float deltaTime() const { return delta_; }
  float unscaledTime() const { return static_cast<float>(unscaled_time_); }
  // Real seconds of this frame, not capped by maximumDeltaTime.
  float unscaledDeltaTime() const { return unscaled_delta_; }

  float timeScale() const { return time_scale_; }
  void SetTimeScale(float scale);  // negative and non-finite clamp to 0; takes effect next frame

  float maximumDeltaTime() const { return maximum_delta_; }
  void SetMaximumDeltaTime(float seconds);  // must be positive; otherwise ignored (logged)

  std::int64_t frameCount() const { return frame_count_; }  // 0 before the first frame
  double realtimeSinceStartup() const;

  // Back to the start: times and frame count 0, scale 1, default maximum delta.
  void Reset();

 private:
  RealClockSource& real() const { return real_ ? *real_ : *owned_; }

  std::unique_ptr<SteadyRealClock> owned_;
  RealClockSource* real_ = nullptr;
  double real_origin_ = 0.0;
  double time_ = 0.0;
  double unscaled_time_ = 0.0;
  float delta_ = 0.0f;
  float unscaled_delta_ = 0.0f;
  float time_scale_ = 1.0f;
  float maximum_delta_ = kDefaultMaximumDeltaTime;
  std::int64_t frame_count_ = 0;
};

}  // namespace engine
