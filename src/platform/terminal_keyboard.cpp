#include "platform/terminal_keyboard.h"

#include <algorithm>

namespace placings {

KeyEvent TerminalKeyboard::waitKey() {
  if (takeBreakRequest()) return KeyEvent{KeyEvent::Kind::breakRequested, {}};
  if (nextTaken_ == taken_.size()) return takeQueuedKeys();
  return KeyEvent{KeyEvent::Kind::key, taken_[nextTaken_++]};
}

// Out of line, so that giving a key of the batch saves no registers for the
// lock and the wait it does not reach.
[[gnu::noinline]] KeyEvent TerminalKeyboard::takeQueuedKeys() {
  std::unique_lock lock(mutex_);
  for (;;) {
    if (takeBreakRequest()) return KeyEvent{KeyEvent::Kind::breakRequested, {}};
    // The batch given, it no longer counts against the bound; the buffers
    // trade places, so that neither is allocated again.
    taken_.clear();
    nextTaken_ = 0;
    std::swap(taken_, queued_);
    wakeReaderIfRoom();
    if (!taken_.empty()) return KeyEvent{KeyEvent::Kind::key, taken_[nextTaken_++]};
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
  const std::size_t needed = queued_.size() + keys.size();
  // Twice the size, up to the bound: a few allocations, none past it.
  if (needed > queued_.capacity())
    queued_.reserve(std::max(needed, std::min(2 * queued_.capacity(), bound_)));
  queued_.insert(queued_.end(), keys.begin(), keys.end());
}

void TerminalKeyboard::wakeReaderIfRoom() {
  if (!readerWaiting_ || taken_.size() + queued_.size() + roomAskedFor_ > bound_) return;
  readerWaiting_ = false;
  if (wakeReader_) wakeReader_();
}

void TerminalKeyboard::discardTypedAhead() {
  std::lock_guard lock(mutex_);
  taken_.clear();
  nextTaken_ = 0;
  queued_.clear();
  wakeReaderIfRoom();
}

bool TerminalKeyboard::hasRoomFor(std::size_t count) {
  std::lock_guard lock(mutex_);
  readerWaiting_ = taken_.size() + queued_.size() + count > bound_;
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

}  // namespace placings
