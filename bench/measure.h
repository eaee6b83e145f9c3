// Timing and memory figures shared by the benchmark programs.
#pragma once

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace korvel::bench {

// Median wall-clock time of the runs, in milliseconds. beforeEach, not
// timed, clears up what the previous run left.
template <typename Work, typename BeforeEach>
double medianMs(int runs, Work&& work, BeforeEach&& beforeEach) {
  std::vector<double> times;
  for (int i = 0; i < runs; ++i) {
    beforeEach();
    const auto start = std::chrono::steady_clock::now();
    work();
    times.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

template <typename Work>
double medianMs(int runs, Work&& work) {
  return medianMs(runs, work, [] {});
}

// The process's peak resident memory so far; it never goes down, so each
// document size is measured in a process of its own.
inline long peakResidentMb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss / 1024;  // kilobytes on Linux
}

}  // namespace korvel::bench
