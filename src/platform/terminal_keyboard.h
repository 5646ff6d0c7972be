// The keyboard at a terminal, or a pipe standing in for one: the queue of the
// keys that the input watch (input_watch.h) reads and decodes beside the
// program's flow, in the order pressed. Ctrl+Break never reaches the queue,
// it only sets the mark.
//
// The watch queues the keys of each read at once; the flow, once it has given
// every key it took, takes all those queued since under one lock, and gives
// them from its own batch without locking: a lock for every key, taken in
// turn by both threads, would cost more than the rest of the key's way.
//
// The queue is bounded: the keys queued and the flow's batch, counted whole
// until the flow comes back for more, stay within the bound. Once one more
// read would pass it the watch stops reading, and what follows waits in the
// pipe or the terminal, in order; the watch reads again when the flow has
// taken the queue and left room, so it is woken at most once a batch, not
// each time the room for a read opens.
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
  // flow's thread) once the flow, taking the queue, has made room for them.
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

 private:
  // Under the lock: the reader, if it waits for room and now has it, reads
  // again.
  void wakeReaderIfRoom();
  // The flow's batch is given: every key queued since becomes its batch, and
  // the first of them is given; with none queued, the wait goes on until a
  // key or an end comes, running the wake handler at each wake.
  KeyEvent takeQueuedKeys();
  // Under the lock: the keys after those queued, in a buffer that grows to
  // what the reader puts in it, never past the bound, and is kept.
  void queueKeys(std::span<const Key> keys);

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
  std::mutex mutex_;
  std::condition_variable changed_;
  // The keys queued since the flow's last take.
  std::vector<Key> queued_;
  // The flow's batch: the keys of its last take, and the next to give. Only
  // the flow changes them, the batch itself only under the lock, so that the
  // watch may count it there.
  std::vector<Key> taken_;
  std::size_t nextTaken_ = 0;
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
