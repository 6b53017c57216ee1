// Counts heap allocations made on the calling thread (global operator new is replaced in this
// test binary), so tests can state that a path does not allocate.
#pragma once

#include <cstddef>

namespace engine::test {

std::size_t AllocationCount();

// Allocations made on this thread while it lives.
class AllocationScope {
 public:
  AllocationScope() : start_(AllocationCount()) {}
  std::size_t count() const { return AllocationCount() - start_; }

 private:
  std::size_t start_;
};

}  // namespace engine::test
