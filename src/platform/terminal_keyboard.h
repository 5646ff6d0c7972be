// The keyboard at a terminal, or a pipe standing in for one. A watch thread
// reads the input beside the program's flow, decodes it and queues the keys
// in the order pressed; Ctrl+Break never reaches the queue, it only sets the
// mark. The same thread takes the signal notes and hands them on.
//
// The queue is bounded: once it holds nearly `capacity` keys the watch stops
// reading, and what follows waits in the pipe or the terminal, in order.
// The keys of one read are handed over at once (one lock, one wake-up), and
// the flow wakes the watch again only once it has taken the queue down to
// `refillAt`, not at every key.
#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <span>
#include <thread>
#include <vector>

#include "platform/key_decoder.h"
#include "platform/platform.h"

namespace placings {

class TerminalKeyboard final : public Keyboard {
 public:
  static constexpr std::size_t capacity = 4096;
  static constexpr std::size_t refillAt = capacity / 4;

  // repaint runs on the flow's thread when a wait for a key is woken for it.
  explicit TerminalKeyboard(std::function<void()> repaint) : repaint_(std::move(repaint)) {}

  KeyEvent waitKey() override;
  bool takeBreakRequest() override { return endNow_ || breakMark_.exchange(false); }
  void discardTypedAhead() override;

  // For the watch thread.
  // Whether count more keys fit. When they do not, wakeReader runs (on the
  // flow's thread) once the queue has room for a good many again.
  bool hasRoomFor(std::size_t count);
  void setWakeReader(std::function<void()> wakeReader);
  // Queues keys in order, all at once.
  void push(std::span<const Key> keys);
  void markBreak();
  void markInputEnded();
  void wakeForRepaint();
  // From any thread: the program ends at once (an ending signal, output
  // that cannot be written). Unlike the Ctrl+Break mark it is never taken:
  // every later wait and test finds it, even one the console makes while it
  // opens.
  void endNow();

  std::size_t typedAheadCount() const;

 private:
  std::function<void()> repaint_;
  std::function<void()> wakeReader_;
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<Key> typedAhead_;
  std::atomic<bool> breakMark_{false};
  std::atomic<bool> endNow_{false};
  // Ctrl+Break was read: once the keys typed before it are taken, every wait
  // ends with it, even when its mark was cleared as the console opened.
  bool breakRead_ = false;
  bool inputEnded_ = false;
  bool repaintWanted_ = false;
  bool readerWaiting_ = false;
};

// The thread that reads the input and the signal notes.
class InputWatch {
 public:
  // The most bytes one read takes: with a pending ESC settled by the first
  // of them, they give at most one key more than their count.
  static constexpr std::size_t readSize = 1024;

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
  void handOver();
  // Reads what the input has; false once it has ended.
  bool readInput();
  void wake();

  int inputFd_;
  KeyDecoder decoder_;
  TerminalKeyboard& keyboard_;
  Callbacks callbacks_;
  std::vector<Key> batch_;
  std::chrono::steady_clock::time_point lastByte_{};
  bool breakSeen_ = false;
  int wakeRead_ = -1;
  int wakeWrite_ = -1;
  std::atomic<bool> stopping_{false};
  std::thread thread_;
};

}  // namespace placings
