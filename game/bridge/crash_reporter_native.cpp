#include "game/bridge/crash_reporter.h"

#include "engine/core/log.h"
#include "game/bridge/crash_error_log.h"
#include "game/bridge/dw_library.h"

#define BACKWARD_HAS_DW 1
#include <backward.hpp>

#include <fcntl.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <ucontext.h>
#include <unwind.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>
#include <mutex>
#include <string>

namespace game {
namespace {

constexpr std::array kSignals = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};
constexpr std::size_t kAltStackSize = 1 << 20;
constexpr int kRawFrames = 64;
// How long the readable stack trace may take before the process ends without it.
std::atomic<long long> g_traceDeadlineNs{1'200'000'000};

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

// Fixed before the handler is installed: the handler reads them and allocates nothing.
char g_reportPrefix[4096];  // "<folder>/crash-"
int g_reportFd = -1;        // an unnamed file in the data folder (O_TMPFILE), linked in at a crash
std::atomic<pid_t> g_reportingThread{0};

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

// ---- async-signal-safe text: fixed buffers, no allocation, no locale, no stdio -------------

class SafeText {
 public:
  SafeText& Add(const char* text) {
    while (*text && size_ < sizeof text_) text_[size_++] = *text++;
    return *this;
  }
  SafeText& Number(unsigned long long value, int width = 0) {
    char digits[24];
    int n = 0;
    do {
      digits[n++] = static_cast<char>('0' + value % 10);
      value /= 10;
    } while (value && n < 24);
    while (n < width && n < 24) digits[n++] = '0';
    while (n > 0 && size_ < sizeof text_) text_[size_++] = digits[--n];
    return *this;
  }
  SafeText& Hex(std::uintptr_t value) {
    Add("0x");
    static const char kDigits[] = "0123456789abcdef";
    char digits[2 * sizeof value];
    int n = 0;
    do {
      digits[n++] = kDigits[value & 15];
      value >>= 4;
    } while (value);
    while (n > 0 && size_ < sizeof text_) text_[size_++] = digits[--n];
    return *this;
  }
  // "YYYY-MM-DD HH:MM:SS UTC" from Unix seconds (days to civil date, proleptic Gregorian).
  SafeText& UtcTime(long long seconds) {
    long long days = seconds / 86400;
    long long rest = seconds % 86400;
    if (rest < 0) {
      rest += 86400;
      --days;
    }
    days += 719468;
    const long long era = (days >= 0 ? days : days - 146096) / 146097;
    const long long dayOfEra = days - era * 146097;
    const long long yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const long long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const long long monthIndex = (5 * dayOfYear + 2) / 153;
    const long long day = dayOfYear - (153 * monthIndex + 2) / 5 + 1;
    const long long month = monthIndex < 10 ? monthIndex + 3 : monthIndex - 9;
    const long long year = yearOfEra + era * 400 + (month <= 2);
    Number(static_cast<unsigned long long>(year)).Add("-").Number(month, 2).Add("-").Number(day, 2);
    Add(" ").Number(rest / 3600, 2).Add(":").Number(rest / 60 % 60, 2).Add(":").Number(rest % 60, 2);
    return Add(" UTC");
  }
  const char* c_str() {
    text_[size_ < sizeof text_ ? size_ : sizeof text_ - 1] = '\0';
    return text_;
  }
  void WriteTo(int fd) const {
    std::size_t done = 0;
    while (done < size_) {
      ssize_t n = write(fd, text_ + done, size_ - done);
      if (n <= 0) return;
      done += static_cast<std::size_t>(n);
    }
  }
  void Clear() { size_ = 0; }

 private:
  char text_[4096 + 128];
  std::size_t size_ = 0;
};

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

long long MonotonicNs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<long long>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

// Gives the report its name in the data folder: the file opened in advance is linked in, or, if
// there is none, a new file is made now. Returns the descriptor to write to, or -1.
int NameReport(const char* name) {
  if (g_reportFd >= 0) {
    SafeText self;
    self.Add("/proc/self/fd/").Number(static_cast<unsigned long long>(g_reportFd));
    if (linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name, AT_SYMLINK_FOLLOW) == 0) return g_reportFd;
  }
  int fd = open(name, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd >= 0 && g_reportFd >= 0) {
    // Linking failed (no /proc): copy what the unnamed file holds so far.
    char buffer[4096];
    off_t at = 0;
    for (ssize_t n; (n = pread(g_reportFd, buffer, sizeof buffer, at)) > 0; at += n) {
      if (write(fd, buffer, static_cast<std::size_t>(n)) != n) break;
    }
  }
  return fd;
}

void CopyMemoryMap(int fd) {
  int maps = open("/proc/self/maps", O_RDONLY | O_CLOEXEC);
  if (maps < 0) return;
  char buffer[4096];
  for (ssize_t n; (n = read(maps, buffer, sizeof buffer)) > 0;) {
    if (write(fd, buffer, static_cast<std::size_t>(n)) != n) break;
  }
  close(maps);
}

// The readable stack trace needs the heap (symbol tables, debug info), which a crash may have
// left corrupt or locked. It is made in a copy of the process (a raw clone: no fork handlers,
// which take the allocator's locks), appended to the report; the crashing process waits for it
// at most the trace time limit, then ends without it. libdw is opened there, in the copy, so
// that no run pays for loading it until one crashes; without it the report keeps what it has.
void AppendReadableTrace(int fd, siginfo_t* info, void* context) {
  const pid_t child = static_cast<pid_t>(syscall(SYS_clone, SIGCHLD, 0, 0, 0, 0));
  if (child < 0) return;
  if (child == 0) {
    for (int signo : kSignals) signal(signo, SIG_DFL);  // a crash here just ends the copy
    FILE* out = fdopen(dup(fd), "a");
    if (!out) _exit(0);
    std::string why;
    if (!DwLibrary::Load(&why)) {
      std::fprintf(out, "\n(no readable stack trace: it needs libdw, package libdw1: %s)\n", why.c_str());
    } else {
      backward::StackTrace trace;
      if (void* at = FaultingInstruction(context)) trace.load_from(at, kRawFrames, context, info ? info->si_addr : nullptr);
      else trace.load_here(kRawFrames, context, info ? info->si_addr : nullptr);
      std::fputs("\n", out);
      backward::Printer printer;
      printer.address = true;
      printer.snippet = false;
      printer.color_mode = backward::ColorMode::never;
      printer.print(trace, out);
    }
    std::fclose(out);
    _exit(0);
  }
  const long long deadline = MonotonicNs() + g_traceDeadlineNs.load();
  int status = 0;
  while (waitpid(child, &status, WNOHANG) == 0) {
    if (MonotonicNs() >= deadline) {
      kill(child, SIGKILL);
      waitpid(child, &status, 0);
      SafeText note;
      note.Add("\n(readable stack trace not made within the time allowed)\n");
      note.WriteTo(fd);
      return;
    }
    timespec pause{0, 2'000'000};
    nanosleep(&pause, nullptr);
  }
}

// The raw return addresses, walked by the unwinder the program links (glibc's backtrace()
// would open libgcc_s at the first call: a library load at every start, for its warm-up).
struct RawStack {
  void** frames;
  int count;
  int capacity;
};

_Unwind_Reason_Code CollectFrame(_Unwind_Context* context, void* state) {
  auto* stack = static_cast<RawStack*>(state);
  if (stack->count >= stack->capacity) return _URC_END_OF_STACK;
  const _Unwind_Ptr at = _Unwind_GetIP(context);
  if (at == 0) return _URC_END_OF_STACK;
  stack->frames[stack->count++] = reinterpret_cast<void*>(at);
  return _URC_NO_REASON;
}

int RawBacktrace(void** frames, int capacity) {
  RawStack stack{frames, 0, capacity};
  _Unwind_Backtrace(&CollectFrame, &stack);
  return stack.count;
}

// Only async-signal-safe calls before the readable trace: the signal, the time and the raw
// addresses reach the report whatever state the heap is in.
void OnFatalSignal(int signo, siginfo_t* info, void* context) {
  const pid_t self = static_cast<pid_t>(syscall(SYS_gettid));
  pid_t none = 0;
  if (!g_reportingThread.compare_exchange_strong(none, self)) {
    // A crash inside the report itself ends the process at once; another thread's crash waits
    // for the report being written (bounded), which then ends the process.
    if (none == self) {
      signal(signo, SIG_DFL);
      raise(signo);
    }
    for (;;) pause();
  }

  const time_t now = time(nullptr);
  SafeText name;
  name.Add(g_reportPrefix).Number(static_cast<unsigned long long>(now)).Add("-");
  name.Number(static_cast<unsigned long long>(getpid())).Add(".txt");

  SafeText text;
  text.Add("Longshot crash report\nsignal: ").Number(static_cast<unsigned long long>(signo));
  text.Add(" (").Add(SignalName(signo)).Add(")\ntime: ").UtcTime(now).Add("\nfault address: ");
  text.Hex(reinterpret_cast<std::uintptr_t>(info ? info->si_addr : nullptr)).Add("\ninstruction: ");
  text.Hex(reinterpret_cast<std::uintptr_t>(FaultingInstruction(context))).Add("\n");

  int fd = g_reportFd >= 0 ? g_reportFd : NameReport(name.c_str());
  if (fd >= 0) {
    text.WriteTo(fd);
    text.Clear();
    // Unwinding reads only the program's unwind tables and allocates nothing.
    void* frames[kRawFrames];
    const int count = RawBacktrace(frames, kRawFrames);
    text.Add("\nraw stack (return addresses, innermost first):\n");
    for (int i = 0; i < count; ++i) text.Add("  ").Hex(reinterpret_cast<std::uintptr_t>(frames[i])).Add("\n");
    text.Add("\nmemory map:\n");
    text.WriteTo(fd);
    CopyMemoryMap(fd);
    if (fd == g_reportFd) {
      const int named = NameReport(name.c_str());
      if (named >= 0) fd = named;  // the copy, when the unnamed file could not be linked in
    }
    AppendReadableTrace(fd, info, context);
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
  AppendErrorLine(state.errorLog, text);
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
  // Opened now, so that a crash needs no descriptor it might not get. A folder without unnamed
  // files gets its report file made at crash time instead.
  g_reportFd = open(dataFolder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
  g_reportingThread = 0;
  {
    void* warm[1];
    RawBacktrace(warm, 1);  // the unwinder's first walk (its table lookup) now, not in the handler
  }

  // Left uncleared: zeroing a megabyte touched every page of it at start, and a signal stack
  // needs no initial contents.
  state.altStack = std::make_unique_for_overwrite<char[]>(kAltStackSize);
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
  if (g_reportFd >= 0) close(g_reportFd);
  g_reportFd = -1;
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

void CrashReporter::SetReadableTraceTimeLimit(std::chrono::milliseconds limit) {
  g_traceDeadlineNs = static_cast<long long>(limit.count()) * 1'000'000;
}

std::filesystem::path CrashReporter::folder() {
  ReporterState& state = State();
  std::lock_guard lock(state.mutex);
  return state.folder;
}

}  // namespace game
