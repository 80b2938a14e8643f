// How a benchmark file declares its bars. `make bench` measures each and prints it as "met" or "MISSED".
//
//   void BM_CopyRef(benchmark::State& state) { for (auto _ : state) ...; }  // No BENCHMARK(), no main().
//   RATIO("copying and dropping a Ref / bare atomic pair", BM_CopyRef, BM_BareAtomicPair, 1.5);
//
//   double AllocationsPerNotify() { ...; return bench::CountAllocations([&] { notifier->Notify(); }); }
//   FIGURE("allocations per notify", AllocationsPerNotify, 0);
//
//   double MsOfDraw() { ... }                        // Printed beside another program's figure, with no bar.
//   SHOWN("ms of a draw", MsOfDraw);
//   void Export(const char* path) { ... }            // Runs alone as `program --export PATH`.
//   TASK("export", Export);
//
// The last argument is the most that meets the bar. The two sides of a ratio run in turns, and the best wall-clock
// time of each counts, since a busy machine only ever adds time. A program's argument picks the bars that contain it.
#pragma once

#include <benchmark/benchmark.h>

#include <functional>

namespace bench {

using Benchmark = void (*)(benchmark::State&);

enum class Per { kIteration, kItem };

bool AddRatio(const char* title, Benchmark subject, Benchmark baseline, Per per, double at_most);
bool AddFigure(const char* title, double (*measure)(), double at_most);
bool AddShown(const char* title, double (*measure)());
bool AddTask(const char* name, void (*task)(const char* argument));

// The best wall-clock time of one iteration, over as many turns as each side of a ratio gets.
double BestSeconds(Benchmark function);

// The median, over turns of a call of `subject` beside a call of `baseline`, of the ratio of their times. Each goes
// first in every other turn, and the turns last two seconds: what the machine does meanwhile falls on both alike. For
// two sides that share a set-up, which the two benchmarks of a ratio would make each of their own. Prints their best
// times.
double RatioInTurns(const std::function<void()>& subject, const std::function<void()>& baseline);

// How often any thread calls the plain operator new while `work` runs.
double CountAllocations(const std::function<void()>& work);

// The most bytes that the blocks of the plain operator new held at once while `work` ran, beyond those held before,
// with each block as large as the C library made it.
double PeakHeldBytes(const std::function<void()>& work);
size_t BlockSize(void* block);

// The process's resident memory.
double ResidentMiB();

// For both sides of a ratio of sizes. Otherwise the C library hands only the larger side's memory back to the system
// after each turn, and that side alone pays for fresh pages. It lasts, and would hide growth: measure memory before it.
void KeepFreedMemory();

}  // namespace bench

#define RATIO(title, subject, baseline, at_most) \
  BENCH_AT_START(::bench::AddRatio(title, subject, baseline, ::bench::Per::kIteration, at_most))

// Compares the time of one item; both sides call `state.SetItemsProcessed` with the count over all iterations.
#define RATIO_PER_ITEM(title, subject, baseline, at_most) \
  BENCH_AT_START(::bench::AddRatio(title, subject, baseline, ::bench::Per::kItem, at_most))

// A figure that the function `measure` returns.
#define FIGURE(title, measure, at_most) BENCH_AT_START(::bench::AddFigure(title, measure, at_most))

// A figure without a bar, for `make bench` to set beside one that another program measures.
#define SHOWN(title, measure) BENCH_AT_START(::bench::AddShown(title, measure))

// Work that the program does in place of its bars when its caller asks for it by name.
#define TASK(name, task) BENCH_AT_START(::bench::AddTask(name, task))

#define BENCH_AT_START(call) [[maybe_unused]] static const bool BENCHMARK_PRIVATE_NAME(bar) = call
