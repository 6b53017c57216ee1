// The crash reporter ("the crash-reporting SDK") and its starter component.
//
// CrashReporter::Start installs, for the whole process, a handler for fatal signals (SIGSEGV,
// SIGBUS, SIGILL, SIGFPE, SIGABRT — so also uncaught exceptions, which abort) that writes
// <data folder>/crash-<unix seconds>-<pid>.txt, then lets the signal end the process as it
// would have. The handler does only async-signal-safe work, into a file opened at Start (or one
// made at the crash where the folder has no unnamed files): the signal, the time, the fault and
// raw stack addresses and the memory map, whatever state the heap is in. A readable stack trace
// (backward-cpp over libdw) is then made in a copy of the process and added if it is done within
// about a second; a crash therefore always ends the process within a second or two. libdw is
// opened only then, in the copy (dw_library.h); where it is missing the report says so in a line.
// It also appends every error-level log line to <data folder>/error_report.log ("<local time> <text>", one per line).
// The app id identifies the app to the reporter; it is kept, never written or logged.
// Start once per process (a second Start is refused); Stop undoes both (tests). The handler runs
// on an alternate signal stack of the thread that called Start; a crash in a thread without one
// still writes its report unless that thread's stack is exhausted.
//
// The browser build (crash_reporter_web.cpp) keeps only the error log: no signal handlers, no
// crash files, no stack traces.
//
// CrashReporterStarter: placed in the start scene; when created it starts the reporter with the
// app id of BridgeSettings and the world's data folder (persistentDataPath), then removes itself.
#pragma once

#include "engine/scene/component.h"

#include <chrono>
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
  // How long a crash waits for the readable stack trace (1.2 s; tests on slow machines raise it).
  static void SetReadableTraceTimeLimit(std::chrono::milliseconds limit);
};

class CrashReporterStarter : public engine::Component {
  LONGSHOT_COMPONENT(CrashReporterStarter)

 protected:
  void OnCreate() override;
};

}  // namespace game
