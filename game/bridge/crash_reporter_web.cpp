// The crash reporter in the browser build: a fatal fault there ends the page's program with the
// browser's own report in the console, and there are no signals to catch or a process to copy,
// so only the error log is kept (in the data folder, which the page keeps in its storage).
#include "game/bridge/crash_reporter.h"

#include "engine/core/log.h"
#include "game/bridge/crash_error_log.h"

#include <system_error>

namespace game {
namespace {

struct ReporterState {
  bool started = false;
  std::string appId;
  std::filesystem::path folder;
  std::filesystem::path errorLog;
  int sinkId = -1;
};

ReporterState& State() {
  static ReporterState state;
  return state;
}

void OnLogLine(void* /*context*/, engine::LogLevel level, std::string_view text) {
  if (level != engine::LogLevel::Error) return;
  const ReporterState& state = State();
  if (!state.started) return;
  AppendErrorLine(state.errorLog, text);
}

}  // namespace

bool CrashReporter::Start(std::string appId, const std::filesystem::path& dataFolder) {
  ReporterState& state = State();
  if (state.started) {
    engine::log::Warning("crash reporter: already started");
    return false;
  }
  if (dataFolder.empty()) {
    engine::log::Warning("crash reporter: no data folder; not started");
    return false;
  }
  std::error_code ec;
  std::filesystem::create_directories(dataFolder, ec);
  if (ec) {
    engine::log::Warning("crash reporter: data folder {0} is not usable; not started", dataFolder.string());
    return false;
  }
  state.appId = std::move(appId);
  state.folder = dataFolder;
  state.errorLog = dataFolder / kErrorLogName;
  state.started = true;
  state.sinkId = engine::log::AddSink(&OnLogLine, nullptr);
  engine::log::Info("crash reporter: started (error log only in the browser); it goes to {0}", dataFolder.string());
  return true;
}

void CrashReporter::Stop() {
  ReporterState& state = State();
  if (!state.started) return;
  state.started = false;
  engine::log::RemoveSink(state.sinkId);
  state.sinkId = -1;
  state.appId.clear();
  state.folder.clear();
  state.errorLog.clear();
}

bool CrashReporter::started() { return State().started; }

void CrashReporter::SetReadableTraceTimeLimit(std::chrono::milliseconds /*limit*/) {}

std::filesystem::path CrashReporter::folder() { return State().folder; }

}  // namespace game
