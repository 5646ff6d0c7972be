// openTerminalPlatform: the display, keyboard, speaker and clock on the
// terminal, or on the pipes and files standing in for it.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "platform/bell.h"
#include "platform/input_watch.h"
#include "platform/tee_display.h"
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

// The program that the messages on standard error name, set once when the
// platform opens.
std::string programName = "placings";

void complain(const std::string& message) {
  TerminalOutput(STDERR_FILENO).write(std::string(programName) + ": " + message + "\n");
}

// Where the keys come from and where the screen and the transcript go.
struct Layout {
  int keyboardFd = STDIN_FILENO;
  int displayFd = -1;  // a descriptor of our own on the terminal drawn on
  bool transcript = false;
};

// The controlling terminal, or failing that the terminal of standard input
// by its name; -1 with errno set if neither opens.
int openKeyboardTerminal() {
  constexpr int flags = O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC;
  int fd = open("/dev/tty", flags);
  if (fd < 0) {
    const int ttyError = errno;
    char name[256];
    if (ttyname_r(STDIN_FILENO, name, sizeof name) == 0) fd = open(name, flags);
    if (fd < 0) errno = ttyError;
  }
  return fd;
}

// The sequences the display sends are the common ANSI ones: a terminal that
// says it knows none of them is refused rather than garbled.
bool termCanDraw() {
  const char* term = std::getenv("TERM");
  const std::string needed = "it needs a terminal that can move its cursor, e.g. TERM=xterm";
  if (term == nullptr) {
    complain("TERM is not set: " + needed);
  } else if (*term == '\0') {
    complain("TERM is empty: " + needed);
  } else if (std::strcmp(term, "dumb") == 0) {
    complain("TERM=dumb cannot show the screen: " + needed);
  } else {
    return true;
  }
  return false;
}

bool sizeCanDraw(int fd) {
  const TerminalSize found = terminalSize(fd).value_or(TerminalSize{});
  if (found.columns >= narrowestTerminal && found.rows >= shortestTerminal) return true;
  complain("the terminal must be at least " + std::to_string(narrowestTerminal) + " columns by " +
           std::to_string(shortestTerminal) + " rows; this one is " + std::to_string(found.columns) +
           " columns by " + std::to_string(found.rows) + " rows");
  return false;
}

class PosixTerminalPlatform final : public TerminalPlatform {
 public:
  PosixTerminalPlatform(Layout layout, TerminalHook hook) : layout_(layout), hook_(std::move(hook)) {
    // Handlers first: from the moment raw mode is on, any way out restores it.
    step(TerminalEvent::installingHandlers);
    terminal_signals::install([this] { step(TerminalEvent::handlerInstalled); });
    const bool keysFromTerminal = terminal_modes::enterRawMode(layout_.keyboardFd, layout_.displayFd);
    step(TerminalEvent::rawModeEntered);
    // At a terminal a paste is read whole behind the dialogue, so that a
    // Ctrl+Break typed after it is heard at once.
    keyboard_ = std::make_unique<TerminalKeyboard>(keysFromTerminal ? InputWatch::boundAtATerminal
                                                                    : TerminalKeyboard::capacity);
    if (layout_.displayFd >= 0) openDisplay();
    if (layout_.transcript) openTranscript(keysFromTerminal);
    if (terminalDisplay_ && transcriptDisplay_)
      tee_ = std::make_unique<TeeDisplay>(*terminalDisplay_, *transcriptDisplay_);
    if (!speaker_) speaker_ = std::make_unique<SilentSpeaker>();
    startWatch(keysFromTerminal);
    step(TerminalEvent::watchStarted);
  }

  ~PosixTerminalPlatform() override { handBack(); }

  Platform platform() override {
    Display& display = tee_               ? static_cast<Display&>(*tee_)
                       : terminalDisplay_ ? static_cast<Display&>(*terminalDisplay_)
                                          : *transcriptDisplay_;
    Clock& clock = terminalDisplay_ ? static_cast<Clock&>(bellClock_) : instantClock_;
    return Platform{display, *keyboard_, *speaker_, clock, threads_};
  }

  int finish(int exitStatus, std::string_view problem) override {
    handBack();
    if (const int signal = terminal_signals::endingSignal(); signal != 0) terminal_signals::dieOf(signal);
    if (const int error = transcriptOutput_ ? transcriptOutput_->failure() : 0; error != 0) {
      complain(std::string("cannot write the transcript: ") + std::strerror(error));
      return 1;
    }
    if (const int error = displayOutput_ ? displayOutput_->failure() : 0; error != 0) {
      complain(std::string("cannot write to the terminal: ") + std::strerror(error));
      return 1;
    }
    if (!problem.empty()) complain(std::string(problem));
    return exitStatus;
  }

 private:
  // The screen drawn at the terminal, and the bell on it as the speaker.
  void openDisplay() {
    terminal_modes::setDisplayTerminal(layout_.displayFd);
    displayOutput_ = std::make_unique<TerminalOutput>(layout_.displayFd, Ending::breakKey);
    displayOutput_->onStop([this](int) {
      bellClock_.stop();
      keyboard_->endNow();
    });
    const int fd = layout_.displayFd;
    const auto measure = [fd] { return terminalSize(fd).value_or(TerminalSize{}); };
    terminalDisplay_ = std::make_unique<TerminalDisplay>(
        *displayOutput_, std::min(measure().columns, maxScreenWidth), measure);
    speaker_ = std::make_unique<BellSpeaker>(*displayOutput_, bellClock_);
    // While the flow waits for a key, nothing else would draw the screen
    // before the operator's next key: a repaint a signal asked for is drawn
    // there.
    keyboard_->setWakeHandler([this] { terminalDisplay_->repaintIfWanted(); });
  }

  // The plain transcript on standard output.
  void openTranscript(bool keysFromTerminal) {
    transcriptFd_ = openOwnWriter(STDOUT_FILENO);
    transcriptOutput_ = std::make_unique<TerminalOutput>(transcriptFd_, Ending::endingSignal);
    transcriptOutput_->onStop([this](int) { keyboard_->endNow(); });
    transcriptDisplay_ = std::make_unique<TranscriptDisplay>(
        *transcriptOutput_, keysFromTerminal ? TranscriptFlush::beforeEachKey : TranscriptFlush::whenFull);
  }

  // The input watch, reading the keys as the terminal or the pipe sends them.
  void startWatch(bool keysFromTerminal) {
    KeyDecoder::Settings settings;
    settings.escapeStartsAltKey = keysFromTerminal;
    if (keysFromTerminal) settings.eraseCharacter = terminal_modes::savedEraseCharacter();
    InputWatch::Callbacks callbacks;
    callbacks.notes = [this](unsigned notes) { actOnSignals(notes); };
    // A terminal's input ends only when it hangs up: nobody hears the bell.
    if (keysFromTerminal) callbacks.inputEnded = [this] { bellClock_.stop(); };
    watch_ = std::make_unique<InputWatch>(layout_.keyboardFd, settings, *keyboard_, std::move(callbacks));
  }

  void step(TerminalEvent event) {
    if (hook_) hook_(event);
  }

  void handBack() {
    if (handedBack_) return;
    handedBack_ = true;
    // The last writes while the watch still acts on the signal notes.
    if (terminalDisplay_) terminalDisplay_->finish();
    if (transcriptDisplay_) transcriptDisplay_->finish();
    watch_.reset();
    terminal_modes::leaveRawMode();
    terminal_modes::setDisplayTerminal(-1);
    terminal_signals::uninstall();
    for (int fd : {layout_.displayFd, transcriptFd_}) {
      if (fd > STDERR_FILENO) close(fd);
    }
  }

  // On the watch thread: the one place that decides what the signals noted
  // do. A repaint is only asked for here; the display draws it on the flow's
  // thread, at its next frame or at once while the flow waits for a key.
  void actOnSignals(unsigned notes) {
    if (notes & terminal_signals::endRequested) {
      keyboard_->endNow();
      bellClock_.stop();
      step(TerminalEvent::endRequestNoted);
    }
    if (notes & terminal_signals::suspendRequested) suspend();
    if (notes & terminal_signals::continued) terminal_modes::resumeRawMode();
    if (notes & (terminal_signals::resized | terminal_signals::continued)) askForRepaint();
  }

  void suspend() {
    {
      // Between two frames: none is cut in half by the stop.
      std::unique_lock<std::mutex> held;
      if (displayOutput_) held = displayOutput_->hold();
      // The frame may have waited for a terminal that reads nothing until an
      // ending signal came: the end, not a stop.
      if (terminal_signals::endingSignal() != 0) return;
      terminal_modes::restoreTerminal();
      terminal_signals::stopProcess();
      terminal_modes::resumeRawMode();
    }
    askForRepaint();
  }

  void askForRepaint() {
    if (!terminalDisplay_) return;
    terminalDisplay_->requestRepaint();
    keyboard_->wake();
  }

  Layout layout_;
  TerminalHook hook_;
  int transcriptFd_ = -1;
  BellClock bellClock_;
  InstantClock instantClock_;
  terminal_signals::NoteBlockingThreads threads_;
  std::unique_ptr<TerminalKeyboard> keyboard_;
  std::unique_ptr<TerminalOutput> displayOutput_;
  std::unique_ptr<TerminalOutput> transcriptOutput_;
  std::unique_ptr<TerminalDisplay> terminalDisplay_;
  std::unique_ptr<TranscriptDisplay> transcriptDisplay_;
  std::unique_ptr<TeeDisplay> tee_;
  std::unique_ptr<Speaker> speaker_;
  std::unique_ptr<InputWatch> watch_;
  bool handedBack_ = false;
};

}  // namespace

std::unique_ptr<TerminalPlatform> openTerminalPlatform(const TerminalHook& hook, std::string_view program) {
  programName = program;
  Layout layout;
  if (isatty(STDOUT_FILENO)) {
    layout.displayFd = openOwnWriter(STDOUT_FILENO);
  } else if (isatty(STDIN_FILENO)) {
    layout.displayFd = openKeyboardTerminal();
    if (layout.displayFd < 0) {
      complain(std::string("cannot open the terminal to draw the screen on: ") + std::strerror(errno));
      return nullptr;
    }
    layout.keyboardFd = layout.displayFd;
    layout.transcript = true;
  } else {
    layout.transcript = true;
  }
  if (layout.displayFd >= 0 && !(termCanDraw() && sizeCanDraw(layout.displayFd))) {
    if (layout.displayFd > STDERR_FILENO) close(layout.displayFd);
    return nullptr;
  }
  return std::make_unique<PosixTerminalPlatform>(layout, hook);
}

void fillClosedStandardDescriptors() {
  for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
    if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    // The lowest free number: fd itself, the ones below being open.
    const int opened = open("/dev/null", O_RDONLY);
    if (opened >= 0 && opened != fd) {
      dup2(opened, fd);
      close(opened);
    }
  }
}

}  // namespace placings
