// The beep queue and the player that sounds it beside the program flow, on a
// thread of its own started at the first beep: a run with no beep starts
// none.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <thread>

#include "platform/platform.h"

namespace placings {

class BeepPlayer {
 public:
  static constexpr std::size_t maxWaiting = 32;  // besides the one sounding
  static constexpr double toneHz = 799.7;        // speaker timer divisor 1,492
  // 144 ticks of the 582.6 Hz tick clock: about 0.247 s.
  static constexpr std::chrono::nanoseconds toneLength{247'167'868};

  BeepPlayer(Speaker& speaker, Clock& clock, ThreadStarter& threads);
  ~BeepPlayer();
  BeepPlayer(const BeepPlayer&) = delete;
  BeepPlayer& operator=(const BeepPlayer&) = delete;

  // Queues one tone; waits only while 32 are already waiting.
  void beep();
  // Waits until every queued tone has sounded and the speaker is silent.
  void drain();
  std::size_t waitingCount() const;
  bool sounding() const;

 private:
  void play();

  Speaker& speaker_;
  Clock& clock_;
  ThreadStarter& threads_;
  // Guards what follows, the player thread included.
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::size_t waiting_ = 0;  // every tone is the same, so a count is the queue
  bool sounding_ = false;
  bool stopping_ = false;
  std::thread player_;
};

}  // namespace placings
