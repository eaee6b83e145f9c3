// Timing and memory figures shared by the benchmark programs.
#pragma once

#include <sys/resource.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdlib>
#include <string>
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

// How many times the large work costs the small one: the median over pairs
// of runs taken in turn (small, large, small again), each large run against
// the small runs beside it. Runs on a shared machine drift by a fifth and
// more from one second to the next; a pair meets the machine in one state,
// where two medians measured a minute apart would carry the drift.
template <typename Small, typename Large, typename BeforeEach>
double medianRatio(int pairs, Small&& small, Large&& large, BeforeEach&& beforeEach) {
  auto timed = [&](auto& work) {
    beforeEach();
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  };
  std::vector<double> ratios;
  timed(small);  // the first run of a process pays for what later runs find ready
  double before = timed(small);
  for (int i = 0; i < pairs; ++i) {
    const double largeMs = timed(large);
    const double after = timed(small);
    ratios.push_back(largeMs / ((before + after) / 2));
    before = after;
  }
  std::sort(ratios.begin(), ratios.end());
  return ratios[ratios.size() / 2];
}

// A figure with one decimal and a decimal point: bench/run puts the figures
// into bench/results.json, and Qt has set the process to the user's locale,
// where printf would write a decimal comma.
inline std::string oneDecimal(double value) {
  char buf[400];
  return std::string(buf, std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, 1).ptr);
}

// A count given on the command line: a whole number from 1, or 0 when the
// text is anything else.
inline int countArgument(const char* text) {
  char* end = nullptr;
  const long value = std::strtol(text, &end, 10);
  return end != text && *end == '\0' && value >= 1 && value <= 1'000'000'000 ? static_cast<int>(value) : 0;
}

// The process's peak resident memory so far; it never goes down, so each
// document size is measured in a process of its own.
inline long peakResidentMb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss / 1024;  // kilobytes on Linux
}

}  // namespace korvel::bench
