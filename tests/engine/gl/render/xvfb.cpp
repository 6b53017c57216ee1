#include "xvfb.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <utility>

namespace engine::testing_support {
namespace {

auto* const kXvfb = static_cast<XvfbEnvironment*>(::testing::AddGlobalTestEnvironment(new XvfbEnvironment));

}  // namespace

const std::string& XvfbFailure() { return kXvfb->failure(); }

// Recorded as a non-fatal failure: a fatal one in an environment makes gtest skip every test,
// and ctest counts skipped tests as passed.
void XvfbEnvironment::Fail(std::string why) {
  failure_ = std::move(why);
  ADD_FAILURE() << failure_;
}

void XvfbEnvironment::SetUp() {
  int fds[2];
  if (pipe(fds) != 0) return Fail("Xvfb did not start: no pipe for -displayfd");
  const pid_t parent = getpid();
  pid_ = fork();
  if (pid_ < 0) {
    close(fds[0]);
    close(fds[1]);
    return Fail("Xvfb did not start: fork failed");
  }
  if (pid_ == 0) {
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (getppid() != parent) _exit(1);
    close(fds[0]);
    const int devnull = open("/dev/null", O_WRONLY);
    if (devnull >= 0) {
      dup2(devnull, STDOUT_FILENO);
      dup2(devnull, STDERR_FILENO);
    }
    const std::string fd = std::to_string(fds[1]);
    execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x2048x24", "-nolisten", "tcp", "-noreset",
           static_cast<char*>(nullptr));
    _exit(127);
  }
  close(fds[1]);
  std::string number;
  pollfd wait{fds[0], POLLIN, 0};
  while (poll(&wait, 1, 20000) > 0) {
    char c;
    if (read(fds[0], &c, 1) != 1 || c == '\n') break;
    number += c;
  }
  close(fds[0]);
  if (number.empty()) return Fail("Xvfb did not start (is the xvfb package installed?)");
  display_ = ":" + number;
  setenv("DISPLAY", display_.c_str(), 1);
  setenv("SDL_VIDEODRIVER", "x11", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 0);   // the windowed player opens the mixer: no sound card needed
  unsetenv("WAYLAND_DISPLAY");
}

void XvfbEnvironment::TearDown() {
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  int status = 0;
  waitpid(pid_, &status, 0);
  pid_ = -1;
}

}  // namespace engine::testing_support

// A bare SDL window with a GL context leaks a few blocks per process (SDL's D-Bus connection,
// and Mesa's driver, which is unloaded at exit so LeakSanitizer cannot name it); leak checks
// are off for this binary only. Address and undefined-behaviour checks stay on.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }
