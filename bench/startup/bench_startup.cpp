// Wall time from process start to the end of the first frame: longshot --headless against a
// one-node, one-script Godot 3 project (godot3-server, skipped if not installed).
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

// Times whole processes, from spawn to exit, so loading and shutdown count as well as the frame.
// Run launches one command, waits for it and accepts only exit status 0; both benchmarks stop at
// the first run that fails.
extern char** environ;

namespace {

bool Run(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  // The pointers borrow the strings in args, which outlive the call; the cast only satisfies the
  // spawn signature.
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // These redirections apply in the child alone, so the benchmark's own report still reaches the
  // terminal.
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid;
  int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) return false;
  int status = 0;
  waitpid(pid, &status, 0);
  // A child killed by a signal has no exit status, so it counts as a failure.
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void LongshotHeadlessFirstFrame(benchmark::State& state) {
  std::string data = (std::filesystem::temp_directory_path() / "longshot-bench-startup").string();
  for (auto _ : state) {
    if (!Run({LONGSHOT_EXE, "--headless", "--frames", "1", "--data-dir", data})) {
      state.SkipWithError("longshot failed");
      return;
    }
  }
}
// Wall time is needed because the work happens in a child, while this process mostly sleeps in
// waitpid.
BENCHMARK(LongshotHeadlessFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

void GodotServerFirstFrame(benchmark::State& state) {
  if (std::system("command -v godot3-server >/dev/null 2>&1") != 0) {
    state.SkipWithError("godot3-server is not installed (apt-get install godot3-server)");
    return;
  }
  for (auto _ : state) {
    if (!Run({"godot3-server", "--path", GODOT_PROJECT})) {
      state.SkipWithError("godot3-server failed");
      return;
    }
  }
}
BENCHMARK(GodotServerFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
