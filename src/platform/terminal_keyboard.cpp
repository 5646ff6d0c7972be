#include "platform/terminal_keyboard.h"

namespace placings {

KeyEvent TerminalKeyboard::waitKey() {
  std::unique_lock lock(mutex_);
  for (;;) {
    if (takeBreakRequest()) return KeyEvent{KeyEvent::Kind::breakRequested, {}};
    if (!typedAhead_.empty()) {
      const Key key = typedAhead_.front();
      typedAhead_.pop_front();
      wakeReaderIfRoom();
      return KeyEvent{KeyEvent::Kind::key, key};
    }
    if (breakRead_) return KeyEvent{KeyEvent::Kind::breakRequested, {}};
    if (woken_) {
      woken_ = false;
      lock.unlock();
      if (wakeHandler_) wakeHandler_();
      lock.lock();
      continue;
    }
    if (inputEnded_) return KeyEvent{KeyEvent::Kind::inputEnded, {}};
    changed_.wait(lock);
  }
}

void TerminalKeyboard::wakeReaderIfRoom() {
  if (!readerWaiting_ || typedAhead_.size() + roomAskedFor_ > bound_) return;
  readerWaiting_ = false;
  if (wakeReader_) wakeReader_();
}

void TerminalKeyboard::discardTypedAhead() {
  std::lock_guard lock(mutex_);
  typedAhead_.clear();
  wakeReaderIfRoom();
}

bool TerminalKeyboard::hasRoomFor(std::size_t count) {
  std::lock_guard lock(mutex_);
  readerWaiting_ = typedAhead_.size() + count > bound_;
  roomAskedFor_ = count;
  return !readerWaiting_;
}

void TerminalKeyboard::setWakeReader(std::function<void()> wakeReader) {
  std::lock_guard lock(mutex_);
  wakeReader_ = std::move(wakeReader);
}

void TerminalKeyboard::push(std::span<const Key> keys) {
  if (keys.empty()) return;
  changeAndNotify([&] { typedAhead_.insert(typedAhead_.end(), keys.begin(), keys.end()); });
}

void TerminalKeyboard::markBreak() {
  changeAndNotify([this] {
    breakMark_ = true;
    breakRead_ = true;
  });
}

void TerminalKeyboard::markInputEnded() {
  changeAndNotify([this] { inputEnded_ = true; });
}

void TerminalKeyboard::wake() {
  changeAndNotify([this] { woken_ = true; });
}

void TerminalKeyboard::endNow() {
  changeAndNotify([this] { endNow_ = true; });
}

std::size_t TerminalKeyboard::typedAheadCount() const {
  std::lock_guard lock(mutex_);
  return typedAhead_.size();
}

}  // namespace placings
