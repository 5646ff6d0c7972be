// The keyboard at a terminal, or a pipe standing in for one: the queue of the
// keys that the input watch (input_watch.h) reads and decodes beside the
// program's flow, in the order pressed. Ctrl+Break never reaches the queue,
// it only sets the mark.
//
// The queue is bounded: once it holds nearly its bound the watch stops
// reading, and what follows waits in the pipe or the terminal, in order.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <span>
#include <vector>

#include "platform/platform.h"

namespace placings {

class TerminalKeyboard final : public Keyboard {
 public:
  // The bound of the keys read ahead from a pipe or a file.
  static constexpr std::size_t capacity = 4096;

  explicit TerminalKeyboard(std::size_t bound = capacity) : bound_(bound) {}

  // The next event, in the order the keys were pressed. A wake() met while
  // it waits is passed over once the wake handler has run.
  KeyEvent waitKey() override;
  // The mark is read before it is taken, so that a wait finding none writes
  // nothing the watch shares.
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
  // Queues keys in order.
  void push(std::span<const Key> keys);
  void markBreak();
  void markInputEnded();
  // From any thread: the program ends at once (an ending signal, output
  // that cannot be written). Unlike the Ctrl+Break mark it is never taken:
  // every later wait and test finds it, even one the console makes while it
  // opens.
  void endNow();

  // The keys read ahead and not yet given.
  std::size_t typedAheadCount() const;

 private:
  // Under the lock: the reader, if it waits for room and now has it, reads
  // again.
  void wakeReaderIfRoom();
  // Under the lock: the keys typed ahead, kept in a ring that grows to what
  // the reader puts in it and is never freed key by key.
  void queueKeys(std::span<const Key> keys);
  Key takeFirstKey();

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

  const std::size_t bound_;
  std::function<void()> wakeReader_;
  std::function<void()> wakeHandler_;
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<Key> ring_;
  std::size_t first_ = 0;
  std::size_t typedAhead_ = 0;
  std::atomic<bool> breakMark_{false};
  std::atomic<bool> endNow_{false};
  // Ctrl+Break was read: once the keys typed before it are taken, every wait
  // ends with it, even when its mark was cleared as the console opened.
  bool breakRead_ = false;
  bool inputEnded_ = false;
  bool woken_ = false;
  bool readerWaiting_ = false;
  std::size_t roomAskedFor_ = 0;
};

}  // namespace placings
