#include "game/bridge/crash_reporter.h"

#include "engine/core/game_clock.h"
#include "engine/core/log.h"
#include "engine/scene/world.h"
#include "game/bridge/bridge_settings.h"
#include "game/bridge/local_stamp.h"

#define BACKWARD_HAS_DW 1
#include <backward.hpp>

#include <fcntl.h>
#include <signal.h>
#include <ucontext.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <memory>
#include <mutex>

namespace game {
namespace {

constexpr std::array kSignals = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};
constexpr std::size_t kAltStackSize = 1 << 20;

struct ReporterState {
  std::mutex mutex;  // the error log is written from any thread that logs
  bool started = false;
  std::string appId;
  std::filesystem::path folder;
  std::filesystem::path errorLog;
  int sinkId = -1;
  std::unique_ptr<char[]> altStack;
  stack_t previousAltStack{};
  std::array<struct sigaction, kSignals.size()> previous{};
};

ReporterState& State() {
  static ReporterState state;
  return state;
}

// Fixed before the handler is installed: the handler reads it and allocates nothing to find it.
char g_reportPrefix[4096];

const char* SignalName(int signo) {
  switch (signo) {
    case SIGSEGV: return "SIGSEGV";
    case SIGBUS: return "SIGBUS";
    case SIGILL: return "SIGILL";
    case SIGFPE: return "SIGFPE";
    case SIGABRT: return "SIGABRT";
  }
  return "signal";
}

// Appends the decimal digits of `value` to `out` (no allocation, no locale).
char* AppendNumber(char* out, char* end, unsigned long long value) {
  char digits[24];
  int n = 0;
  do {
    digits[n++] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value && n < 24);
  while (n > 0 && out < end) *out++ = digits[--n];
  return out;
}

char* AppendText(char* out, char* end, const char* text) {
  while (*text && out < end) *out++ = *text++;
  return out;
}

void* FaultingInstruction(void* context) {
#if defined(REG_RIP)
  return reinterpret_cast<void*>(static_cast<ucontext_t*>(context)->uc_mcontext.gregs[REG_RIP]);
#elif defined(__aarch64__)
  return reinterpret_cast<void*>(static_cast<ucontext_t*>(context)->uc_mcontext.pc);
#else
  (void)context;
  return nullptr;
#endif
}

void OnFatalSignal(int signo, siginfo_t* info, void* context) {
  char path[sizeof g_reportPrefix + 64];
  char* end = path + sizeof path - 1;
  char* p = AppendText(path, end, g_reportPrefix);
  p = AppendNumber(p, end, static_cast<unsigned long long>(std::time(nullptr)));
  p = AppendText(p, end, "-");
  p = AppendNumber(p, end, static_cast<unsigned long long>(getpid()));
  p = AppendText(p, end, ".txt");
  *p = '\0';

  const int fd = open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd >= 0) {
    if (FILE* out = fdopen(fd, "w")) {
      std::fprintf(out, "Longshot crash report\nsignal: %d (%s)\nfault address: %p\n\n", signo, SignalName(signo),
                   info ? info->si_addr : nullptr);
      backward::StackTrace trace;
      if (void* at = FaultingInstruction(context)) trace.load_from(at, 64, context, info ? info->si_addr : nullptr);
      else trace.load_here(64, context, info ? info->si_addr : nullptr);
      backward::Printer printer;
      printer.address = true;
      printer.snippet = false;
      printer.color_mode = backward::ColorMode::never;
      printer.print(trace, out);
      std::fputc('\n', out);
      std::fclose(out);
    } else {
      close(fd);
    }
    static const char note[] = "longshot: fatal signal; crash report written to the data folder\n";
    [[maybe_unused]] ssize_t written = write(STDERR_FILENO, note, sizeof note - 1);
  }
  // SA_RESETHAND put the default action back: let the signal end the process as it would have.
  raise(signo);
}

void OnLogLine(void* /*context*/, engine::LogLevel level, std::string_view text) {
  if (level != engine::LogLevel::Error) return;
  ReporterState& state = State();
  std::lock_guard lock(state.mutex);
  if (!state.started) return;
  // Opened per line: error lines are rare, and each one reaches the disk even if the next
  // thing the process does is crash. Failing here must not log (it would come back here).
  std::ofstream out(state.errorLog, std::ios::app | std::ios::binary);
  out << LocalStamp(engine::SystemDateTime().Now()) << ' ' << text << '\n';
}

}  // namespace

bool CrashReporter::Start(std::string appId, const std::filesystem::path& dataFolder) {
  ReporterState& state = State();
  {
    std::lock_guard lock(state.mutex);
    if (state.started) {
      engine::log::Warning("crash reporter: already started");
      return false;
    }
  }
  if (dataFolder.empty()) {
    engine::log::Warning("crash reporter: no data folder; not started");
    return false;
  }
  std::error_code ec;
  std::filesystem::create_directories(dataFolder, ec);
  const std::string prefix = (dataFolder / kReportPrefix).string();
  if (ec || prefix.size() >= sizeof g_reportPrefix) {
    engine::log::Warning("crash reporter: data folder {0} is not usable; not started", dataFolder.string());
    return false;
  }
  std::memcpy(g_reportPrefix, prefix.c_str(), prefix.size() + 1);

  state.altStack = std::make_unique<char[]>(kAltStackSize);
  stack_t stack{};
  stack.ss_sp = state.altStack.get();
  stack.ss_size = kAltStackSize;
  sigaltstack(&stack, &state.previousAltStack);

  for (std::size_t i = 0; i < kSignals.size(); ++i) {
    struct sigaction action {};
    action.sa_sigaction = &OnFatalSignal;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_NODEFER | SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    sigaction(kSignals[i], &action, &state.previous[i]);
  }
  {
    std::lock_guard lock(state.mutex);
    state.appId = std::move(appId);
    state.folder = dataFolder;
    state.errorLog = dataFolder / kErrorLogName;
    state.started = true;
  }
  state.sinkId = engine::log::AddSink(&OnLogLine, nullptr);
  engine::log::Info("crash reporter: started; reports go to {0}", dataFolder.string());
  return true;
}

void CrashReporter::Stop() {
  ReporterState& state = State();
  {
    std::lock_guard lock(state.mutex);
    if (!state.started) return;
    state.started = false;
  }
  engine::log::RemoveSink(state.sinkId);
  state.sinkId = -1;
  for (std::size_t i = 0; i < kSignals.size(); ++i) sigaction(kSignals[i], &state.previous[i], nullptr);
  sigaltstack(&state.previousAltStack, nullptr);
  state.altStack.reset();
  std::lock_guard lock(state.mutex);
  state.appId.clear();
  state.folder.clear();
  state.errorLog.clear();
}

bool CrashReporter::started() {
  ReporterState& state = State();
  std::lock_guard lock(state.mutex);
  return state.started;
}

std::filesystem::path CrashReporter::folder() {
  ReporterState& state = State();
  std::lock_guard lock(state.mutex);
  return state.folder;
}

void CrashReporterStarter::OnCreate() {
  engine::World* w = world();
  const std::filesystem::path& folder = w->application().persistentDataPath();
  if (!CrashReporter::started()) CrashReporter::Start(BridgeSettings::Load(folder).crashAppId, folder);
  w->Destroy(this);
}

}  // namespace game
