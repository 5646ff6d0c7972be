// The speaker and the clock of the beep player on a POSIX terminal: the
// terminal's bell on the real clock, or, with no terminal to ring, silence on
// a clock that never waits.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>

#include "platform/platform.h"
#include "platform/terminal_output.h"

namespace placings {

// The real clock for the bell, until the bells stop (an ending signal, a
// hangup, a terminal that takes nothing more): from then on a tone takes no
// time and nothing rings, so the queued beeps are dropped at once.
class BellClock final : public Clock {
 public:
  Duration now() override { return std::chrono::steady_clock::now().time_since_epoch(); }
  void sleepUntil(Duration deadline) override;
  // From any thread.
  void stop();
  bool stopped() const;

 private:
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  bool stopped_ = false;
};

// The bell rings when a tone starts; the tone then lasts its length on the
// bell's clock.
class BellSpeaker final : public Speaker {
 public:
  BellSpeaker(TerminalOutput& output, const BellClock& clock) : output_(output), clock_(clock) {}
  void startTone(double frequencyHz) override;
  void silence() override {}

 private:
  TerminalOutput& output_;
  const BellClock& clock_;
};

class SilentSpeaker final : public Speaker {
 public:
  void startTone(double) override {}
  void silence() override {}
};

// With no terminal to ring, a tone takes no time: the clock moves to each
// deadline at once.
class InstantClock final : public Clock {
 public:
  Duration now() override { return Duration(now_.load()); }
  void sleepUntil(Duration deadline) override;

 private:
  std::atomic<Duration::rep> now_{0};
};

}  // namespace placings
