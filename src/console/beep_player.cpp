#include "console/beep_player.h"

namespace placings {

BeepPlayer::BeepPlayer(Speaker& speaker, Clock& clock, ThreadStarter& threads)
    : speaker_(speaker), clock_(clock), threads_(threads) {}

BeepPlayer::~BeepPlayer() {
  std::thread player;
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    player = std::move(player_);
  }
  changed_.notify_all();
  if (player.joinable()) player.join();
}

void BeepPlayer::beep() {
  std::unique_lock lock(mutex_);
  // The new thread waits for the lock, then finds the tone queued.
  if (!player_.joinable()) player_ = threads_.start([this] { play(); });
  changed_.wait(lock, [this] { return waiting_ < maxWaiting; });
  ++waiting_;
  changed_.notify_all();
}

void BeepPlayer::drain() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return waiting_ == 0 && !sounding_; });
}

std::size_t BeepPlayer::waitingCount() const {
  std::lock_guard lock(mutex_);
  return waiting_;
}

bool BeepPlayer::sounding() const {
  std::lock_guard lock(mutex_);
  return sounding_;
}

void BeepPlayer::play() {
  std::unique_lock lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return stopping_ || waiting_ > 0; });
    if (waiting_ == 0) return;  // stopping, and nothing left to sound
    // Tones queued back to back sound as one: each starts exactly where the
    // previous one ends, on the clock rather than after the last wake-up.
    Clock::Duration toneEnd = clock_.now();
    while (waiting_ > 0) {
      --waiting_;
      sounding_ = true;
      changed_.notify_all();
      lock.unlock();
      speaker_.startTone(toneHz);
      toneEnd += toneLength;
      clock_.sleepUntil(toneEnd);
      lock.lock();
    }
    lock.unlock();
    speaker_.silence();
    lock.lock();
    sounding_ = false;
    changed_.notify_all();
  }
}

}  // namespace placings
