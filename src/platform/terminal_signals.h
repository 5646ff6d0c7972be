// The signals the program acts on at a terminal. Handlers only note what
// arrived and wake the input watch through a pipe; the watch acts on the
// notes beside the flow. Crash signals are the one exception: their handler
// restores the terminal (async-signal-safe) and re-raises the signal.
//
//   SIGINT, SIGTERM, SIGHUP,  endRequested: the end at once; the terminal is
//   SIGPIPE                   handed back, then the program dies of the
//                             first of them (endingSignal())
//   SIGWINCH                  resized: draw everything again
//   SIGTSTP                   suspendRequested: restore, stop, raw mode again
//   SIGCONT                   continued: raw mode again, draw everything
//   SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP, SIGSYS, SIGQUIT,
//   SIGXCPU, SIGXFSZ          restore the terminal, then die of the signal
//
// An ending signal interrupts the system call it lands in (no SA_RESTART)
// and tells every writer to stop waiting for its reader (Ending), so that a
// terminal that reads nothing cannot hold the end. A signal that was ignored
// when the program started (nohup, a shell without job control, a parent
// that ignores SIGPIPE) stays ignored.
#pragma once

#include <functional>
#include <thread>

#include "platform/platform.h"

namespace placings::terminal_signals {

enum Note : unsigned {
  endRequested = 1u << 0,
  resized = 1u << 1,
  suspendRequested = 1u << 2,
  continued = 1u << 3,
};

// Installs the handlers; the previous ones come back with uninstall().
// afterEach runs once each handler is in place (for the start-up tests).
void install(const std::function<void()>& afterEach = {});
void uninstall();

// The first ending signal that arrived; 0 if none has.
int endingSignal();
// Dies of the signal by its default action, as if never caught.
[[noreturn]] void dieOf(int signal);

// Readable while notes are waiting.
int noteFd();
// Empties the pipe and returns the notes that arrived since the last call.
unsigned takeNotes();

// Stops the process as SIGTSTP does by default; returns once continued.
void stopProcess();

// Starts each thread with every signal that only notes something blocked,
// so that those signals reach the flow's thread alone: a signal that lands
// on another thread would not cut short the system call the flow waits in.
// The input watch and the beep player start their threads here.
class NoteBlockingThreads final : public ThreadStarter {
 public:
  std::thread start(std::function<void()> run) override;
};

}  // namespace placings::terminal_signals
