// Internal to the database layer: a second thread that steps in when a
// driver call overruns its time. Drivers count their own timeouts as silence
// between packets, or repeat a busy wait, so a server that trickles bytes or
// a locked file would otherwise keep the host waiting far longer.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace korvel::db {

class Watchdog {
 public:
  struct Step {
    std::chrono::milliseconds after;  // from the start of the watch
    std::function<void()> action;     // runs on the watching thread
  };

  // Runs each step at its time, in order, until the watch ends.
  explicit Watchdog(std::vector<Step> steps);
  // Ends the watch; returns once no step is running.
  ~Watchdog();
  Watchdog(const Watchdog&) = delete;
  Watchdog& operator=(const Watchdog&) = delete;

  // True once a step has run.
  bool fired() const { return fired_; }

 private:
  void watch(std::chrono::steady_clock::time_point start);

  std::vector<Step> steps_;
  std::mutex mutex_;
  std::condition_variable finished_;
  bool done_ = false;
  std::atomic<bool> fired_{false};
  std::thread thread_;
};

}  // namespace korvel::db
