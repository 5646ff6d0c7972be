// openTerminalPlatform: the display, keyboard, speaker and clock on the
// terminal of standard input and output, or on the pipes standing in for it.
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <string>
#include <thread>

#include "platform/terminal.h"
#include "platform/terminal_display.h"
#include "platform/terminal_keyboard.h"
#include "platform/terminal_modes.h"
#include "platform/terminal_output.h"
#include "platform/terminal_signals.h"
#include "platform/transcript_display.h"

namespace placings {

namespace {

constexpr int narrowestTerminal = 40;
constexpr int shortestTerminal = 24;

// The bell rings when a tone starts; the tone then lasts its length on the
// real clock.
class BellSpeaker final : public Speaker {
 public:
  explicit BellSpeaker(TerminalOutput& output) : output_(output) {}
  void startTone(double) override { output_.write("\a"); }
  void silence() override {}

 private:
  TerminalOutput& output_;
};

class SilentSpeaker final : public Speaker {
 public:
  void startTone(double) override {}
  void silence() override {}
};

class SteadyClock final : public Clock {
 public:
  Duration now() override { return std::chrono::steady_clock::now().time_since_epoch(); }
  void sleepUntil(Duration deadline) override {
    std::this_thread::sleep_until(std::chrono::steady_clock::time_point(deadline));
  }
};

// With no terminal to ring, a tone takes no time: the clock moves to each
// deadline at once.
class InstantClock final : public Clock {
 public:
  Duration now() override { return std::chrono::nanoseconds(now_.load()); }
  void sleepUntil(Duration deadline) override {
    auto current = now_.load();
    while (current < deadline.count() && !now_.compare_exchange_weak(current, deadline.count())) {
    }
  }

 private:
  std::atomic<Duration::rep> now_{0};
};

void refuseTerminal(TerminalSize found) {
  const std::string message = "placings: the terminal must be at least " + std::to_string(narrowestTerminal) +
                              " columns by " + std::to_string(shortestTerminal) + " rows; this one is " +
                              std::to_string(found.columns) + " columns by " + std::to_string(found.rows) +
                              " rows\n";
  TerminalOutput(STDERR_FILENO).write(message);
}

class PosixTerminalPlatform final : public TerminalPlatform {
 public:
  explicit PosixTerminalPlatform(bool drawing) : output_(STDOUT_FILENO) {
    // Handlers first: from the moment raw mode is on, any way out restores it.
    terminal_signals::install();
    const bool keysFromTerminal = terminal_modes::enterRawMode(STDIN_FILENO);
    KeyDecoder::Settings settings;
    settings.escapeStartsAltKey = keysFromTerminal;
    if (keysFromTerminal) settings.eraseCharacter = terminal_modes::savedEraseCharacter();

    if (drawing) {
      terminal_modes::setDisplayTerminal(STDOUT_FILENO);
      const auto measure = [] { return terminalSize(STDOUT_FILENO).value_or(TerminalSize{}); };
      const int width = std::min(measure().columns, maxScreenWidth);
      terminalDisplay_ = std::make_unique<TerminalDisplay>(output_, width, measure);
      speaker_ = std::make_unique<BellSpeaker>(output_);
      clock_ = std::make_unique<SteadyClock>();
    } else {
      transcriptDisplay_ = std::make_unique<TranscriptDisplay>(
          output_, keysFromTerminal ? TranscriptFlush::beforeEachKey : TranscriptFlush::whenFull);
      speaker_ = std::make_unique<SilentSpeaker>();
      clock_ = std::make_unique<InstantClock>();
    }
    keyboard_ = std::make_unique<TerminalKeyboard>([this] {
      if (terminalDisplay_) terminalDisplay_->repaintIfWanted();
    });
    watch_ = std::make_unique<InputWatch>(STDIN_FILENO, settings, *keyboard_,
                                          [this](unsigned notes) { actOnSignals(notes); });
  }

  ~PosixTerminalPlatform() override {
    watch_.reset();
    if (terminalDisplay_) terminalDisplay_->finish();
    if (transcriptDisplay_) transcriptDisplay_->finish();
    terminal_modes::leaveRawMode();
    terminal_modes::setDisplayTerminal(-1);
    terminal_signals::uninstall();
  }

  Platform platform() override {
    Display& display = terminalDisplay_ ? static_cast<Display&>(*terminalDisplay_) : *transcriptDisplay_;
    return Platform{display, *keyboard_, *speaker_, *clock_};
  }

 private:
  // On the watch thread.
  void actOnSignals(unsigned notes) {
    if (notes & terminal_signals::endRequested) keyboard_->markBreak();
    if (notes & terminal_signals::suspendRequested) suspend();
    if (notes & terminal_signals::continued) terminal_modes::resumeRawMode();
    if (notes & (terminal_signals::resized | terminal_signals::continued)) repaint();
  }

  void suspend() {
    {
      // Between two frames: none is cut in half by the stop.
      const auto held = output_.hold();
      terminal_modes::restoreTerminal();
      terminal_signals::stopProcess();
      terminal_modes::resumeRawMode();
    }
    repaint();
  }

  void repaint() {
    if (!terminalDisplay_) return;
    terminalDisplay_->requestRepaint();
    keyboard_->wakeForRepaint();
  }

  TerminalOutput output_;
  std::unique_ptr<TerminalDisplay> terminalDisplay_;
  std::unique_ptr<TranscriptDisplay> transcriptDisplay_;
  std::unique_ptr<Speaker> speaker_;
  std::unique_ptr<Clock> clock_;
  std::unique_ptr<TerminalKeyboard> keyboard_;
  std::unique_ptr<InputWatch> watch_;
};

}  // namespace

std::unique_ptr<TerminalPlatform> openTerminalPlatform() {
  const bool drawing = isatty(STDOUT_FILENO) != 0;
  if (drawing) {
    const TerminalSize size = terminalSize(STDOUT_FILENO).value_or(TerminalSize{});
    if (size.columns < narrowestTerminal || size.rows < shortestTerminal) {
      refuseTerminal(size);
      return nullptr;
    }
  }
  return std::make_unique<PosixTerminalPlatform>(drawing);
}

}  // namespace placings
