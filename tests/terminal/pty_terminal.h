// A program run at a pseudo-terminal whose output is read back through a
// real terminal emulator (libvterm), for tests that look at what a user would
// see: the emulated screen and cursor, the bytes sent, the terminal's modes
// before and after, the exit status.
//
// The program runs as a shell would run it: the foreground job of a session
// of its own, whose leader is a small stand-in for the shell that waits for
// it. So SIGTSTP really stops it, and the stand-in reports the stop.
//
// Nothing here measures time: every wait is for a condition, and the timeout
// (`patience`) only ends a test that would otherwise hang.
//
//   PtyTerminal terminal({PLACINGS_BINARY});
//   ASSERT_TRUE(terminal.waitForText("MERCI"));
//   auto status = terminal.waitExit();
//   EXPECT_TRUE(exitedWith(status, 0));
#pragma once

#include <sys/types.h>
#include <termios.h>
#include <vterm.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace placings::testing {

// Long enough for a sanitizer build on a busy machine.
inline constexpr std::chrono::milliseconds patience{20'000};

class PtyTerminal {
 public:
  struct Options {
    int rows = 25;
    int columns = 80;
    // Standard error to a pipe of its own (stderrText()) instead of the
    // terminal.
    bool separateStderr = false;
    // Standard input from a pipe (type() writes there, closeKeys() ends
    // it) instead of the terminal: the display alone is at the terminal.
    bool keysFromPipe = false;
    // Standard input closed, as by `<&-`.
    bool stdinClosed = false;
    enum class Output { terminal, pipe, file, devFull, closed };
    // Standard output: the terminal; a pipe (outputText(), closeOutput());
    // the file at outputPath; /dev/full; or closed, as by `>&-`.
    Output output = Output::terminal;
    std::string outputPath{};
    // TERM in the program's environment; nothing: unset.
    std::optional<std::string> term = "xterm";
    // The terminal's erase character (VERASE) before the program starts.
    std::optional<unsigned char> eraseCharacter{};
  };

  // command[0] is the program's path, the rest its arguments.
  explicit PtyTerminal(const std::vector<std::string>& command) : PtyTerminal(command, Options{}) {}
  PtyTerminal(const std::vector<std::string>& command, Options options);
  // A program still running is killed.
  ~PtyTerminal();
  PtyTerminal(const PtyTerminal&) = delete;
  PtyTerminal& operator=(const PtyTerminal&) = delete;

  // --- Input ---
  // The bytes in one write, as a terminal sends the sequence of one key.
  // Type once the program shows that it waits (its prompt is on the screen):
  // until it takes raw mode the terminal is still cooked, and would echo.
  // A lone ESC must be typed on its own and its effect waited for, since
  // ESC and a byte arriving together are an Alt key.
  void type(std::string_view bytes);
  // type(), reading the program's output meanwhile; false when the program
  // has not taken every byte within the timeout.
  bool typeWithin(std::string_view bytes, std::chrono::milliseconds timeout = patience);
  // With Options::keysFromPipe: the end of the program's input.
  void closeKeys();
  void sendSignal(int signalNumber);
  // The window changes size: the emulator first, then the pseudo-terminal,
  // which sends SIGWINCH to the program.
  void resize(int rows, int columns);
  // Bytes into the emulator itself, as if the program had sent them.
  void feedEmulator(std::string_view bytes);
  // Blanks the emulated screen behind the program's back, as a terminal that
  // lost its content would; the cursor stays where it is.
  void wipeEmulatedScreen();
  // Bytes written to the terminal by another program of the session (as
  // `| tee` would), through the terminal's output processing.
  void writeFromAnotherProgram(std::string_view bytes);
  // The terminal stops reading what the program writes, as a terminal that
  // hangs, and its buffer is filled: from now on the program's writes block.
  // waitExit() reads again once the program has ended.
  void stopReadingUntilFull();
  // The terminal's output stopped as by XOFF: the program's writes block.
  void stopOutput();
  // The terminal hangs up (its other side is closed): nothing more of the
  // screen can be read, only the end. The kernel sends SIGHUP to the
  // session's leader only: a shell passes it on to its jobs (sendSignal).
  void hangUp();
  // With Options::Output::pipe: what the program wrote there so far, and
  // the pipe's reader gone, as `| head -1` goes.
  const std::string& outputText() const { return output_; }
  void closeOutput();

  // --- Waiting ---
  // Reads the program's output into the emulator until the condition holds.
  // False if it still does not after the timeout.
  bool waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout = patience);
  bool waitForText(std::string_view text, std::chrono::milliseconds timeout = patience);
  // Reads whatever output has arrived, without waiting.
  void pump();

  // --- The emulated screen (rows and columns from 1) ---
  int rows() const { return rows_; }
  int columns() const { return columns_; }
  // As wide as the terminal, blanks for empty cells; '?' for non-ASCII.
  std::string rowText(int row) const;
  // Every row with trailing blanks removed, one per line.
  std::string screenText() const;
  int cursorRow() const;
  int cursorColumn() const;
  bool cursorVisible() const { return cursorVisible_; }
  bool alternateScreenUsed() const { return alternateScreenUsed_; }
  int bellCount() const { return bells_; }
  // Bytes the program has written to the terminal, as read so far.
  std::size_t bytesReceived() const { return bytesReceived_; }

  // --- Modes ---
  termios modes() const;
  const termios& modesBefore() const { return modesBefore_; }

  // --- The end ---
  pid_t pid() const { return programPid_; }
  // Waits for the program to end and its last output to be read. The wait
  // status (see exitedWith, diedOf), or nothing after the timeout.
  std::optional<int> waitExit(std::chrono::milliseconds timeout = patience);
  // Waits until the program is stopped (SIGTSTP).
  bool waitStopped(std::chrono::milliseconds timeout = patience);
  // With Options::separateStderr: what it wrote there so far.
  const std::string& stderrText() const { return stderr_; }

 private:
  // act gets a descriptor of the terminal's side of its own, open meanwhile.
  void withTheTerminalsSide(int flags, const std::function<void(int fd)>& act);
  static int onTermProp(VTermProp prop, VTermValue* value, void* self);
  static int onBell(void* self);
  void readStatusReports();
  void waitForEvents();

  int rows_;
  int columns_;
  int master_ = -1;
  int statusPipe_ = -1;
  int stderrPipe_ = -1;
  int keysPipe_ = -1;
  int outputPipe_ = -1;
  bool reading_ = true;
  std::string output_;
  pid_t leaderPid_ = -1;
  pid_t programPid_ = -1;
  bool outputEnded_ = false;
  bool stopped_ = false;
  std::optional<int> exitStatus_;
  std::string stderr_;
  std::size_t bytesReceived_ = 0;
  termios modesBefore_{};
  VTerm* vterm_ = nullptr;
  VTermScreen* screen_ = nullptr;
  VTermScreenCallbacks callbacks_{};
  bool cursorVisible_ = true;
  bool alternateScreenUsed_ = false;
  int bells_ = 0;
};

// The terminal modes that matter to a user: flags and control characters.
bool sameModes(const termios& a, const termios& b);
std::string describeModes(const termios& modes);

bool exitedWith(std::optional<int> status, int code);
bool diedOf(std::optional<int> status, int signalNumber);
// Died of deathSignal when it is not 0, else exited with exitStatus.
bool endedAs(std::optional<int> status, int exitStatus, int deathSignal);
std::string describeStatus(std::optional<int> status);

// A program run with its standard input read from `input` (then closed) and
// its standard output and error sent to pipes: no terminal at all.
struct PipedRun {
  std::string output;
  std::string errors;
  std::optional<int> status;  // nothing if it had to be killed
};
struct PipedOptions {
  bool stdinClosed = false;  // `<&-`: input is not used
  enum class Output { pipe, devFull, closed, readerGone };
  // readerGone: a pipe whose reader has closed it before the program starts.
  Output output = Output::pipe;
  bool ignoreSigpipe = false;  // as some parents start their children
};
PipedRun runPiped(const std::vector<std::string>& command, std::string_view input,
                  std::chrono::milliseconds timeout = patience);
PipedRun runPiped(const std::vector<std::string>& command, std::string_view input, PipedOptions options,
                  std::chrono::milliseconds timeout = patience);

}  // namespace placings::testing
