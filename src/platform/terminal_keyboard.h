// The keyboard at a terminal, or a pipe standing in for one: the queue of the
// keys that the input watch (input_watch.h) reads and decodes beside the
// program's flow, in the order pressed. Ctrl+Break never reaches the queue,
// it only sets the mark.
//
// The queue is bounded: once it and the keys the flow has taken from it hold
// nearly `capacity` keys the watch stops reading, and what follows waits in
// the pipe or the terminal, in order. The keys of one read are handed over at
// once (one lock, one wake-up), and the flow takes up to `takenAtOnce` keys
// under one lock into a batch of its own, which it then reads without
// locking: a lock per key, taken in turn by both threads, would cost more
// than the rest of the key's way.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <span>
#include <vector>

#include "platform/platform.h"

namespace placings {

class TerminalKeyboard final : public Keyboard {
 public:
  static constexpr std::size_t capacity = 4096;
  // Half of the bound: the watch still has room to read while the flow works
  // through a whole batch, so the flow never waits for it with keys unread.
  static constexpr std::size_t takenAtOnce = capacity / 2;

  TerminalKeyboard();

  // The next event, in the order the keys were pressed. A wake() met while
  // it waits is passed over once the wake handler has run. Inline, and an
  // event by value: a key typed ahead then costs a few loads.
  KeyEvent waitKey() override {
    if (takeBreakRequest()) return KeyEvent{KeyEvent::Kind::breakRequested, {}};
    if (nextTaken_ < taken_.size()) return KeyEvent{KeyEvent::Kind::key, taken_[nextTaken_++]};
    return waitForQueue();
  }
  // A load first: the mark is tested at every print, and is almost never set.
  bool takeBreakRequest() override { return endNow_ || (breakMark_ && breakMark_.exchange(false)); }
  void discardTypedAhead() override;

  // Set before the flow starts: what the flow does, on its thread, at each
  // wake() its wait for a key meets (a repaint the watch asked for), before
  // it waits again.
  void setWakeHandler(std::function<void()> handler) { wakeHandler_ = std::move(handler); }
  // From any thread: the flow, waiting for a key or at its next wait once the
  // keys typed ahead are taken, runs the wake handler.
  void wake();

  // For the watch thread.
  // Whether count more keys fit. When they do not, wakeReader runs (on the
  // flow's thread) once the flow has made room for them.
  bool hasRoomFor(std::size_t count);
  void setWakeReader(std::function<void()> wakeReader);
  // Queues keys in order, all at once.
  void push(std::span<const Key> keys);
  void markBreak();
  void markInputEnded();
  // From any thread: the program ends at once (an ending signal, output
  // that cannot be written). Unlike the Ctrl+Break mark it is never taken:
  // every later wait and test finds it, even one the console makes while it
  // opens.
  void endNow();

  // For the flow: the keys read ahead and not yet given, its batch included.
  std::size_t typedAheadCount() const;

 private:
  // The flow's batch is used up: the next keys from the queue, or the wait
  // for them.
  KeyEvent waitForQueue();
  // Under the lock: the reader, if it waits for room and now has it, reads
  // again.
  void wakeReaderIfRoom();

  // Every change a wait may be waiting for is made under the lock, so that a
  // wait between its test and its sleep cannot miss it, then wakes the waits.
  template <typename Change>
  void changeAndNotify(Change&& change) {
    {
      std::lock_guard lock(mutex_);
      change();
    }
    changed_.notify_all();
  }

  std::function<void()> wakeReader_;
  std::function<void()> wakeHandler_;
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<Key> typedAhead_;
  // The size of the flow's batch, counted against the bound until the flow
  // comes back for more.
  std::size_t takenCount_ = 0;
  std::atomic<bool> breakMark_{false};
  std::atomic<bool> endNow_{false};
  // Ctrl+Break was read: once the keys typed before it are taken, every wait
  // ends with it, even when its mark was cleared as the console opened.
  bool breakRead_ = false;
  bool inputEnded_ = false;
  bool woken_ = false;
  bool readerWaiting_ = false;
  std::size_t roomAskedFor_ = 0;
  // The flow's own: its batch, and the next key of it to give.
  std::vector<Key> taken_;
  std::size_t nextTaken_ = 0;
};

}  // namespace placings
