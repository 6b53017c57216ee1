/*
 * Sends each line to the console through spdlog and then to the registered sinks. One LogState
 * holds the sink list, the id counter and the console switch, and its mutex guards them.
 * LogCapture is itself a sink: it registers on construction, stores what Receive is handed and
 * unregisters on destruction.
 */
#include "engine/core/log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <mutex>

namespace engine {
namespace {

struct Sink {
  int id;
  log::SinkFunction function;
  void* context;
};

struct LogState {
  std::mutex mutex;
  std::vector<Sink> sinks;
  int next_id = 1;
  bool console = true;
  std::shared_ptr<spdlog::logger> logger;

  LogState() {
    // spdlog throws when a logger of this name is already registered, so LogState may be built
    // only once per process; State() sees to that.
    logger = spdlog::stderr_color_mt("longshot");
    logger->set_pattern("%H:%M:%S.%e %^%l%$ %v");
  }
};

// Built on first use, so logging already works while other static objects are being initialised.
LogState& State() {
  static LogState state;
  return state;
}

}  // namespace

namespace log {

void Write(LogLevel level, std::string_view text) {
  LogState& state = State();
  std::vector<Sink> sinks;
  bool console;
  {
    // The lock covers only the copying. Sinks run after it is released, so one may call AddSink or
    // RemoveSink without deadlocking on this non-recursive mutex.
    std::lock_guard lock(state.mutex);
    sinks = state.sinks;
    console = state.console;
  }
  if (console) {
    switch (level) {
      case LogLevel::Info: state.logger->info(text); break;
      case LogLevel::Warning: state.logger->warn(text); break;
      case LogLevel::Error: state.logger->error(text); break;
    }
  }
  for (const Sink& sink : sinks) sink.function(sink.context, level, text);
}

int AddSink(SinkFunction function, void* context) {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  // Ids count up from 1 and are not handed out again, so an old id cannot remove a later sink.
  int id = state.next_id++;
  state.sinks.push_back({id, function, context});
  return id;
}

void RemoveSink(int id) {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  std::erase_if(state.sinks, [id](const Sink& s) { return s.id == id; });
}

void SetConsoleEnabled(bool enabled) {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  state.console = enabled;
}

}  // namespace log

// The sink keeps this object's address as its context, so a capture must stay in place until its
// destructor removes the sink.
LogCapture::LogCapture() { sink_id_ = log::AddSink(&LogCapture::Receive, this); }
LogCapture::~LogCapture() { log::RemoveSink(sink_id_); }

void LogCapture::Receive(void* self, LogLevel level, std::string_view text) {
  static_cast<LogCapture*>(self)->entries_.push_back({level, std::string(text)});
}

std::vector<LogEntry> LogCapture::Entries() const { return entries_; }

bool LogCapture::Contains(std::string_view fragment) const {
  return std::any_of(entries_.begin(), entries_.end(),
                     [&](const LogEntry& e) { return e.text.find(fragment) != std::string::npos; });
}

bool LogCapture::Contains(LogLevel level, std::string_view fragment) const {
  return std::any_of(entries_.begin(), entries_.end(), [&](const LogEntry& e) {
    return e.level == level && e.text.find(fragment) != std::string::npos;
  });
}

std::size_t LogCapture::Count(LogLevel level) const {
  return static_cast<std::size_t>(
      std::count_if(entries_.begin(), entries_.end(), [&](const LogEntry& e) { return e.level == level; }));
}

void LogCapture::Clear() { entries_.clear(); }

}  // namespace engine
