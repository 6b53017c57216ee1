/*
 * Runs decode jobs on threads that share one queue guarded by a mutex. Submit queues a job as a
 * packaged task and wakes a worker, which takes the oldest task and runs it outside the lock, so
 * decoding holds up neither callers nor other workers. The result, or an exception the job throws,
 * reaches the caller through the shared future.
 */
#include "engine/render/decode_workers.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace engine {
namespace {

class Pool {
 public:
  ~Pool() {
    {
      std::lock_guard lock(mutex_);
      // Set under the lock, or a worker between testing its condition and falling asleep could
      // miss the wake-up and join() would hang.
      stopping_ = true;
      queue_.clear();   // not begun: dropped, their futures see a broken promise
    }
    wake_.notify_all();
    for (std::thread& t : threads_) t.join();
  }

  std::shared_future<DecodedImage> Submit(std::function<DecodedImage()> job) {
    std::packaged_task<DecodedImage()> task(std::move(job));
    // The future has to be taken before the task is moved into the queue.
    std::shared_future<DecodedImage> result = task.get_future().share();
    {
      std::lock_guard lock(mutex_);
      if (threads_.empty()) Start();
      queue_.push_back(std::move(task));
    }
    wake_.notify_one();
    return result;
  }

  int threadCount() {
    std::lock_guard lock(mutex_);
    return static_cast<int>(threads_.size());
  }

 private:
  void Start() {
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    // hardware_concurrency may report 0; raising it to 1 first keeps the unsigned subtraction from
    // wrapping. One core gives 1 thread, three give 2, eight give 4.
    const unsigned count = std::clamp(cores - 1, 1u, 4u);
    for (unsigned i = 0; i < count; ++i) threads_.emplace_back([this] { Work(); });
  }

  void Work() {
    for (;;) {
      std::packaged_task<DecodedImage()> task;
      {
        std::unique_lock lock(mutex_);
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        // Waking with an empty queue can only mean stopping.
        if (queue_.empty()) return;
        task = std::move(queue_.front());
        queue_.pop_front();
      }
      task();
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::packaged_task<DecodedImage()>> queue_;
  std::vector<std::thread> threads_;
  bool stopping_ = false;
};

Pool& Workers() {
  static Pool pool;
  return pool;
}

}  // namespace

std::shared_future<DecodedImage> DecodeWorkers::Submit(std::function<DecodedImage()> job) {
  return Workers().Submit(std::move(job));
}

int DecodeWorkers::threadCount() { return Workers().threadCount(); }

}  // namespace engine
