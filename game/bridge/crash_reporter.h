// The crash reporter ("the crash-reporting SDK") and its starter component.
//
// CrashReporter::Start installs, for the whole process, a handler for fatal signals (SIGSEGV,
// SIGBUS, SIGILL, SIGFPE, SIGABRT — so also uncaught exceptions, which abort) that writes
// <data folder>/crash-<unix seconds>-<pid>.txt with the signal and a stack trace (backward-cpp
// over libdw), then lets the signal end the process as it would have. It also appends every
// error-level log line to <data folder>/error_report.log ("<local time> <text>", one per line).
// The app id identifies the app to the reporter; it is kept, never written or logged.
// Start once per process (a second Start is refused); Stop undoes both (tests). The handler runs
// on an alternate signal stack of the thread that called Start; a crash in a thread without one
// still writes its report unless that thread's stack is exhausted.
//
// CrashReporterStarter: placed in the start scene; when created it starts the reporter with the
// app id of BridgeSettings and the world's data folder (persistentDataPath), then removes itself.
#pragma once

#include "engine/scene/component.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace game {

class CrashReporter {
 public:
  static constexpr std::string_view kErrorLogName = "error_report.log";
  static constexpr std::string_view kReportPrefix = "crash-";

  // False (logged) when already started or when the folder is empty or cannot be made.
  static bool Start(std::string appId, const std::filesystem::path& dataFolder);
  static void Stop();
  static bool started();
  static std::filesystem::path folder();
};

class CrashReporterStarter : public engine::Component {
  LONGSHOT_COMPONENT(CrashReporterStarter)

 protected:
  void OnCreate() override;
};

}  // namespace game
