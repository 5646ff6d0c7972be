/*
 * Hands keys from a reading thread to the flow through one locked queue. The reader asks for room,
 * then pushes; the flow uses up its own batch and comes here for the next. Breaks, wake-ups and
 * the end of input are flags set under the same lock.
 */
#include "platform/terminal_keyboard.h"

#include <algorithm>

namespace placings {

TerminalKeyboard::TerminalKeyboard() { taken_.reserve(takenAtOnce); }

// Unless the break mark is set, queued keys go out before a read break or the end of input.
KeyEvent TerminalKeyboard::waitForQueue() {
  taken_.clear();
  nextTaken_ = 0;
  std::unique_lock lock(mutex_);
  takenCount_ = 0;
  for (;;) {
    if (takeBreakRequest()) return KeyEvent{KeyEvent::Kind::breakRequested, {}};
    if (!typedAhead_.empty()) {
      const auto count = std::min(typedAhead_.size(), takenAtOnce);
      taken_.assign(typedAhead_.begin(), typedAhead_.begin() + static_cast<std::ptrdiff_t>(count));
      typedAhead_.erase(typedAhead_.begin(), typedAhead_.begin() + static_cast<std::ptrdiff_t>(count));
      takenCount_ = count;
      wakeReaderIfRoom();
      return KeyEvent{KeyEvent::Kind::key, taken_[nextTaken_++]};
    }
    wakeReaderIfRoom();
    if (breakRead_) return KeyEvent{KeyEvent::Kind::breakRequested, {}};
    if (woken_) {
      woken_ = false;
      // Unlocked so the handler may call back in; woken_ is already cleared, so a wake() meanwhile
      // brings another round.
      lock.unlock();
      if (wakeHandler_) wakeHandler_();
      lock.lock();
      continue;
    }
    if (inputEnded_) return KeyEvent{KeyEvent::Kind::inputEnded, {}};
    changed_.wait(lock);
  }
}

// Runs wakeReader_ with mutex_ held, so that must not lock it again. With 1000 keys queued, 2048
// in the batch and 1024 asked for, 4072 fits in 4096 and the reader wakes.
void TerminalKeyboard::wakeReaderIfRoom() {
  if (!readerWaiting_ || typedAhead_.size() + takenCount_ + roomAskedFor_ > capacity) return;
  readerWaiting_ = false;
  if (wakeReader_) wakeReader_();
}

void TerminalKeyboard::discardTypedAhead() {
  taken_.clear();
  nextTaken_ = 0;
  std::lock_guard lock(mutex_);
  typedAhead_.clear();
  takenCount_ = 0;
  wakeReaderIfRoom();
}

// A refusal is recorded under the lock that tested it, so room made just afterwards still wakes
// the reader.
bool TerminalKeyboard::hasRoomFor(std::size_t count) {
  std::lock_guard lock(mutex_);
  readerWaiting_ = typedAhead_.size() + takenCount_ + count > capacity;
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

// The batch is read here without protection from mutex_, so only the flow's thread may call this.
std::size_t TerminalKeyboard::typedAheadCount() const {
  std::lock_guard lock(mutex_);
  return typedAhead_.size() + (taken_.size() - nextTaken_);
}

}  // namespace placings
