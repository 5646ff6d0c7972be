#include "platform/terminal_keyboard.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

#include "platform/terminal_signals.h"

namespace placings {

KeyEvent TerminalKeyboard::waitKey() {
  std::unique_lock lock(mutex_);
  for (;;) {
    if (takeBreakRequest()) return KeyEvent{KeyEvent::Kind::breakRequested, {}};
    if (!typedAhead_.empty()) {
      const Key key = typedAhead_.front();
      typedAhead_.pop_front();
      return KeyEvent{KeyEvent::Kind::key, key};
    }
    if (repaintWanted_) {
      repaintWanted_ = false;
      lock.unlock();
      repaint_();
      lock.lock();
      continue;
    }
    if (inputEnded_) return KeyEvent{KeyEvent::Kind::inputEnded, {}};
    changed_.wait(lock);
  }
}

void TerminalKeyboard::discardTypedAhead() {
  std::lock_guard lock(mutex_);
  typedAhead_.clear();
}

void TerminalKeyboard::push(Key key) {
  {
    std::lock_guard lock(mutex_);
    typedAhead_.push_back(key);
  }
  changed_.notify_all();
}

void TerminalKeyboard::markBreak() {
  {
    // Under the lock, so that a waitKey between its test and its wait
    // cannot miss it.
    std::lock_guard lock(mutex_);
    breakMark_ = true;
  }
  changed_.notify_all();
}

void TerminalKeyboard::markInputEnded() {
  {
    std::lock_guard lock(mutex_);
    inputEnded_ = true;
  }
  changed_.notify_all();
}

void TerminalKeyboard::wakeForRepaint() {
  {
    std::lock_guard lock(mutex_);
    repaintWanted_ = true;
  }
  changed_.notify_all();
}

InputWatch::InputWatch(int inputFd, KeyDecoder::Settings settings, TerminalKeyboard& keyboard,
                       std::function<void(unsigned)> onNotes)
    : inputFd_(inputFd), decoder_(settings), keyboard_(keyboard), onNotes_(std::move(onNotes)) {
  // The ending and job-control signals go to the flow's thread; this one
  // learns of them through the note pipe.
  const terminal_signals::BlockNotingSignals blocked;
  thread_ = std::thread([this] { run(); });
}

InputWatch::~InputWatch() {
  stopping_ = true;
  terminal_signals::wake();
  thread_.join();
}

void InputWatch::run() {
  bool inputOpen = true;
  while (!stopping_) {
    pollfd watched[2] = {{terminal_signals::noteFd(), POLLIN, 0}, {inputFd_, POLLIN, 0}};
    int timeout = -1;
    if (decoder_.waitingForMore()) {
      const auto waited = std::chrono::steady_clock::now() - lastByte_;
      const auto left = std::chrono::ceil<std::chrono::milliseconds>(KeyDecoder::escapeDelay - waited);
      timeout = static_cast<int>(std::max<std::chrono::milliseconds::rep>(left.count(), 0));
    }
    const int ready = poll(watched, inputOpen ? 2 : 1, timeout);
    if (ready < 0) {
      if (errno == EINTR) continue;
      inputOpen = false;  // cannot happen with these descriptors; stop reading
      keyboard_.markInputEnded();
      continue;
    }
    if (watched[0].revents != 0) {
      const unsigned notes = terminal_signals::takeNotes();
      if (stopping_) return;
      if (notes != 0) onNotes_(notes);
    }
    if (inputOpen && watched[1].revents != 0 && !readInput()) {
      inputOpen = false;
      if (!breakSeen_) deliver(decoder_.endOfInput());
      keyboard_.markInputEnded();
    }
    if (decoder_.waitingForMore()) deliver(decoder_.timePassed(std::chrono::steady_clock::now() - lastByte_));
  }
}

bool InputWatch::readInput() {
  unsigned char buffer[256];
  const ssize_t count = read(inputFd_, buffer, sizeof buffer);
  if (count < 0) return errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK;
  if (count == 0) return false;
  lastByte_ = std::chrono::steady_clock::now();
  for (ssize_t at = 0; at < count && !breakSeen_; ++at) deliver(decoder_.feed(buffer[at]));
  // The program ends at a Ctrl+Break: nothing typed after it is ever read,
  // even if the mark was cleared because the console had not opened yet.
  return !breakSeen_;
}

void InputWatch::deliver(const KeyDecoder::Events& events) {
  for (const KeyEvent& event : events) {
    if (breakSeen_) return;
    if (event.kind == KeyEvent::Kind::breakRequested) {
      breakSeen_ = true;
      keyboard_.markBreak();
    } else {
      keyboard_.push(event.key);
    }
  }
}

}  // namespace placings
