// DecodeWorkers: a few threads that decode picture files ahead of their first use.
//
// Submit hands a job (a callable returning a DecodedImage) to the process-wide workers and
// returns the future of its result; the threads start with the first job (up to four, one
// fewer than the machine's cores, at least one). Jobs must not touch shared state: they get
// their bytes by value and return pixels or an error text, which the main thread then takes.
// At exit, jobs not yet begun are dropped (their futures report a broken promise) and the
// running ones are waited for, so a short run never waits for pictures it will not show.
// Submit is thread-safe. The browser build has no workers: there a job runs inside Submit and
// its future is ready at once (decode_workers_web.cpp).
#pragma once

#include <cstdint>
#include <functional>
#include <future>
#include <string>
#include <vector>

namespace engine {

struct DecodedImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;   // bottom row first; empty when decoding failed
  std::string error;
};

class DecodeWorkers {
 public:
  static std::shared_future<DecodedImage> Submit(std::function<DecodedImage()> job);
  // Threads running (0 before the first job).
  static int threadCount();
};

}  // namespace engine
