// The watching thread of a driver call.
#include "db/watchdog.h"

namespace korvel::db {

Watchdog::Watchdog(std::vector<Step> steps)
    : steps_(std::move(steps)), thread_([this, start = std::chrono::steady_clock::now()] { watch(start); }) {}

Watchdog::~Watchdog() {
  {
    std::lock_guard lock(mutex_);
    done_ = true;
  }
  finished_.notify_one();
  thread_.join();
}

void Watchdog::watch(std::chrono::steady_clock::time_point start) {
  std::unique_lock lock(mutex_);
  for (const auto& step : steps_) {
    if (finished_.wait_until(lock, start + step.after, [this] { return done_; })) return;
    fired_ = true;
    // Unlocked: the owner may end the watch meanwhile, and waits for this.
    lock.unlock();
    step.action();
    lock.lock();
  }
}

}  // namespace korvel::db
