// A platform for tests: a display that keeps its own copy of the screen from
// the changes the console reports, a keyboard that hands over scripted keys,
// a speaker that counts tones, a clock that never waits (or, for the beep
// queue, a clock that the test moves by hand) and plain threads.
#pragma once

#include <array>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/platform.h"

namespace placings::testing {

// It shows the console's screen by reading the console's cells, as a real
// display does: from open() to close() whatever a test asks of it is read
// there, and at close() it keeps a copy of what it showed last.
class FakeDisplay : public Display {
 public:
  explicit FakeDisplay(int width = maxScreenWidth) : width_(width) {}

  int width() const override { return width_; }
  void open(const Screen& screen) override { screen_ = &screen; }
  void scrollUp() override {}
  void clear() override { ++clearCount_; }
  void present(int cursorRow, int cursorColumn, bool cursorVisible) override;
  void close(int cursorRow, int cursorColumn) override;

  // The characters of one row as the display shows it, as wide as the display.
  std::string rowText(int row) const;
  // Every row, trailing blanks removed, one per line: for readable failures.
  std::string screenText() const;
  Cell cell(int row, int column) const {
    return screen_ != nullptr ? screen_->cell(row, column) : cells_[row - 1][column - 1];
  }

  int presentCount() const { return presentCount_; }
  int lastCursorRow() const { return cursorRow_; }
  int lastCursorColumn() const { return cursorColumn_; }
  bool lastCursorVisible() const { return cursorVisible_; }
  bool closed() const { return closed_; }
  int clearCount() const { return clearCount_; }

 private:
  int width_;
  // The console's screen from open() to close().
  const Screen* screen_ = nullptr;
  // What it showed last, after close().
  ScreenCells cells_{};
  int presentCount_ = 0;
  int clearCount_ = 0;
  int cursorRow_ = 1;
  int cursorColumn_ = 1;
  bool cursorVisible_ = false;
  bool closed_ = false;
};

// Keys are handed over in the order scripted; once none are left the input
// has ended. A Ctrl+Break can be scripted between keys.
class FakeKeyboard : public Keyboard {
 public:
  // Each character of text as one key: '\r' is Enter, '\b' Backspace,
  // '\x1b' Esc, any other byte the key giving that character.
  void type(std::string_view text);
  // Each entry followed by Enter.
  void typeLines(const std::vector<std::string>& entries);
  void press(Key key);
  // Ctrl+Break at this point of the script.
  void pressBreak();
  // The mark set from outside the flow, as the keyboard watch would.
  void setBreakMark() { breakMark_ = true; }
  // Called at every wait for a key, before the next step of the script is
  // handed over: lets a test look at the screen as the operator sees it.
  void onWait(std::function<void()> hook) { onWait_ = std::move(hook); }

  KeyEvent waitKey() override;
  bool takeBreakRequest() override { return breakMark_.exchange(false); }
  void discardTypedAhead() override;

  std::size_t keysLeft() const { return script_.size(); }
  int keysRead() const { return keysRead_; }

 private:
  struct Step {
    bool isBreak = false;
    Key key{};
  };
  std::deque<Step> script_;
  std::atomic<bool> breakMark_{false};
  int keysRead_ = 0;
  std::function<void()> onWait_;
};

class FakeSpeaker : public Speaker {
 public:
  void startTone(double frequencyHz) override;
  void silence() override;
  int tonesStarted() const;
  int silences() const;
  double lastFrequency() const;

 private:
  mutable std::mutex mutex_;
  int tones_ = 0;
  int silences_ = 0;
  double frequency_ = 0;
};

// Time passes only when someone sleeps: sleepUntil returns at once and moves
// the clock to the deadline.
class ImmediateClock : public Clock {
 public:
  Duration now() override;
  void sleepUntil(Duration deadline) override;

 private:
  std::mutex mutex_;
  Duration now_{0};
};

// Time moves only when the test moves it: sleepUntil blocks until the clock
// has been advanced to the deadline, so a test can hold the beep player in
// the middle of a tone and look at the queue.
class ManualClock : public Clock {
 public:
  Duration now() override;
  void sleepUntil(Duration deadline) override;

  // Waits until some thread sleeps towards a deadline still ahead and returns
  // that deadline; nullopt if none does within a generous real-time limit
  // (a player that never sleeps would otherwise hang the test).
  std::optional<Duration> nextDeadline();
  // Moves the clock forward to the time given (never back) and wakes the
  // sleepers whose deadline it reaches.
  void advanceTo(Duration time);
  // From now on every sleep returns at once, the clock jumping to its
  // deadline: for ending a test with tones still queued.
  void runFreely();

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  Duration now_{0};
  std::multiset<Duration> deadlines_;  // of the threads asleep
  bool free_ = false;
};

// Plain threads, counted.
class PlainThreads : public ThreadStarter {
 public:
  std::thread start(std::function<void()> run) override {
    ++started_;
    return std::thread(std::move(run));
  }
  int started() const { return started_; }

 private:
  std::atomic<int> started_{0};
};

// Everything a console needs, in one object.
struct FakePlatform {
  explicit FakePlatform(int width = maxScreenWidth) : display(width) {}
  FakeDisplay display;
  FakeKeyboard keyboard;
  FakeSpeaker speaker;
  ImmediateClock clock;
  PlainThreads threads;
  Platform platform() { return Platform{display, keyboard, speaker, clock, threads}; }
};

}  // namespace placings::testing
