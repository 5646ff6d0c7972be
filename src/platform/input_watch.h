// The input watch: the thread that reads the keyboard's input beside the
// program's flow, decodes it and queues the keys (terminal_keyboard.h), and
// that takes the signal notes the handlers leave and hands them on.
#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <functional>
#include <thread>
#include <vector>

#include "platform/key_decoder.h"
#include "platform/terminal_keyboard.h"

namespace placings {

class InputWatch {
 public:
  // The most bytes one read takes: with a pending ESC settled by the first
  // of them, they give at most one key more than their count.
  static constexpr std::size_t readSize = 1024;
  // The bound of the keys read ahead at a terminal: a pasted block of 64 Ki
  // keys, and room behind it for one more read, so that a Ctrl+Break typed
  // after such a paste is read, and its mark set, as soon as it arrives.
  static constexpr std::size_t pastedBlock = 64 * 1024;
  static constexpr std::size_t boundAtATerminal = pastedBlock + readSize + 1;

  struct Callbacks {
    // The signal notes (terminal_signals::Note bits).
    std::function<void(unsigned)> notes;
    // The input has ended (before the keys still queued are taken).
    std::function<void()> inputEnded;
  };

  // The callbacks run on the watch thread.
  InputWatch(int inputFd, KeyDecoder::Settings settings, TerminalKeyboard& keyboard, Callbacks callbacks);
  ~InputWatch();
  InputWatch(const InputWatch&) = delete;
  InputWatch& operator=(const InputWatch&) = delete;

 private:
  void run();
  void deliver(const KeyDecoder::Events& events);
  // Queues the keys read since the last hand-over.
  void handOver();
  // Reads what the input has; false once it has ended.
  bool readInput();
  // How long the wait for input may last: until a pending ESC settles, or
  // for ever (-1).
  int pollTimeout() const;
  // The input has ended: a pending ESC settled, and the end queued.
  void endInput();
  void wake();

  int inputFd_;
  KeyDecoder decoder_;
  TerminalKeyboard& keyboard_;
  Callbacks callbacks_;
  // The keys of one read, queued together: a lock and a wake-up for each
  // would keep the two threads trading the queue key by key.
  std::vector<Key> keysRead_;
  std::chrono::steady_clock::time_point lastByte_{};
  bool breakSeen_ = false;
  int wakeRead_ = -1;
  int wakeWrite_ = -1;
  std::atomic<bool> stopping_{false};
  std::thread thread_;
};

}  // namespace placings
