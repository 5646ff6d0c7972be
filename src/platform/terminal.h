// The platform on a POSIX terminal: the display drawn with escape sequences,
// the keyboard decoded from the bytes the terminal sends, the bell as the
// speaker, and the system clock.
//
// Where the keys and the screen are:
//   keys from a terminal, output to it   keys and screen at that terminal
//   keys from a terminal, output not     keys and screen at the controlling
//                                        terminal (/dev/tty), the transcript
//                                        on standard output
//   keys from a pipe, output a terminal  the screen on standard output
//   neither a terminal                   the transcript on standard output
//
// The threads, what each may touch, and what guards what they share:
//   the flow      the main thread: the Console, the displays (terminal,
//                 transcript, both through TeeDisplay), the flow's side of
//                 the key queue (waitKey and its wake handler, the repaint,
//                 takeBreakRequest, discardTypedAhead).
//                 The signals the handlers note are delivered to it alone,
//                 so that an ending signal cuts short the system call it is
//                 blocked in.
//   the keyboard  InputWatch: the input's descriptor, the KeyDecoder and the
//   reader        watch's side of the key queue (push; markBreak, as soon as
//                 it reads Ctrl+Break, however many keys are queued before
//                 it; markInputEnded, endNow, wake); the signal notes, which it
//                 acts on in PosixTerminalPlatform::actOnSignals: the end
//                 (endNow, the bell clock stopped), a stop and raw mode again,
//                 a repaint asked of the terminal display.
//   the beep      BeepPlayer::play, from the first beep until the console
//   player        is gone: the beep queue, the speaker (the bell's writes on
//                 the display's TerminalOutput) and its clock.
// The key queue's mutex guards the keys typed ahead (the queue and the
// flow's batch together at most a pasted block of 64 Ki keys and one read at
// a terminal, 4096 from a pipe or a file; the flow changes its batch only
// under it and gives keys from it without) and the marks; each
// TerminalOutput's mutex its writes, one writer at a time (the flow's
// frames, the player's bells), and the reader holds it while the process is
// stopped so that no frame is cut in half; the BeepPlayer's mutex guards its
// queue, the BellClock's its stop. The repaint asked for and the Ctrl+Break
// mark are atomics. Raw mode's saved modes and the signal handlers' state
// are written before the reader starts (terminal_modes.cpp,
// terminal_signals.cpp), and so is the key queue's wake handler. The reader
// and the player start with the noted signals blocked
// (terminal_signals::NoteBlockingThreads).
#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "platform/platform.h"

namespace placings {

// The moments of the platform's start (and the one of its end that follows a
// signal) at which a test binary may act, to send a signal at each of them.
enum class TerminalEvent {
  installingHandlers,  // nothing changed yet
  handlerInstalled,    // once for each signal handler in place
  rawModeEntered,
  watchStarted,     // the input watch runs: the platform is ready
  endRequestNoted,  // on the watch thread: an ending signal has been acted on
};
using TerminalHook = std::function<void(TerminalEvent)>;

class TerminalPlatform {
 public:
  virtual ~TerminalPlatform() = default;
  virtual Platform platform() = 0;
  // Hands the terminal back (once the console has closed) and gives the exit
  // status: 1, with its reason on standard error, when the transcript or the
  // terminal could not be written; otherwise exitStatus, with problem (when
  // not empty) on standard error. After an ending signal it does not return:
  // the program dies of that signal. The destructor hands the terminal back
  // too.
  virtual int finish(int exitStatus, std::string_view problem = {}) = 0;
};

// Takes over the terminal (raw mode, signal handlers, the keyboard watch).
// Returns null, having changed nothing, after writing a one-line message to
// standard error when the screen cannot be drawn: a terminal too small, a
// TERM that cannot move the cursor, no terminal to draw on. Every message on
// standard error starts with the program's name.
std::unique_ptr<TerminalPlatform> openTerminalPlatform(const TerminalHook& hook = {},
                                                       std::string_view program = "placings");

// Each of descriptors 0, 1 and 2 that is closed is opened on /dev/null, so
// that no descriptor of the program's own takes its number. Read-only: a
// closed standard input is an input that ends at once, and a write to a
// closed standard output fails as it would have.
void fillClosedStandardDescriptors();

}  // namespace placings
