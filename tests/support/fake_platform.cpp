/*
 * Test doubles for screen, keyboard, speaker and clocks. The display reads the console's live
 * cells until it is closed and its own copy afterwards, while the keyboard plays a queue of steps
 * that ends in "input ended". Speaker and clocks guard their state with a mutex, since other
 * threads may use them while the test looks on. In the manual clock, sleepers and the test wait on
 * one condition variable, so each change notifies all.
 */
#include "support/fake_platform.h"

#include <chrono>

#include "common/text.h"
#include "support/pc_keys.h"
#include "support/screen_text.h"

namespace placings::testing {

void FakeDisplay::present(int cursorRow, int cursorColumn, bool cursorVisible) {
  ++presentCount_;
  cursorRow_ = cursorRow;
  cursorColumn_ = cursorColumn;
  cursorVisible_ = cursorVisible;
}

void FakeDisplay::close(int cursorRow, int cursorColumn) {
  // The cells must be copied before the pointer is dropped, because from then on cell() reads the
  // copy. A second close keeps the copy already made.
  if (screen_ != nullptr) {
    for (int row = 1; row <= screenRows; ++row) {
      for (int column = 1; column <= maxScreenWidth; ++column)
        cells_[row - 1][column - 1] = screen_->cell(row, column);
    }
  }
  screen_ = nullptr;
  cursorRow_ = cursorRow;
  cursorColumn_ = cursorColumn;
  cursorVisible_ = true;
  closed_ = true;
}

std::string FakeDisplay::rowText(int row) const {
  std::string text;
  for (int column = 1; column <= width_; ++column) appendUtf8(text, cell(row, column).character);
  return text;
}

std::string FakeDisplay::screenText() const {
  return screenAsText(screenRows, [this](int row) { return rowText(row); });
}

void FakeKeyboard::type(std::string_view text) {
  // Unsigned, so that a byte above 127 gives a positive character code.
  for (unsigned char c : text) {
    switch (c) {
      case '\r':
        press(keys::enter);
        break;
      case '\b':
        press(keys::backspace);
        break;
      case 0x1b:
        press(keys::escape);
        break;
      case '\t':
        press(keys::tab);
        break;
      default:
        press(Key{c, 0});
        break;
    }
  }
}

void FakeKeyboard::typeLines(const std::vector<std::string>& entries) {
  for (const auto& entry : entries) {
    type(entry);
    press(keys::enter);
  }
}

void FakeKeyboard::press(Key key) { script_.push_back(Step{false, key}); }

void FakeKeyboard::pressBreak() { script_.push_back(Step{true, {}}); }

KeyEvent FakeKeyboard::waitKey() {
  // The hook runs first, so keys it types or a break mark it sets count for this same wait.
  if (onWait_) onWait_();
  // A break mark goes ahead of the script and uses up none of its steps.
  if (takeBreakRequest()) return KeyEvent{KeyEvent::Kind::breakRequested, {}};
  if (script_.empty()) return KeyEvent{KeyEvent::Kind::inputEnded, {}};
  const Step step = script_.front();
  script_.pop_front();
  if (step.isBreak) return KeyEvent{KeyEvent::Kind::breakRequested, {}};
  ++keysRead_;
  return KeyEvent{KeyEvent::Kind::key, step.key};
}

// Scripted breaks go too, not just keys.
void FakeKeyboard::discardTypedAhead() { script_.clear(); }

void FakeSpeaker::startTone(double frequencyHz) {
  std::lock_guard lock(mutex_);
  ++tones_;
  frequency_ = frequencyHz;
}

void FakeSpeaker::silence() {
  std::lock_guard lock(mutex_);
  ++silences_;
}

int FakeSpeaker::tonesStarted() const {
  std::lock_guard lock(mutex_);
  return tones_;
}

int FakeSpeaker::silences() const {
  std::lock_guard lock(mutex_);
  return silences_;
}

double FakeSpeaker::lastFrequency() const {
  std::lock_guard lock(mutex_);
  return frequency_;
}

Clock::Duration ImmediateClock::now() {
  std::lock_guard lock(mutex_);
  return now_;
}

void ImmediateClock::sleepUntil(Duration deadline) {
  std::lock_guard lock(mutex_);
  if (deadline > now_) now_ = deadline;
}

Clock::Duration ManualClock::now() {
  std::lock_guard lock(mutex_);
  return now_;
}

void ManualClock::sleepUntil(Duration deadline) {
  std::unique_lock lock(mutex_);
  if (!free_ && deadline > now_) {
    // The iterator lets this sleeper later erase its own entry, not another's equal deadline.
    const auto sleeping = deadlines_.insert(deadline);
    changed_.notify_all();
    changed_.wait(lock, [&] { return free_ || now_ >= deadline; });
    deadlines_.erase(sleeping);
  }
  // Matters once the clock runs freely; after an ordinary wake the time is already there.
  if (deadline > now_) now_ = deadline;
}

std::optional<Clock::Duration> ManualClock::nextDeadline() {
  std::unique_lock lock(mutex_);
  // Skips deadlines already reached whose sleepers have not yet removed them: with 5 and 8 listed
  // at time 5, it finds 8.
  const auto ahead = [&] { return deadlines_.upper_bound(now_); };
  if (!changed_.wait_for(lock, std::chrono::seconds(10), [&] { return ahead() != deadlines_.end(); })) {
    return std::nullopt;
  }
  return *ahead();
}

void ManualClock::advanceTo(Duration time) {
  {
    std::lock_guard lock(mutex_);
    if (time > now_) now_ = time;
  }
  changed_.notify_all();
}

void ManualClock::runFreely() {
  {
    std::lock_guard lock(mutex_);
    free_ = true;
  }
  changed_.notify_all();
}

}  // namespace placings::testing
