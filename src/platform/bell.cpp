/*
 * Times and rings the beeps: BellClock waits for a deadline or for stop(), BellSpeaker writes the
 * bell unless that clock has stopped, and InstantClock jumps to the deadline without waiting.
 */
#include "platform/bell.h"

#include "platform/control_sequences.h"

namespace placings {

void BellClock::sleepUntil(Duration deadline) {
  std::unique_lock lock(mutex_);
  changed_.wait_until(lock, std::chrono::steady_clock::time_point(deadline), [this] { return stopped_; });
}

void BellClock::stop() {
  {
    std::lock_guard lock(mutex_);
    stopped_ = true;
  }
  changed_.notify_all();
}

bool BellClock::stopped() const {
  std::lock_guard lock(mutex_);
  return stopped_;
}

void BellSpeaker::startTone(double) {
  if (!clock_.stopped()) output_.write(control::ringBell);
}

void InstantClock::sleepUntil(Duration deadline) {
  auto current = now_.load();
  // A failed exchange reloads current, so the clock never moves back behind a later deadline set
  // by another thread.
  while (current < deadline.count() && !now_.compare_exchange_weak(current, deadline.count())) {
  }
}

}  // namespace placings
