/*
 * Runs a program on a pseudo-terminal and feeds its output to libvterm, so that a test can ask
 * what the screen, cursor, modes and exit status are. The constructor forks a session leader,
 * which forks the program and sends its pid, then its wait statuses, back through a pipe. pump()
 * moves waiting output and status reports into the object; waitUntil() alternates it with a short
 * poll, and the other waits are built on that. Screen queries see only what has been pumped so
 * far. runPiped() stands apart: one fork, no terminal, and a poll loop over plain pipes.
 */
#include "terminal/pty_terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <sstream>
#include <stdexcept>

#include "support/screen_text.h"

namespace placings::testing {

namespace {

using SteadyClock = std::chrono::steady_clock;

// While nothing happens, how often conditions that do not depend on output
// (the terminal's modes) are looked at again.
constexpr int idlePollMs = 10;

// The reason comes from errno, so call this before anything else can overwrite it.
[[noreturn]] void fail(const std::string& what) {
  throw std::runtime_error(what + ": " + std::strerror(errno));
}

// argv for execv, built before fork: the child may not allocate.
std::vector<char*> argvOf(const std::vector<std::string>& command) {
  // The pointers borrow the strings of command, which must stay alive and unchanged until exec. A
  // command of two words gives three entries, the last being the null that ends the list.
  std::vector<char*> argv;
  for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
  argv.push_back(nullptr);
  return argv;
}

// F_SETFL replaces the whole set of flags, so the current ones are read first and kept.
void setNonBlocking(int fd) { fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK); }

void writeAll(int fd, std::string_view bytes) {
  // A write may take just part of the bytes: if 4 of 10 go through, the next round offers the
  // remaining 6.
  while (!bytes.empty()) {
    const ssize_t written = write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    // Reached on a non-blocking descriptor such as master_. Waits up to 10 ms for room, then tries
    // again, with no overall deadline; typeWithin() has one.
    if (written < 0 && errno == EAGAIN) {
      pollfd ready{fd, POLLOUT, 0};
      poll(&ready, 1, idlePollMs);
      continue;
    }
    if (written <= 0) fail("write to the pseudo-terminal");
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

// In a forked child: no core files from the crash tests.
void noCoreFiles() {
  // The limit is inherited across exec, so setting it in the child covers the program and leaves
  // the test process alone.
  const rlimit none{0, 0};
  setrlimit(RLIMIT_CORE, &none);
}

// The environment of the program: this one's, with TERM as asked.
std::vector<std::string> environmentWith(const std::optional<std::string>& term) {
  std::vector<std::string> environment;
  for (char** variable = environ; *variable != nullptr; ++variable) {
    // The comparison includes the equals sign, so a variable like TERMINFO is kept.
    if (std::strncmp(*variable, "TERM=", 5) != 0) environment.emplace_back(*variable);
  }
  if (term) environment.push_back("TERM=" + *term);
  return environment;
}

// What the program's descriptors are, for the child to set up without
// allocating.
struct ProgramSetup {
  int slave = -1;
  int statusWrite = -1;
  int stderrWrite = -1;  // -1: the terminal
  int keysRead = -1;     // -1: the terminal
  int outputFd = -1;     // -1: the terminal
  bool stdinClosed = false;
  bool stdoutClosed = false;
  char* const* argv = nullptr;
  char* const* envp = nullptr;
};

// The stand-in for a shell, in the child: leads a new session on the
// pseudo-terminal, starts the program as its foreground job, and reports the
// program's pid and then each wait status through the status pipe.
[[noreturn]] void leadSession(const ProgramSetup& setup) {
  // A new session starts without a controlling terminal, which TIOCSCTTY requires; hence this
  // order.
  setsid();
  ioctl(setup.slave, TIOCSCTTY, 0);
  const pid_t program = fork();
  if (program == 0) {
    // The program gets a process group of its own, apart from the leader's, so that it can be the
    // foreground job.
    setpgid(0, 0);
    // Taking the foreground from a background group would stop us.
    signal(SIGTTOU, SIG_IGN);
    tcsetpgrp(setup.slave, getpid());
    // An ignored signal stays ignored across exec, so the default is restored before the program
    // starts.
    signal(SIGTTOU, SIG_DFL);
    // dup2 leaves the new descriptor without close-on-exec, so these three survive exec while the
    // originals would not.
    dup2(setup.keysRead >= 0 ? setup.keysRead : setup.slave, STDIN_FILENO);
    dup2(setup.outputFd >= 0 ? setup.outputFd : setup.slave, STDOUT_FILENO);
    dup2(setup.stderrWrite >= 0 ? setup.stderrWrite : setup.slave, STDERR_FILENO);
    for (int fd : {setup.slave, setup.stderrWrite, setup.keysRead, setup.outputFd}) {
      // Numbers 0 to 2 are skipped, since they now hold the descriptors just installed.
      if (fd > STDERR_FILENO) close(fd);
    }
    close(setup.statusWrite);
    // Closing comes after the dup2 calls, which would otherwise fill the number again.
    if (setup.stdinClosed) close(STDIN_FILENO);
    if (setup.stdoutClosed) close(STDOUT_FILENO);
    noCoreFiles();
    execve(setup.argv[0], setup.argv, setup.envp);
    // 127 is what shells report for a command that cannot be run. _exit skips the exit handlers
    // and buffered output copied from the test process.
    _exit(127);
  }
  // The stand-in outlives a hangup of the terminal, to report the end.
  signal(SIGHUP, SIG_IGN);
  setpgid(program, program);  // whichever of the two runs first
  // The leader lives as long as the program, so a copy kept here would hold the terminal or a pipe
  // open and delay the end the test waits for.
  for (int fd : {setup.slave, setup.stderrWrite, setup.keysRead, setup.outputFd}) {
    if (fd >= 0) close(fd);
  }
  // The pid goes first, because the constructor reads it before any status.
  if (write(setup.statusWrite, &program, sizeof program) != sizeof program) _exit(1);
  for (;;) {
    int status = 0;
    // WUNTRACED makes stops count as well as ends. A program that is stopped, continued and then
    // exits yields two reports, the stop and the exit; continuing is not reported.
    const pid_t waited = waitpid(program, &status, WUNTRACED);
    if (waited < 0 && errno == EINTR) continue;
    if (waited < 0) _exit(1);
    if (write(setup.statusWrite, &status, sizeof status) != sizeof status) _exit(1);
    if (WIFEXITED(status) || WIFSIGNALED(status)) _exit(0);
  }
}

// The descriptor the program's standard output goes to, opened here: -1 for
// the terminal (and when it is closed).
int openOutput(const PtyTerminal::Options& options, int& pipeRead) {
  using Output = PtyTerminal::Options::Output;
  // For a pipe, the write end is returned and the read end goes out through pipeRead; in the other
  // cases pipeRead is left untouched.
  switch (options.output) {
    case Output::terminal:
    case Output::closed:
      return -1;
    case Output::pipe: {
      int ends[2];
      if (pipe2(ends, O_CLOEXEC) != 0) fail("pipe");
      pipeRead = ends[0];
      return ends[1];
    }
    case Output::file: {
      const int fd = open(options.outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
      if (fd < 0) fail("open " + options.outputPath);
      return fd;
    }
    case Output::devFull: {
      const int fd = open("/dev/full", O_WRONLY | O_CLOEXEC);
      if (fd < 0) fail("open /dev/full");
      return fd;
    }
  }
  return -1;
}

}  // namespace

PtyTerminal::PtyTerminal(const std::vector<std::string>& command, Options options)
    : rows_(options.rows), columns_(options.columns) {
  winsize size{};
  size.ws_row = static_cast<unsigned short>(rows_);
  size.ws_col = static_cast<unsigned short>(columns_);
  int slave = -1;
  // The size is given at opening, so the program finds the right one from its first query.
  if (openpty(&master_, &slave, nullptr, nullptr, &size) != 0) fail("openpty");
  fcntl(master_, F_SETFD, FD_CLOEXEC);
  fcntl(slave, F_SETFD, FD_CLOEXEC);
  // Done before modesBefore_ is taken, so the changed erase character belongs to the modes that a
  // test later expects to see restored.
  if (options.eraseCharacter) {
    termios modes{};
    tcgetattr(slave, &modes);
    modes.c_cc[VERASE] = *options.eraseCharacter;
    tcsetattr(slave, TCSANOW, &modes);
  }
  if (tcgetattr(master_, &modesBefore_) != 0) fail("tcgetattr");

  int status[2];
  if (pipe2(status, O_CLOEXEC) != 0) fail("pipe");
  int errors[2] = {-1, -1};
  if (options.separateStderr && pipe2(errors, O_CLOEXEC) != 0) fail("pipe");
  int keys[2] = {-1, -1};
  if (options.keysFromPipe && pipe2(keys, O_CLOEXEC) != 0) fail("pipe");
  const int outputFd = openOutput(options, outputPipe_);

  // Built before fork: the child may not allocate.
  std::vector<char*> argv = argvOf(command);
  // Needs a name of its own: envp points into these strings, which must last until the child has
  // called exec.
  const std::vector<std::string> environment = environmentWith(options.term);
  std::vector<char*> envp = argvOf(environment);
  ProgramSetup setup;
  setup.slave = slave;
  setup.statusWrite = status[1];
  setup.stderrWrite = errors[1];
  setup.keysRead = keys[0];
  setup.outputFd = outputFd;
  setup.stdinClosed = options.stdinClosed;
  setup.stdoutClosed = options.output == Options::Output::closed;
  setup.argv = argv.data();
  setup.envp = envp.data();
  leaderPid_ = fork();
  if (leaderPid_ < 0) fail("fork");
  if (leaderPid_ == 0) {
    close(master_);
    // The leader does not call exec, so close-on-exec does nothing for it. If it kept keys[1], for
    // example, closeKeys() would not bring the program an end of input.
    for (int fd : {status[0], errors[0], keys[1], outputPipe_}) {
      if (fd >= 0) close(fd);
    }
    leadSession(setup);
  }
  // With the parent's copy of slave closed, reading master_ can report the end once the program's
  // side is gone. Closing status[1] likewise lets the read below return if the leader dies early.
  for (int fd : {slave, status[1], errors[1], keys[0], outputFd}) {
    if (fd >= 0) close(fd);
  }
  statusPipe_ = status[0];
  stderrPipe_ = errors[0];
  keysPipe_ = keys[1];
  // Must come before the pipe is made non-blocking, since it waits for the leader to send the pid.
  if (read(statusPipe_, &programPid_, sizeof programPid_) != sizeof programPid_)
    fail("reading the program's pid");
  // pump() reads until nothing is left, which would hang on a blocking descriptor.
  for (int fd : {master_, statusPipe_, stderrPipe_, outputPipe_}) {
    if (fd >= 0) setNonBlocking(fd);
  }

  vterm_ = vterm_new(rows_, columns_);
  vterm_set_utf8(vterm_, 1);
  screen_ = vterm_obtain_screen(vterm_);
  callbacks_.settermprop = &PtyTerminal::onTermProp;
  callbacks_.bell = &PtyTerminal::onBell;
  // libvterm keeps both pointers, so callbacks_ is a member and the object must stay at one
  // address while vterm_ exists.
  vterm_screen_set_callbacks(screen_, &callbacks_, this);
  vterm_screen_enable_altscreen(screen_, 1);
  vterm_screen_reset(screen_, 1);
}

PtyTerminal::~PtyTerminal() {
  // Once exitStatus_ is set the leader has reaped the program, and its pid may already belong to
  // another process.
  if (!exitStatus_ && programPid_ > 0) kill(programPid_, SIGKILL);
  if (leaderPid_ > 0) {
    int status = 0;
    // The leader exits by itself after reporting the program's end, so this wait follows the kill
    // and leaves no zombie.
    while (waitpid(leaderPid_, &status, 0) < 0 && errno == EINTR) {
    }
  }
  if (vterm_) vterm_free(vterm_);
  for (int fd : {master_, statusPipe_, stderrPipe_, keysPipe_, outputPipe_}) {
    if (fd >= 0) close(fd);
  }
}

int PtyTerminal::onTermProp(VTermProp prop, VTermValue* value, void* self) {
  auto* terminal = static_cast<PtyTerminal*>(self);
  // Visibility follows each change, while alternateScreenUsed_ stays true after the program has
  // left the alternate screen.
  if (prop == VTERM_PROP_CURSORVISIBLE) terminal->cursorVisible_ = value->boolean != 0;
  if (prop == VTERM_PROP_ALTSCREEN && value->boolean) terminal->alternateScreenUsed_ = true;
  return 1;
}

int PtyTerminal::onBell(void* self) {
  ++static_cast<PtyTerminal*>(self)->bells_;
  return 1;
}

void PtyTerminal::type(std::string_view bytes) { writeAll(keysPipe_ >= 0 ? keysPipe_ : master_, bytes); }

bool PtyTerminal::typeWithin(std::string_view bytes, std::chrono::milliseconds timeout) {
  const int fd = keysPipe_ >= 0 ? keysPipe_ : master_;
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (!bytes.empty()) {
    // On a timeout, part of the bytes may already have been delivered.
    if (std::chrono::steady_clock::now() >= deadline) return false;
    const ssize_t written = write(fd, bytes.data(), bytes.size());
    if (written > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(written));
    } else if (written < 0 && errno != EINTR && errno != EAGAIN) {
      fail("write to the pseudo-terminal");
    } else if (written < 0 && errno == EAGAIN) {
      // The program may itself be blocked writing output and so not reading its input; taking its
      // output lets both sides move on.
      pump();
      pollfd ready{fd, POLLOUT, 0};
      poll(&ready, 1, idlePollMs);
    }
  }
  return true;
}

void PtyTerminal::closeKeys() {
  if (keysPipe_ >= 0) close(keysPipe_);
  // With -1 here, later typing goes to the terminal, and a second call does nothing.
  keysPipe_ = -1;
}

void PtyTerminal::sendSignal(int signalNumber) {
  // The leader does not report continuing, so the flag is cleared here. It is cleared before the
  // signal goes out, so that waitStopped() waits for a new stop.
  if (signalNumber == SIGCONT) stopped_ = false;
  kill(programPid_, signalNumber);
}

void PtyTerminal::resize(int rows, int columns) {
  // Output that has already arrived was meant for the old size and is laid out before the emulator
  // changes.
  pump();
  rows_ = rows;
  columns_ = columns;
  vterm_set_size(vterm_, rows, columns);
  winsize size{};
  size.ws_row = static_cast<unsigned short>(rows);
  size.ws_col = static_cast<unsigned short>(columns);
  // Linux sends SIGWINCH only if the size differs from the one the terminal has.
  ioctl(master_, TIOCSWINSZ, &size);
}

void PtyTerminal::feedEmulator(std::string_view bytes) {
  // These bytes bypass master_, so bytesReceived_ does not count them.
  vterm_input_write(vterm_, bytes.data(), bytes.size());
}

void PtyTerminal::wipeEmulatedScreen() {
  // Pending output is drawn first, so that it is wiped too. The string below is split after each
  // escape because a hex escape takes every hex digit that follows: the 7 and the 8 would become
  // part of it.
  pump();
  // Save the cursor, blank everything, put the cursor back.
  feedEmulator(
      "\x1b"
      "7\x1b[2J\x1b"
      "8");
}

void PtyTerminal::withTheTerminalsSide(int flags, const std::function<void(int fd)>& act) {
  // Closed again at once: while it is open the terminal's side stays open,
  // and the end of the program's output would never be seen.
  const int side = open(ptsname(master_), O_WRONLY | O_NOCTTY | O_CLOEXEC | flags);
  if (side < 0) fail("open the terminal's side");
  act(side);
  close(side);
}

void PtyTerminal::writeFromAnotherProgram(std::string_view bytes) {
  withTheTerminalsSide(0, [&](int side) { writeAll(side, bytes); });
}

void PtyTerminal::stopReadingUntilFull() {
  pump();
  // From here pump() leaves master_ alone. The filler stays queued, and waitExit() later feeds it
  // to the emulator along with the rest.
  reading_ = false;
  withTheTerminalsSide(O_NONBLOCK, [](int side) {
    const std::string filler(4096, ' ');
    for (;;) {
      while (write(side, filler.data(), filler.size()) > 0 || errno == EINTR) {
      }
      // Full once the terminal has moved to its reader's side all it could,
      // and takes nothing more.
      pollfd room{side, POLLOUT, 0};
      // Room that appears within 100 ms starts another round of filling.
      if (poll(&room, 1, 10 * idlePollMs) <= 0) break;
    }
  });
}

void PtyTerminal::stopOutput() {
  // The stop is a state of the terminal, not of this descriptor, so it outlasts the closing of
  // side.
  withTheTerminalsSide(0, [](int side) { tcflow(side, TCOOFF); });
}

void PtyTerminal::hangUp() {
  pump();
  close(master_);
  master_ = -1;
  // Keeps pump() off the closed descriptor and lets waitExit() wait for the exit status alone.
  outputEnded_ = true;
}

void PtyTerminal::closeOutput() {
  // Saves what is already in the pipe, which closing it would discard.
  pump();
  if (outputPipe_ >= 0) close(outputPipe_);
  outputPipe_ = -1;
}

void PtyTerminal::pump() {
  char buffer[4096];
  while (reading_ && !outputEnded_) {
    const ssize_t count = read(master_, buffer, sizeof buffer);
    if (count > 0) {
      bytesReceived_ += static_cast<std::size_t>(count);
      vterm_input_write(vterm_, buffer, static_cast<std::size_t>(count));
      continue;
    }
    if (count < 0 && errno == EINTR) continue;
    if (count < 0 && errno == EAGAIN) break;
    outputEnded_ = true;  // EIO: the program's side is closed and all read
  }
  // A descriptor of -1 skips its loop. Both an empty pipe and an ended one stop the reading;
  // neither closes the descriptor.
  for (auto [fd, text] : {std::pair{stderrPipe_, &stderr_}, std::pair{outputPipe_, &output_}}) {
    while (fd >= 0) {
      const ssize_t count = read(fd, buffer, sizeof buffer);
      if (count > 0) {
        text->append(buffer, static_cast<std::size_t>(count));
      } else if (count < 0 && errno == EINTR) {
        continue;
      } else {
        break;
      }
    }
  }
  readStatusReports();
}

void PtyTerminal::readStatusReports() {
  int status = 0;
  // Each report is one int written whole, so a read gets a full status or none. The raw wait
  // status is stored: on Linux, exit code 3 arrives as 768.
  while (read(statusPipe_, &status, sizeof status) == sizeof status) {
    if (WIFSTOPPED(status)) {
      stopped_ = true;
    } else {
      exitStatus_ = status;
    }
  }
}

void PtyTerminal::waitForEvents() {
  // The status pipe stands first so that a count of 1 leaves out master_. When its output is over
  // or deliberately unread, it would be ready at once and the wait would turn into a busy loop.
  pollfd watched[2] = {{statusPipe_, POLLIN, 0}, {master_, POLLIN, 0}};
  poll(watched, outputEnded_ || !reading_ ? 1 : 2, idlePollMs);
}

bool PtyTerminal::waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
  const auto deadline = SteadyClock::now() + timeout;
  for (;;) {
    pump();
    // Checked after pumping and before the deadline, so even a timeout of zero gets one look at
    // fresh output.
    if (condition()) return true;
    if (SteadyClock::now() >= deadline) return false;
    waitForEvents();
  }
}

bool PtyTerminal::waitForText(std::string_view text, std::chrono::milliseconds timeout) {
  // Searches the screen as it is at each look; text overwritten or scrolled away in between is not
  // found.
  return waitUntil([&] { return screenText().find(text) != std::string::npos; }, timeout);
}

std::string PtyTerminal::rowText(int row) const {
  std::string text;
  for (int column = 0; column < columns_; ++column) {
    VTermScreenCell cell{};
    // Rows count from 1 here and from 0 in libvterm, so row 1 reads index 0.
    vterm_screen_get_cell(screen_, VTermPos{row - 1, column}, &cell);
    const uint32_t character = cell.chars[0];
    // One byte per cell keeps string positions equal to columns: an empty cell gives a blank, 65
    // gives A, and 233 gives a question mark.
    text += character == 0 ? ' ' : character < 128 ? static_cast<char>(character) : '?';
  }
  return text;
}

std::string PtyTerminal::screenText() const {
  return screenAsText(rows_, [this](int row) { return rowText(row); });
}

int PtyTerminal::cursorRow() const {
  VTermPos position{};
  vterm_state_get_cursorpos(vterm_obtain_state(vterm_), &position);
  // libvterm counts from 0, so its top row 0 is returned as 1.
  return position.row + 1;
}

int PtyTerminal::cursorColumn() const {
  VTermPos position{};
  vterm_state_get_cursorpos(vterm_obtain_state(vterm_), &position);
  return position.col + 1;
}

termios PtyTerminal::modes() const {
  termios now{};
  if (master_ < 0) throw std::logic_error("the terminal has hung up");
  // On Linux the master reports the modes of the terminal side.
  tcgetattr(master_, &now);
  return now;
}

std::optional<int> PtyTerminal::waitExit(std::chrono::milliseconds timeout) {
  // A terminal that has stopped reading takes up its reading only once the
  // program has ended: reading earlier would let a blocked write through.
  if (!reading_ && !waitUntil([&] { return exitStatus_.has_value(); }, timeout)) return std::nullopt;
  reading_ = true;
  // This wait has a full timeout of its own, after the one above. If the program has ended but
  // another process still holds the terminal open, the status is returned once the timeout passes.
  waitUntil([&] { return exitStatus_.has_value() && outputEnded_; }, timeout);
  return exitStatus_;
}

bool PtyTerminal::waitStopped(std::chrono::milliseconds timeout) {
  // Returns at once if an earlier stop has not been followed by sendSignal(SIGCONT).
  return waitUntil([&] { return stopped_; }, timeout);
}

bool sameModes(const termios& a, const termios& b) {
  // Line speeds are left out of the comparison, so two terminals differing only there count as the
  // same.
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
         a.c_lflag == b.c_lflag && std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0;
}

std::string describeModes(const termios& modes) {
  std::ostringstream out;
  out << std::hex << "iflag=" << modes.c_iflag << " oflag=" << modes.c_oflag << " cflag=" << modes.c_cflag
      << " lflag=" << modes.c_lflag << " cc=";
  // The conversion to int prints a number instead of a raw character: 127 appears as 7f.
  for (cc_t c : modes.c_cc) out << int{c} << ',';
  return out.str();
}

bool exitedWith(std::optional<int> status, int code) {
  // No status, as after a timeout, counts as false, and so does death by a signal.
  return status && WIFEXITED(*status) && WEXITSTATUS(*status) == code;
}

bool diedOf(std::optional<int> status, int signalNumber) {
  return status && WIFSIGNALED(*status) && WTERMSIG(*status) == signalNumber;
}

bool endedAs(std::optional<int> status, int exitStatus, int deathSignal) {
  return deathSignal != 0 ? diedOf(status, deathSignal) : exitedWith(status, exitStatus);
}

std::string describeStatus(std::optional<int> status) {
  if (!status) return "still running";
  if (WIFEXITED(*status)) return "exit status " + std::to_string(WEXITSTATUS(*status));
  if (WIFSIGNALED(*status)) return std::string("killed by ") + strsignal(WTERMSIG(*status));
  // Reached by a status that is neither an exit nor a death, such as a stop.
  return "wait status " + std::to_string(*status);
}

PipedRun runPiped(const std::vector<std::string>& command, std::string_view input,
                  std::chrono::milliseconds timeout) {
  return runPiped(command, input, PipedOptions{}, timeout);
}

PipedRun runPiped(const std::vector<std::string>& command, std::string_view input, PipedOptions options,
                  std::chrono::milliseconds timeout) {
  using Output = PipedOptions::Output;
  int in[2];
  int out[2];
  int err[2];
  if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0) fail("pipe");
  // Standard output is the pipe unless /dev/full takes its place; the closing further down relies
  // on comparing the two.
  int outputFd = out[1];
  if (options.output == Output::devFull) {
    outputFd = open("/dev/full", O_WRONLY | O_CLOEXEC);
    if (outputFd < 0) fail("open /dev/full");
  }
  // Closed before the fork, so the program's first write already finds no reader.
  if (options.output == Output::readerGone) close(out[0]);
  std::vector<char*> argv = argvOf(command);
  const pid_t child = fork();
  if (child < 0) fail("fork");
  if (child == 0) {
    dup2(in[0], STDIN_FILENO);
    dup2(outputFd, STDOUT_FILENO);
    dup2(err[1], STDERR_FILENO);
    if (options.stdinClosed) close(STDIN_FILENO);
    if (options.output == Output::closed) close(STDOUT_FILENO);
    // Set explicitly either way, because an ignored SIGPIPE would be inherited through exec.
    signal(SIGPIPE, options.ignoreSigpipe ? SIG_IGN : SIG_DFL);
    noCoreFiles();
    execv(argv[0], argv.data());
    _exit(127);
  }
  // The parent must drop its write ends, or reading the output and errors would not come to an
  // end.
  close(in[0]);
  close(out[1]);
  close(err[1]);
  if (outputFd != out[1]) close(outputFd);
  // The program's end must not kill the test by SIGPIPE if it stops reading.
  struct sigaction ignore {};
  struct sigaction previous {};
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGPIPE, &ignore, &previous);
  // Output is collected in the pipe case alone; in the others the loop below waits for standard
  // error only.
  bool outOpen = options.output == Output::pipe;
  if (!outOpen && options.output != Output::readerGone) close(out[0]);
  for (int fd : {in[1], out[0], err[0]}) setNonBlocking(fd);

  PipedRun run;
  int toChild = in[1];
  bool errOpen = true;
  const auto deadline = SteadyClock::now() + timeout;
  // With nothing to send, the program sees the end of its input at once.
  if (input.empty()) {
    close(toChild);
    toChild = -1;
  }
  // The run is over when both streams have ended or the deadline has passed, not when the program
  // exits; a descendant holding a pipe open keeps it going.
  while ((outOpen || errOpen) && SteadyClock::now() < deadline) {
    pollfd watched[3] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}, {toChild, POLLOUT, 0}};
    // poll ignores negative descriptors, so a finished stream takes no part; toChild at -1 works
    // the same way.
    if (!outOpen) watched[0].fd = -1;
    if (!errOpen) watched[1].fd = -1;
    poll(watched, 3, idlePollMs * 10);
    char buffer[4096];
    // Any event leads to a read, including a hangup without data, since the read is what detects
    // the end.
    if (outOpen && watched[0].revents != 0) {
      const ssize_t count = read(out[0], buffer, sizeof buffer);
      if (count > 0) run.output.append(buffer, static_cast<std::size_t>(count));
      if (count == 0 || (count < 0 && errno != EAGAIN && errno != EINTR)) outOpen = false;
    }
    if (errOpen && watched[1].revents != 0) {
      const ssize_t count = read(err[0], buffer, sizeof buffer);
      if (count > 0) run.errors.append(buffer, static_cast<std::size_t>(count));
      if (count == 0 || (count < 0 && errno != EAGAIN && errno != EINTR)) errOpen = false;
    }
    if (toChild >= 0 && watched[2].revents != 0) {
      const ssize_t written = write(toChild, input.data(), input.size());
      if (written > 0) input.remove_prefix(static_cast<std::size_t>(written));
      // Closing gives the program its end of input. A write error means it has stopped reading,
      // and the rest of the input is dropped.
      if (input.empty() || (written < 0 && errno != EAGAIN && errno != EINTR)) {
        close(toChild);
        toChild = -1;
      }
    }
  }
  if (toChild >= 0) close(toChild);
  if (options.output == Output::pipe) close(out[0]);
  close(err[0]);
  // A stream still open here means the deadline passed. The kill lets waitpid return, and the
  // status is then withheld, since it would show the test's own SIGKILL.
  if (outOpen || errOpen) kill(child, SIGKILL);
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  if (!outOpen && !errOpen) run.status = status;
  // The signal setting belongs to the whole process, so the earlier one is put back once the
  // writing is done.
  sigaction(SIGPIPE, &previous, nullptr);
  return run;
}

}  // namespace placings::testing
