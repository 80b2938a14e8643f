/*
 * Collects bars and tasks, and runs from main the ones that are asked for. Each bar holds a
 * function that yields one number; Report calls it, compares the number with the limit and prints
 * a row. Ratios are measured through Seconds, which has the benchmark library time one function at
 * a time. Rows go to stdout, titles and raw times to stderr. The exit code tells whether the bars
 * could be measured, not whether they were met.
 */
#include "support/bars.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <limits>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace bench {
namespace {

constexpr int kRounds = 7;
constexpr double kSecondsPerRun = 0.05;
constexpr std::chrono::seconds kTimeInTurns{2};

struct Bar {
  std::string title;
  std::function<double()> measure;
  std::optional<double> at_most;  // None for a figure that is only shown.
};

// A static inside a function is built on the first call, so a bar added during static
// initialization finds the list ready, whatever the order of the files.
std::vector<Bar>& Bars() {
  static std::vector<Bar> bars;
  return bars;
}

std::map<std::string, void (*)(const char*)>& Tasks() {
  static std::map<std::string, void (*)(const char*)> tasks;
  return tasks;
}

// Keeps the last run and prints nothing, which leaves the output to Report.
struct LastRun : benchmark::BenchmarkReporter {
  bool ReportContext(const Context&) override { return true; }
  void ReportRuns(const std::vector<Run>& runs) override { run = runs.back(); }
  Run run;
};

double Seconds(Benchmark function, Per per) {
  // Without this, the functions of earlier calls would still be registered and would run again.
  benchmark::ClearRegisteredBenchmarks();
  benchmark::RegisterBenchmark("side", function)->UseRealTime()->MinTime(kSecondsPerRun);
  LastRun last;
  benchmark::RunSpecifiedBenchmarks(&last);
  if (last.run.error_occurred) throw std::runtime_error(last.run.error_message);
  // The accumulated time covers all iterations: 0.05 s over 1,000 of them gives 50 µs.
  if (per == Per::kIteration) return last.run.real_accumulated_time / static_cast<double>(last.run.iterations);
  // Looking up a missing counter creates it as 0, which the check below turns into an error.
  const double items_per_second = last.run.counters["items_per_second"];
  if (items_per_second <= 0) throw std::runtime_error("SetItemsProcessed was not called");
  return 1 / items_per_second;
}

double Ratio(Benchmark subject, Benchmark baseline, Per per) {
  double best_subject = std::numeric_limits<double>::infinity();
  double best_baseline = best_subject;
  for (int round = 0; round < kRounds; ++round) {
    // The sides alternate, so a slow spell of the machine is less likely to hit only one, and the
    // minimum drops disturbed rounds.
    best_subject = std::min(best_subject, Seconds(subject, per));
    best_baseline = std::min(best_baseline, Seconds(baseline, per));
  }
  std::fprintf(stderr, "  %.1f ns against %.1f ns\n", best_subject * 1e9, best_baseline * 1e9);
  return best_subject / best_baseline;
}

}  // namespace

double BestSeconds(Benchmark function) {
  double best = std::numeric_limits<double>::infinity();
  for (int round = 0; round < kRounds; ++round) best = std::min(best, Seconds(function, Per::kIteration));
  return best;
}

double RatioInTurns(const std::function<void()>& subject, const std::function<void()>& baseline) {
  using Clock = std::chrono::steady_clock;
  const auto time = [](const std::function<void()>& work) {
    const Clock::time_point start = Clock::now();
    work();
    return std::chrono::duration<double, std::nano>(Clock::now() - start).count();
  };
  // One untimed call of each keeps first-use costs out of the ratios.
  subject();
  baseline();
  std::vector<double> ratios;
  double best_subject = std::numeric_limits<double>::infinity();
  double best_baseline = best_subject;
  const Clock::time_point end = Clock::now() + kTimeInTurns;
  // The order flips each turn, so that neither side always gains from running second.
  for (bool subject_first = true; Clock::now() < end; subject_first = !subject_first) {
    const double first = time(subject_first ? subject : baseline);
    const double second = time(subject_first ? baseline : subject);
    const double subject_ns = subject_first ? first : second;
    const double baseline_ns = subject_first ? second : first;
    ratios.push_back(subject_ns / baseline_ns);
    best_subject = std::min(best_subject, subject_ns);
    best_baseline = std::min(best_baseline, baseline_ns);
  }
  // Only the middle element needs its sorted place. The median is hardly moved by a few disturbed
  // turns; of four ratios it takes the third smallest.
  std::ranges::nth_element(ratios, ratios.begin() + std::ssize(ratios) / 2);
  std::fprintf(stderr, "  at best %.1f ns against %.1f ns, %zu turns\n", best_subject, best_baseline, ratios.size());
  return ratios[ratios.size() / 2];
}

namespace {

// Prints the bar's row of the table. Returns false when it could not be measured.
bool Report(const Bar& bar) {
  std::fprintf(stderr, "%s\n", bar.title.c_str());
  try {
    const double figure = bar.measure();
    if (!bar.at_most) {
      std::printf("%10.3f %10s  %-6s  %s\n", figure, "-", "shown", bar.title.c_str());
    } else {
      // A figure equal to the limit is met, which lets a bar of 0 be met at all. A missed bar
      // still returns true.
      std::printf("%10.3f %10g  %-6s  %s\n", figure, *bar.at_most, figure <= *bar.at_most ? "met" : "MISSED",
                  bar.title.c_str());
    }
    return true;
  } catch (const std::exception& error) {
    char at_most[32] = "-";
    if (bar.at_most) std::snprintf(at_most, sizeof at_most, "%g", *bar.at_most);
    std::printf("%10s %10s  %-6s  %s: %s\n", "-", at_most, "FAILED", bar.title.c_str(), error.what());
    return false;
  }
}

}  // namespace

bool AddRatio(const char* title, Benchmark subject, Benchmark baseline, Per per, double at_most) {
  Bars().push_back({title, [=] { return Ratio(subject, baseline, per); }, at_most});
  return true;
}

bool AddFigure(const char* title, double (*measure)(), double at_most) {
  Bars().push_back({title, measure, at_most});
  return true;
}

bool AddShown(const char* title, double (*measure)()) {
  Bars().push_back({title, measure, std::nullopt});
  return true;
}

bool AddTask(const char* name, void (*task)(const char* argument)) {
  // A later task of the same name replaces the earlier one.
  Tasks()[name] = task;
  return true;
}

}  // namespace bench

int main(int argc, char** argv) {
  // Removes the library's own flags from argv, so that argc below counts only what is left.
  benchmark::Initialize(&argc, argv);
  // A task is called as `--name argument`; the name is looked up without its two dashes.
  if (argc == 3 && std::string_view(argv[1]).starts_with("--")) {
    const auto task = bench::Tasks().find(argv[1] + 2);
    if (task == bench::Tasks().end()) return std::fprintf(stderr, "No task %s\n", argv[1]), 2;
    try {
      task->second(argv[2]);
      return 0;
    } catch (const std::exception& error) {
      return std::fprintf(stderr, "%s: %s\n", argv[1], error.what()), 1;
    }
  }
  bool measured = true;
  for (const auto& bar : bench::Bars()) {
    // The first argument picks the bars whose title contains it, with case respected.
    if (argc > 1 && bar.title.find(argv[1]) == std::string::npos) continue;
    // Report is called even after a failure, so one broken bar does not keep the rest from being
    // measured.
    measured &= bench::Report(bar);
    std::fflush(stdout);
  }
  return measured ? 0 : 1;
}
