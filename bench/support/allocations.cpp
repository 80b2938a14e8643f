// Replaces operator new in the benchmark programs, to count its calls.
#include <atomic>
#include <cstdlib>
#include <new>

#include "support/bars.h"

namespace {

std::atomic<bool> counting;  // Spares the timed benchmarks a locked instruction for each allocation.
std::atomic<unsigned> allocations;

}  // namespace

void* operator new(std::size_t size) {
  if (counting.load(std::memory_order_relaxed)) ++allocations;
  if (void* memory = std::malloc(size ? size : 1)) return memory;
  throw std::bad_alloc();
}

void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }

double bench::CountAllocations(const std::function<void()>& work) {
  allocations = 0;
  counting = true;
  work();
  counting = false;
  return allocations;
}
