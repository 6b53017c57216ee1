// The browser build runs no threads (they would need a cross-origin isolated page): every job
// runs at once, on the caller's thread, and its future is ready when Submit returns.
#include "engine/render/decode_workers.h"

namespace engine {

std::shared_future<DecodedImage> DecodeWorkers::Submit(std::function<DecodedImage()> job) {
  std::promise<DecodedImage> done;
  try {
    done.set_value(job());
  } catch (...) {
    done.set_exception(std::current_exception());
  }
  return done.get_future().share();
}

int DecodeWorkers::threadCount() { return 0; }

}  // namespace engine
