// Replaces operator new in the benchmark programs, to count its calls.
#include <atomic>
#include <cstdlib>
#include <new>

#include "support/bars.h"

namespace {

std::atomic<bool> counting;  // Spares the timed benchmarks a locked instruction for each allocation.
std::atomic<unsigned> allocations;
std::atomic<bool> weighing;
std::atomic<long long> held;
std::atomic<long long> most_held;

}  // namespace

// The default operator new[] calls this one, so arrays are counted too.
void* operator new(std::size_t size) {
  if (counting.load(std::memory_order_relaxed)) ++allocations;
  // malloc(0) may return null, which the next line would take for a failure.
  void* memory = std::malloc(size ? size : 1);
  if (!memory) throw std::bad_alloc();
  if (weighing.load(std::memory_order_relaxed)) {
    const long long now = held += static_cast<long long>(bench::BlockSize(memory));
    // A failed exchange reloads `most`, so the loop ends once the peak is at least `now`,
    // whichever thread raised it.
    for (long long most = most_held; now > most && !most_held.compare_exchange_weak(most, now);) {
    }
  }
  return memory;
}

void operator delete(void* memory) noexcept {
  // The size is asked before the block is freed, while the pointer is still valid.
  if (memory && weighing.load(std::memory_order_relaxed)) held -= static_cast<long long>(bench::BlockSize(memory));
  std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept { operator delete(memory); }

double bench::CountAllocations(const std::function<void()>& work) {
  // The counter and the flag are global, so allocations by other threads during `work` count too.
  allocations = 0;
  counting = true;
  work();
  counting = false;
  return allocations;
}

double bench::PeakHeldBytes(const std::function<void()>& work) {
  held = 0;
  most_held = 0;
  weighing = true;
  work();
  weighing = false;
  return static_cast<double>(most_held);
}
