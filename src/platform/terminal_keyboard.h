// The keyboard at a terminal, or a pipe standing in for one. A watch thread
// reads the input beside the program's flow, decodes it and queues the keys
// in the order pressed; Ctrl+Break never reaches the queue, it only sets the
// mark. The same thread takes the signal notes and hands them on.
#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

#include "platform/key_decoder.h"
#include "platform/platform.h"

namespace placings {

class TerminalKeyboard final : public Keyboard {
 public:
  // repaint runs on the flow's thread when a wait for a key is woken for it.
  explicit TerminalKeyboard(std::function<void()> repaint) : repaint_(std::move(repaint)) {}

  KeyEvent waitKey() override;
  bool takeBreakRequest() override { return breakMark_.exchange(false); }
  void discardTypedAhead() override;

  // For the watch thread.
  void push(Key key);
  void markBreak();
  void markInputEnded();
  void wakeForRepaint();

 private:
  std::function<void()> repaint_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<Key> typedAhead_;
  std::atomic<bool> breakMark_{false};
  bool inputEnded_ = false;
  bool repaintWanted_ = false;
};

// The thread that reads the input and the signal notes.
class InputWatch {
 public:
  // onNotes gets the signal notes (terminal_signals::Note bits), on the
  // watch thread.
  InputWatch(int inputFd, KeyDecoder::Settings settings, TerminalKeyboard& keyboard,
             std::function<void(unsigned)> onNotes);
  ~InputWatch();
  InputWatch(const InputWatch&) = delete;
  InputWatch& operator=(const InputWatch&) = delete;

 private:
  void run();
  void deliver(const KeyDecoder::Events& events);
  // Reads what the input has; false once it has ended.
  bool readInput();

  int inputFd_;
  KeyDecoder decoder_;
  TerminalKeyboard& keyboard_;
  std::function<void(unsigned)> onNotes_;
  std::chrono::steady_clock::time_point lastByte_{};
  bool breakSeen_ = false;
  std::atomic<bool> stopping_{false};
  std::thread thread_;
};

}  // namespace placings
