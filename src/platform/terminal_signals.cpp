/*
 * Turns signals into bits that an ordinary thread collects later. A noting handler adds its bit to
 * pendingNotes and writes a byte to a pipe; the thread polling noteFd() then calls takeNotes() for
 * the bits. Ending signals also go to ending::reach(), which wakes blocked writers. install()
 * comes first, since it creates the pipe and records the previous actions that uninstall() puts
 * back.
 */
#include "platform/terminal_signals.h"

#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>

#include "common/posix.h"
#include "platform/terminal_modes.h"
#include "platform/terminal_output.h"

namespace placings::terminal_signals {

namespace {

// Where keepIfIgnored is false, the handler goes in whatever action was inherited, an ignored one
// included.
struct Noting {
  int signal;
  Note note;
  bool keepIfIgnored;
};
constexpr std::array<Noting, 7> notingSignals{{
    {SIGINT, endRequested, true},
    {SIGTERM, endRequested, true},
    {SIGHUP, endRequested, true},
    {SIGPIPE, endRequested, true},
    {SIGTSTP, suspendRequested, true},
    {SIGWINCH, resized, false},
    {SIGCONT, continued, false},
}};
constexpr std::array<int, 10> crashSignals{SIGSEGV, SIGBUS, SIGFPE,  SIGILL,  SIGABRT,
                                           SIGTRAP, SIGSYS, SIGQUIT, SIGXCPU, SIGXFSZ};

std::atomic<unsigned> pendingNotes{0};
std::atomic<int> firstEndingSignal{0};
static_assert(std::atomic<unsigned>::is_always_lock_free && std::atomic<int>::is_always_lock_free,
              "signal handlers update them");
int pipeRead = -1;
int pipeWrite = -1;

struct Saved {
  int signal = 0;
  struct sigaction action {};
};
// One slot per signal, 7 + 10 = 17, which is enough because install() starts counting from 0
// again.
std::array<Saved, notingSignals.size() + crashSignals.size()> savedActions{};
std::size_t savedCount = 0;

void poke() {
  const char byte = 0;
  // A full pipe already wakes the watch; nothing is lost.
  [[maybe_unused]] const ssize_t ignored = write(pipeWrite, &byte, 1);
}

Note noteOf(int signal) {
  for (const Noting& noting : notingSignals) {
    if (noting.signal == signal) return noting.note;
  }
  return Note{};
}

void noteSignal(int signal) {
  const int savedErrno = errno;
  const Note note = noteOf(signal);
  if (note == endRequested) {
    int none = 0;
    // Succeeds only while the value is 0: SIGINT (2) followed by SIGTERM (15) leaves 2.
    firstEndingSignal.compare_exchange_strong(none, signal);
    ending::reach(Ending::endingSignal);
  }
  // The bit goes in before the byte, so that a thread woken by the byte finds it.
  pendingNotes.fetch_or(note);
  poke();
  errno = savedErrno;
}

void crashSignal(int signal) {
  terminal_modes::restoreTerminal();
  struct sigaction byDefault {};
  byDefault.sa_handler = SIG_DFL;
  sigemptyset(&byDefault.sa_mask);
  sigaction(signal, &byDefault, nullptr);
  // Blocked until the handler returns; then the default action ends the
  // process with this signal. A fault simply happens again.
  raise(signal);
}

void installOne(int signal, void (*handler)(int), bool keepIfIgnored) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  // An ending signal must cut a blocked system call short, not restart it.
  action.sa_flags = noteOf(signal) == endRequested ? 0 : SA_RESTART;
  struct sigaction previous {};
  const bool installed = keepIfIgnored ? installUnlessIgnored(signal, action, previous)
                                       : sigaction(signal, &action, &previous) == 0;
  if (!installed) return;
  savedActions[savedCount++] = Saved{signal, previous};
}

// Crash signals are left out, so that a fault on a thread started with this mask still runs
// crashSignal().
sigset_t notingSet() {
  sigset_t set;
  sigemptyset(&set);
  for (const Noting& noting : notingSignals) sigaddset(&set, noting.signal);
  return set;
}

}  // namespace

void install(const std::function<void()>& afterEach) {
  if (pipeRead < 0) {
    int fds[2];
    if (pipe2(fds, O_NONBLOCK | O_CLOEXEC) == 0) {
      pipeRead = fds[0];
      pipeWrite = fds[1];
    }
  }
  ending::prepare();
  // Forgets what an earlier call recorded, so uninstall() has to come between two installs.
  savedCount = 0;
  const auto installed = [&] {
    if (afterEach) afterEach();
  };
  for (const Noting& noting : notingSignals) {
    installOne(noting.signal, noteSignal, noting.keepIfIgnored);
    installed();
  }
  for (int signal : crashSignals) {
    installOne(signal, crashSignal, true);
    installed();
  }
}

void uninstall() {
  while (savedCount > 0) {
    const Saved& saved = savedActions[--savedCount];
    sigaction(saved.signal, &saved.action, nullptr);
  }
}

int endingSignal() { return firstEndingSignal.load(); }

void dieOf(int signal) {
  struct sigaction byDefault {};
  byDefault.sa_handler = SIG_DFL;
  sigemptyset(&byDefault.sa_mask);
  sigaction(signal, &byDefault, nullptr);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, signal);
  // While blocked, the raised signal would only stay pending, and the process would exit with a
  // status (143 for SIGTERM) instead of dying of the signal.
  pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
  raise(signal);
  // A signal whose default action does not end the process.
  _exit(128 + signal);
}

int noteFd() { return pipeRead; }

unsigned takeNotes() {
  char buffer[64];
  // Drained before the notes are taken: a signal landing in between costs at most an empty
  // wake-up. The other way round, its byte could be swallowed while its note stayed behind.
  while (read(pipeRead, buffer, sizeof buffer) > 0) {
  }
  return pendingNotes.exchange(0);
}

void stopProcess() {
  struct sigaction byDefault {};
  struct sigaction previous {};
  byDefault.sa_handler = SIG_DFL;
  sigemptyset(&byDefault.sa_mask);
  sigaction(SIGTSTP, &byDefault, &previous);
  sigset_t stop;
  sigset_t savedMask;
  sigemptyset(&stop);
  sigaddset(&stop, SIGTSTP);
  // A thread started by NoteBlockingThreads has SIGTSTP blocked, and raise() there would not stop
  // anything.
  pthread_sigmask(SIG_UNBLOCK, &stop, &savedMask);
  // The stop takes the whole process; this returns after SIGCONT.
  raise(SIGTSTP);
  pthread_sigmask(SIG_SETMASK, &savedMask, nullptr);
  sigaction(SIGTSTP, &previous, nullptr);
}

std::thread NoteBlockingThreads::start(std::function<void()> run) {
  // A new thread takes the mask of the thread that starts it; this one gets
  // its own back however the start ends.
  struct BlockedMeanwhile {
    sigset_t saved;
    BlockedMeanwhile() {
      const sigset_t noting = notingSet();
      pthread_sigmask(SIG_BLOCK, &noting, &saved);
    }
    ~BlockedMeanwhile() { pthread_sigmask(SIG_SETMASK, &saved, nullptr); }
  } blocked;
  // The thread is created before blocked is destroyed, so it inherits the blocking mask.
  return std::thread(std::move(run));
}

}  // namespace placings::terminal_signals
