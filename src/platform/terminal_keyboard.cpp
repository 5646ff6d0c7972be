#include "platform/terminal_keyboard.h"

#include <algorithm>

namespace placings {

KeyEvent TerminalKeyboard::waitKey() {
  std::unique_lock lock(mutex_);
  for (;;) {
    if (takeBreakRequest()) return KeyEvent{KeyEvent::Kind::breakRequested, {}};
    if (typedAhead_ > 0) {
      const Key key = takeFirstKey();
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

void TerminalKeyboard::queueKeys(std::span<const Key> keys) {
  if (keys.empty()) return;
  if (typedAhead_ + keys.size() > ring_.size()) {
    // In order from the first, in a ring large enough for them all: twice
    // the size, up to the bound.
    const std::size_t doubled = std::min(std::max(2 * ring_.size(), std::size_t{64}), bound_);
    std::vector<Key> larger(std::max(typedAhead_ + keys.size(), doubled));
    for (std::size_t k = 0; k < typedAhead_; ++k) larger[k] = ring_[(first_ + k) % ring_.size()];
    ring_ = std::move(larger);
    first_ = 0;
  }
  std::size_t slot = (first_ + typedAhead_) % ring_.size();
  for (const Key key : keys) {
    ring_[slot] = key;
    slot = slot + 1 == ring_.size() ? 0 : slot + 1;
  }
  typedAhead_ += keys.size();
}

Key TerminalKeyboard::takeFirstKey() {
  const Key key = ring_[first_];
  first_ = first_ + 1 == ring_.size() ? 0 : first_ + 1;
  --typedAhead_;
  return key;
}

void TerminalKeyboard::wakeReaderIfRoom() {
  if (!readerWaiting_ || typedAhead_ + roomAskedFor_ > bound_) return;
  readerWaiting_ = false;
  if (wakeReader_) wakeReader_();
}

void TerminalKeyboard::discardTypedAhead() {
  std::lock_guard lock(mutex_);
  first_ = 0;
  typedAhead_ = 0;
  wakeReaderIfRoom();
}

bool TerminalKeyboard::hasRoomFor(std::size_t count) {
  std::lock_guard lock(mutex_);
  readerWaiting_ = typedAhead_ + count > bound_;
  roomAskedFor_ = count;
  return !readerWaiting_;
}

void TerminalKeyboard::setWakeReader(std::function<void()> wakeReader) {
  std::lock_guard lock(mutex_);
  wakeReader_ = std::move(wakeReader);
}

void TerminalKeyboard::push(std::span<const Key> keys) {
  if (keys.empty()) return;
  changeAndNotify([&] { queueKeys(keys); });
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
  return typedAhead_;
}

}  // namespace placings
