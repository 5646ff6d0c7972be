// The terminal benchmark: starts placings and the floor program (floor.c) in
// pseudo-terminals of 25 rows by 80 columns, drives them with keys, reads
// their output back through libvterm (which also answers any query a program
// sends its terminal), then scores a class from a file against the piped
// floor program (piped_floor.c); then the entry console of placings-contest
// the same way, its echo against the floor's and the save of a card into a
// station file of 10^4 cards; and prints every figure beside its budget.
// Exits 0 when every budget is met, 1 when one is missed and 2 when a figure
// could not be measured.
//
//   pty_bench [--quick] [--placings PATH] [--floor PATH] [--piped-floor PATH] [--contest PATH]

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/utsname.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vterm.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

namespace placings {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;
using std::chrono::seconds;

constexpr int terminalRows = 25;
constexpr int terminalColumns = 80;
constexpr std::string_view subjectCountPrompt = "Nombre de sujets? ";
constexpr std::string_view scalePrompt = "echelle de pointage de la classe est? ";
constexpr std::string_view farewell = "MERCI A LA PROCHAINE";
constexpr char ctrlBackslash = 0x1c;  // the terminal's Ctrl+Break

// A run that cannot go on: a program that does not start, does not answer or
// does not show what the script expects.
struct BenchError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

double micros(Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

double median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const size_t middle = values.size() / 2;
  return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// One program in a pseudo-terminal. Everything it writes is counted and fed
// to a libvterm screen; every wait has a deadline, so a program that hangs
// fails the run instead of stopping it.
class PtySession {
 public:
  explicit PtySession(const std::string& path) : PtySession(std::vector<std::string>{path}) {}
  explicit PtySession(const std::vector<std::string>& command) {
    vterm_ = vterm_new(terminalRows, terminalColumns);
    vterm_set_utf8(vterm_, 1);
    vterm_output_set_callback(vterm_, &PtySession::answerQuery, this);
    screen_ = vterm_obtain_screen(vterm_);
    vterm_screen_reset(screen_, 1);

    winsize size{};
    size.ws_row = terminalRows;
    size.ws_col = terminalColumns;
    started_ = Clock::now();
    pid_ = forkpty(&master_, nullptr, nullptr, &size);
    if (pid_ < 0) throw BenchError("forkpty: " + std::string(std::strerror(errno)));
    if (pid_ == 0) {
      setenv("TERM", "xterm", 1);
      std::vector<char*> argv;
      for (const std::string& argument : command) argv.push_back(const_cast<char*>(argument.c_str()));
      argv.push_back(nullptr);
      execv(argv[0], argv.data());
      _exit(127);
    }
  }

  ~PtySession() {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (master_ >= 0) close(master_);
    vterm_free(vterm_);
  }

  PtySession(const PtySession&) = delete;
  PtySession& operator=(const PtySession&) = delete;

  void send(std::string_view bytes) {
    while (!bytes.empty()) {
      const ssize_t written = write(master_, bytes.data(), bytes.size());
      if (written < 0 && errno == EINTR) continue;
      if (written <= 0) throw BenchError("the program no longer reads its terminal");
      bytes.remove_prefix(static_cast<size_t>(written));
    }
  }

  // Reads what the program writes within the timeout. Returns the number of
  // bytes read, 0 when none came, -1 once its output has ended.
  long pump(Clock::duration timeout) {
    if (ended_) return -1;
    const auto nanos = std::chrono::duration_cast<std::chrono::nanoseconds>(std::max(timeout, {})).count();
    timespec wait{static_cast<time_t>(nanos / 1000000000), static_cast<long>(nanos % 1000000000)};
    pollfd ready{master_, POLLIN, 0};
    const int polled = ppoll(&ready, 1, &wait, nullptr);
    if (polled < 0 && errno == EINTR) return 0;
    if (polled <= 0) return 0;
    char buffer[4096];
    const ssize_t count = read(master_, buffer, sizeof buffer);
    if (count < 0 && (errno == EINTR || errno == EAGAIN)) return 0;
    if (count <= 0) {  // EIO once every slave descriptor is closed
      ended_ = true;
      return -1;
    }
    bytesRead_ += static_cast<size_t>(count);
    vterm_input_write(vterm_, buffer, static_cast<size_t>(count));
    return count;
  }

  // Pumps until the condition holds; false at the deadline or the end of
  // output without it.
  bool waitFor(const std::function<bool()>& condition, Clock::duration timeout) {
    const auto deadline = Clock::now() + timeout;
    while (!condition()) {
      const auto left = deadline - Clock::now();
      if (left <= Clock::duration::zero() || pump(left) < 0) return condition();
    }
    return true;
  }

  // Pumps until the program has written nothing for `quiet`.
  void drainQuiet(Clock::duration quiet, Clock::duration limit = seconds(2)) {
    const auto deadline = Clock::now() + limit;
    while (Clock::now() < deadline && pump(quiet) > 0) {
    }
  }

  std::string rowText(int row) const {
    std::string text;
    for (int column = 0; column < terminalColumns; ++column) text += cellAt(row, column);
    return text;
  }

  bool screenHas(std::string_view text) const {
    for (int row = 0; row < terminalRows; ++row) {
      if (rowText(row).find(text) != std::string::npos) return true;
    }
    return false;
  }

  char cellAt(int row, int column) const {
    VTermScreenCell cell{};
    vterm_screen_get_cell(screen_, VTermPos{row, column}, &cell);
    return cell.chars[0] > 0 && cell.chars[0] < 128 ? static_cast<char>(cell.chars[0]) : ' ';
  }

  VTermPos cursor() const {
    VTermPos position{};
    vterm_state_get_cursorpos(vterm_obtain_state(vterm_), &position);
    return position;
  }

  size_t bytesRead() const { return bytesRead_; }
  Clock::time_point started() const { return started_; }

  // Reads the output to its end and waits for the program, killing it at the
  // deadline. Returns its resource use.
  rusage finish(Clock::duration timeout) {
    const auto deadline = Clock::now() + timeout;
    while (Clock::now() < deadline && pump(deadline - Clock::now()) >= 0) {
    }
    rusage usage{};
    int status = 0;
    while (wait4(pid_, &status, WNOHANG, &usage) == 0) {
      if (Clock::now() >= deadline) {
        kill(pid_, SIGKILL);
        wait4(pid_, &status, 0, &usage);
        pid_ = -1;
        throw BenchError("the program did not end");
      }
      std::this_thread::sleep_for(milliseconds(1));
    }
    pid_ = -1;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      throw BenchError("the program did not end with status 0");
    }
    return usage;
  }

 private:
  // Called from inside libvterm, so it reports nothing: a program that has
  // gone misses its answer.
  static void answerQuery(const char* bytes, size_t length, void* user) {
    auto* session = static_cast<PtySession*>(user);
    while (length > 0 && !session->ended_) {
      const ssize_t written = write(session->master_, bytes, length);
      if (written < 0 && errno == EINTR) continue;
      if (written <= 0) return;
      bytes += written;
      length -= static_cast<size_t>(written);
    }
  }

  VTerm* vterm_ = nullptr;
  VTermScreen* screen_ = nullptr;
  int master_ = -1;
  pid_t pid_ = -1;
  size_t bytesRead_ = 0;
  bool ended_ = false;
  Clock::time_point started_;
};

std::unique_ptr<PtySession> startAtFirstPrompt(const std::string& path, Clock::duration* startUp = nullptr) {
  if (access(path.c_str(), X_OK) != 0) throw BenchError(path + " is missing: build it first");
  auto session = std::make_unique<PtySession>(path);
  auto& s = *session;
  if (!s.waitFor([&] { return s.screenHas(subjectCountPrompt); }, seconds(5))) {
    throw BenchError(path + " did not show \"" + std::string(subjectCountPrompt) + "\"");
  }
  if (startUp) *startUp = Clock::now() - s.started();
  return session;
}

// One program at the prompt where the echo is measured, with the keys that
// empty its entry again.
struct EchoTarget {
  std::unique_ptr<PtySession> session;
  std::string erase;
  VTermPos start{};
  std::vector<double> latencies;
  std::vector<double> bytesPerKey;
};

// Types one printable key, waits for it on the screen where the cursor stood
// and then for the program to go quiet.
void typeOneKey(EchoTarget& target, char key) {
  PtySession& s = *target.session;
  const VTermPos at = s.cursor();
  const size_t before = s.bytesRead();
  const auto sent = Clock::now();
  s.send(std::string_view(&key, 1));
  if (!s.waitFor([&] { return s.cellAt(at.row, at.col) == key; }, seconds(2))) {
    throw BenchError("a typed key was not echoed");
  }
  target.latencies.push_back(micros(Clock::now() - sent));
  s.drainQuiet(milliseconds(5));
  target.bytesPerKey.push_back(static_cast<double>(s.bytesRead() - before));
}

void emptyEntry(EchoTarget& target) {
  PtySession& s = *target.session;
  s.send(target.erase);
  if (!s.waitFor(
          [&] {
            const VTermPos at = s.cursor();
            return at.row == target.start.row && at.col == target.start.col;
          },
          seconds(2))) {
    throw BenchError("the entry was not erased");
  }
  s.drainQuiet(milliseconds(20));
}

// Echo latency and output per key at the two prompts, one key to each program
// in turn so that both see the same load on the machine.
void measureEcho(EchoTarget& floor, EchoTarget& program, int samples) {
  constexpr int keysPerEntry = 30;  // stays within the row after either prompt
  for (EchoTarget* target : {&floor, &program}) {
    target->session->drainQuiet(milliseconds(20));
    target->start = target->session->cursor();
  }
  for (int i = 0; i < samples; ++i) {
    const char key = static_cast<char>('1' + i % 9);
    for (EchoTarget* target : {&floor, &program}) {
      typeOneKey(*target, key);
      if ((i + 1) % keysPerEntry == 0) emptyEntry(*target);
    }
  }
}

// The scripted class: 9 subjects, scale 100, eight coefficients, the minimum
// accepted, official placing A to I, then the answers, each a fixed shuffle;
// every line of keys goes to `line`, without its line end.
void classOfNine(int answers, const std::function<void(const std::string&)>& line) {
  for (const char* setUp : {"9", "100", "4", "3", "2", "1", "1", "2", "3", "4", "O"}) line(setUp);
  const std::string subjects = "ABCDEFGHI";
  for (char subject : subjects) line(std::string(1, subject));
  unsigned state = 12345;
  for (int answer = 1; answer <= answers; ++answer) {
    std::string placing = subjects;
    for (size_t i = placing.size() - 1; i > 0; --i) {
      state = state * 1103515245u + 12345u;
      std::swap(placing[i], placing[(state >> 16) % (i + 1)]);
    }
    for (char subject : placing) line(std::string(1, subject));
    line(answer < answers ? "O" : "N");
  }
}

std::vector<std::string> classOfNine(int answers) {
  std::vector<std::string> lines;
  classOfNine(answers, [&](const std::string& keys) { lines.push_back(keys); });
  return lines;
}

struct ClassAtTerminal {
  double bytes = 0;
  double maxRssKiB = 0;
};

// The class typed key by key at the terminal, each key once the program has
// answered the one before.
ClassAtTerminal runClassAtTerminal(const std::string& path, const std::vector<std::string>& lines) {
  auto session = startAtFirstPrompt(path);
  PtySession& s = *session;
  s.drainQuiet(milliseconds(20));
  for (const std::string& line : lines) {
    for (char key : line + "\r") {
      const size_t before = s.bytesRead();
      s.send(std::string_view(&key, 1));
      if (!s.waitFor([&] { return s.bytesRead() > before; }, seconds(2))) {
        throw BenchError("placings did not answer a key of the scripted class");
      }
      s.drainQuiet(milliseconds(2));
    }
  }
  const rusage usage = s.finish(seconds(5));
  if (!s.screenHas(farewell)) throw BenchError("the scripted class did not end with the farewell line");
  return {static_cast<double>(s.bytesRead()), static_cast<double>(usage.ru_maxrss)};
}

// The same keys with standard input and output piped: the plain transcript.
size_t runClassTranscript(const std::string& path, const std::vector<std::string>& lines) {
  std::string keys;
  for (const std::string& line : lines) keys += line + "\r";
  int input[2];
  int output[2];
  if (pipe(input) != 0 || pipe(output) != 0) throw BenchError("pipe failed");
  const pid_t pid = fork();
  if (pid < 0) throw BenchError("fork failed");
  if (pid == 0) {
    dup2(input[0], STDIN_FILENO);
    dup2(output[1], STDOUT_FILENO);
    close(input[0]);
    close(input[1]);
    close(output[0]);
    close(output[1]);
    execl(path.c_str(), path.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  close(input[0]);
  close(output[1]);
  // The keys fit in the pipe, so writing them all first cannot block.
  if (write(input[1], keys.data(), keys.size()) != static_cast<ssize_t>(keys.size())) {
    throw BenchError("could not pipe the keys");
  }
  close(input[1]);
  std::string transcript;
  char buffer[4096];
  ssize_t count;
  while ((count = read(output[0], buffer, sizeof buffer)) > 0)
    transcript.append(buffer, static_cast<size_t>(count));
  close(output[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
    throw BenchError("the piped class did not end in order");
  if (transcript.find(farewell) == std::string::npos)
    throw BenchError("the piped class did not reach the farewell");
  return transcript.size();
}

// A folder of its own for the key files and the transcript, removed with
// everything in it at the end of the run.
class ScratchFolder {
 public:
  ScratchFolder() {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/pty_bench.XXXXXX";
    if (!mkdtemp(pattern.data())) throw BenchError("mkdtemp: " + std::string(std::strerror(errno)));
    path_ = pattern;
  }
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  std::string file(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

// The keys of a class of nine with that many answers, one entry a line, as
// a user would write them in a file. Written as they are made, so that this
// process stays small: a child's peak resident size counts the pages of the
// process it was forked from.
std::string writeClassKeys(const ScratchFolder& folder, int answers) {
  const std::string path = folder.file("keys-" + std::to_string(answers));
  std::ofstream file(path, std::ios::binary);
  classOfNine(answers, [&](const std::string& line) { file << line << '\n'; });
  if (!file.flush()) throw BenchError("could not write " + path);
  return path;
}

struct PipedRun {
  double seconds = 0;
  double maxRssKiB = 0;
};

// One program with standard input from a file and standard output to
// another: how long it took and its peak resident size.
PipedRun runPipedClass(const std::vector<std::string>& command, const std::string& input,
                       const std::string& output) {
  if (access(command[0].c_str(), X_OK) != 0) throw BenchError(command[0] + " is missing: build it first");
  const int in = open(input.c_str(), O_RDONLY | O_CLOEXEC);
  const int out = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (in < 0 || out < 0) throw BenchError("could not open " + input + " or " + output);
  std::vector<char*> argv;
  for (const std::string& argument : command) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  const auto started = Clock::now();
  const pid_t pid = fork();
  if (pid < 0) throw BenchError("fork failed");
  if (pid == 0) {
    dup2(in, STDIN_FILENO);
    dup2(out, STDOUT_FILENO);
    execv(argv[0], argv.data());
    _exit(127);
  }
  close(in);
  close(out);
  // The end is waited for on a descriptor of the process, so that it is
  // seen at once (the floor takes only milliseconds) and a program that
  // hangs is still killed; without one, the wait has no deadline.
  bool killed = false;
  if (const int ended = static_cast<int>(syscall(SYS_pidfd_open, pid, 0)); ended >= 0) {
    pollfd ready{ended, POLLIN, 0};
    int polled;
    while ((polled = poll(&ready, 1, 600'000)) < 0 && errno == EINTR) {
    }
    killed = polled == 0 && kill(pid, SIGKILL) == 0;
    close(ended);
  }
  rusage usage{};
  int status = 0;
  while (wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
  }
  const auto elapsed = Clock::now() - started;
  if (killed) throw BenchError(command[0] + " did not end within 10 minutes");
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    throw BenchError(command[0] + " did not score the class from " + input + " with status 0");
  }
  return {std::chrono::duration<double>(elapsed).count(), static_cast<double>(usage.ru_maxrss)};
}

bool fileEndsWith(const std::string& path, std::string_view text) {
  std::ifstream file(path, std::ios::binary | std::ios::ate);
  const auto size = static_cast<long long>(file.tellg());
  if (!file || size < static_cast<long long>(text.size()) + 1) return false;
  std::string tail(text.size() + 1, '\0');
  file.seekg(size - static_cast<long long>(tail.size()));
  file.read(tail.data(), static_cast<std::streamsize>(tail.size()));
  return tail == std::string(text) + "\n";
}

struct PipedFigures {
  double programMicrosPerAnswer = 0;
  double floorMicrosPerAnswer = 0;
  double smallRssKiB = 0;
  double largeRssKiB = 0;
};

constexpr int timedAnswers = 100000;
constexpr int fewAnswers = 1000;
constexpr int manyAnswers = 1000000;

// The class of nine scored from a file, placings against the floor program
// (piped_floor.c, which reads the same keys and copies placings' own
// transcript), one run of each in turn; then placings' peak memory with few
// answers and with many.
PipedFigures measurePipedClass(const std::string& placings, const std::string& floor, int samples) {
  const ScratchFolder folder;
  const std::string keys = writeClassKeys(folder, timedAnswers);
  const std::string transcript = folder.file("transcript");
  runPipedClass({placings}, keys, transcript);
  if (!fileEndsWith(transcript, farewell))
    throw BenchError("the piped class did not end with the farewell line");

  std::vector<double> programTimes;
  std::vector<double> floorTimes;
  for (int i = 0; i < samples; ++i) {
    floorTimes.push_back(runPipedClass({floor, transcript}, keys, "/dev/null").seconds);
    programTimes.push_back(runPipedClass({placings}, keys, "/dev/null").seconds);
  }
  PipedFigures figures;
  figures.programMicrosPerAnswer = median(programTimes) * 1e6 / timedAnswers;
  figures.floorMicrosPerAnswer = median(floorTimes) * 1e6 / timedAnswers;
  figures.smallRssKiB = runPipedClass({placings}, writeClassKeys(folder, fewAnswers), "/dev/null").maxRssKiB;
  figures.largeRssKiB = runPipedClass({placings}, writeClassKeys(folder, manyAnswers), "/dev/null").maxRssKiB;
  return figures;
}

std::string machineDescription() {
  std::string cpu = "unknown processor";
  std::ifstream cpuinfo("/proc/cpuinfo");
  for (std::string line; std::getline(cpuinfo, line);) {
    if (line.rfind("model name", 0) == 0) {
      cpu = line.substr(line.find(':') + 2);
      break;
    }
  }
  utsname system{};
  uname(&system);
  return cpu + ", " + std::to_string(std::thread::hardware_concurrency()) + " CPUs, " + system.sysname + " " +
         system.release;
}

constexpr const char* rowFormat = "%-29s %-18s %-30s %-21s %s\n";

struct Report {
  bool missed = false;
  void row(const char* figure, const std::string& measured, const std::string& reference, const char* budget,
           bool met) {
    std::printf(rowFormat, figure, measured.c_str(), reference.c_str(), budget, met ? "ok" : "MISSED");
    missed = missed || !met;
  }
};

template <typename... Numbers>
std::string format(const char* pattern, Numbers... numbers) {
  char text[128];
  std::snprintf(text, sizeof text, pattern, numbers...);
  return text;
}

struct Options {
  std::string placings = PLACINGS_BINARY;
  std::string floor = FLOOR_BINARY;
  std::string pipedFloor = PIPED_FLOOR_BINARY;
  std::string contest = CONTEST_BINARY;
  bool quick = false;
};

// A contest for the entry console: 1000 contestants and 11 placing classes
// of 4 animals, station A's file holding the 10^4 cards of classes 2 to 11,
// so that each card typed into class 1 is saved with 10^4 others.
void writeEntryContest(const ScratchFolder& folder) {
  std::ofstream(folder.file("contest.toml")) << "name = \"Bench\"\n[[division]]\nid = \"d\"\nname = \"D\"\n";
  std::ofstream classes(folder.file("classes.csv"));
  classes << "class,name,kind,scale,official,cuts,reasons_scale\n";
  for (int c = 1; c <= 11; ++c) classes << c << ",Class " << c << ",placing,50,ABCD,3-2-5,50\n";
  std::ofstream contestants(folder.file("contestants.csv"));
  contestants << "number,name,division,team,role\n";
  for (int p = 1; p <= 1000; ++p) contestants << p << ",Contestant " << p << ",d,,individual\n";
  std::ofstream cards(folder.file("cards-A.csv"));
  cards << "contestant,class,answer\n";
  for (int c = 2; c <= 11; ++c)
    for (int p = 1; p <= 1000; ++p) cards << p << "," << c << ",ABDC\n";
  if (!contestants.flush() || !cards.flush() || !classes.flush())
    throw BenchError("could not write the contest");
}

// The entry console at its contestant-number prompt: its echo against the
// floor's, one key to each in turn; then cards typed into class 1, each timed
// from its Enter until the screen says it is stored, which it shows only
// once the station file is on the disk.
void measureEntryConsole(const Options& options, int echoSamples, int cards, Report& report) {
  if (access(options.contest.c_str(), X_OK) != 0)
    throw BenchError(options.contest + " is missing: build it first");
  const ScratchFolder folder;
  writeEntryContest(folder);
  const std::string path = folder.file("");
  EchoTarget floor{startAtFirstPrompt(options.floor), "", {}, {}, {}};
  for (int i = 0; i < 30; ++i) floor.erase += "\b \b";
  EchoTarget entry{std::make_unique<PtySession>(std::vector<std::string>{
                       options.contest, "enter", path.substr(0, path.size() - 1), "--station", "A"}),
                   std::string(30, '\x7f'),
                   {},
                   {},
                   {}};
  PtySession& s = *entry.session;
  const auto shows = [&](std::string_view text) {
    if (!s.waitFor([&] { return s.screenHas(text); }, seconds(10)))
      throw BenchError("the entry console did not show \"" + std::string(text) + "\"");
  };
  shows("Class (Enter alone");
  s.send("1\r");
  shows("Contestant number");
  measureEcho(floor, entry, echoSamples);
  const double echoRatio = median(entry.latencies) / median(floor.latencies);
  report.row("entry console echo", format("%.1f us", median(entry.latencies)),
             format("floor %.1f us, ratio %.2f", median(floor.latencies), echoRatio), "<= 1.5 x floor",
             echoRatio <= 1.5);
  floor.session.reset();

  s.send("\r");
  shows("Class (Enter alone");
  s.send("1\r");
  shows("Contestant number");
  std::vector<double> saves;
  for (int number = 1; number <= cards; ++number) {
    s.drainQuiet(milliseconds(5));
    s.send(std::to_string(number) + "\r");
    shows("Answer of " + std::to_string(number));
    s.drainQuiet(milliseconds(5));
    const std::string stored =
        std::to_string(number) + " Contestant " + std::to_string(number) + ": ABCD stored.";
    const auto sent = Clock::now();
    s.send("ABCD\r");
    shows(stored);
    saves.push_back(micros(Clock::now() - sent) / 1000);
  }
  report.row("card saved, 10^4 in the file", format("%.2f ms", median(saves)),
             format("slowest %.2f ms", *std::max_element(saves.begin(), saves.end())), "<= 50 ms",
             median(saves) <= 50);
  s.send("\r\r");
  s.finish(seconds(10));
}

int run(const Options& options) {
  const int echoSamples = options.quick ? 60 : 600;
  const int startSamples = options.quick ? 5 : 40;
  const int classRuns = options.quick ? 1 : 5;
  // The piped class's time moves by a sixth from one run to the next with the
  // machine's load: 21 turns of each keep the median of one run steady.
  const int pipedRuns = options.quick ? 1 : 21;

  std::printf("placings and the floor program at pseudo-terminals of %dx%d: medians of %d keys,\n",
              terminalColumns, terminalRows, echoSamples);
  std::printf("%d starts, %d scripted classes and %d piped classes of %d answers\n", startSamples, classRuns,
              pipedRuns, timedAnswers);
  std::printf("machine: %s\n\n", machineDescription().c_str());
  std::printf(rowFormat, "figure", "placings", "reference", "budget", "");
  Report report;

  // Echo and output per key: at the floor's first prompt and at placings'
  // scale prompt, where nothing but the entry changes.
  EchoTarget floor{startAtFirstPrompt(options.floor), "", {}, {}, {}};
  for (int i = 0; i < 30; ++i) floor.erase += "\b \b";
  EchoTarget program{startAtFirstPrompt(options.placings), std::string(30, '\x7f'), {}, {}, {}};
  program.session->send("3\r");
  if (!program.session->waitFor([&] { return program.session->screenHas(scalePrompt); }, seconds(2))) {
    throw BenchError("placings did not ask the scale after a subject count of 3");
  }
  measureEcho(floor, program, echoSamples);
  const double echoRatio = median(program.latencies) / median(floor.latencies);
  report.row("echo latency", format("%.1f us", median(program.latencies)),
             format("floor %.1f us, ratio %.2f", median(floor.latencies), echoRatio), "<= 1.5 x floor",
             echoRatio <= 1.5);
  const auto [fewest, most] = std::minmax_element(program.bytesPerKey.begin(), program.bytesPerKey.end());
  report.row("output per typed key",
             format("%.0f B (%.0f to %.0f)", median(program.bytesPerKey), *fewest, *most),
             format("floor %.0f B", median(floor.bytesPerKey)), "exactly 1", *fewest == 1 && *most == 1);
  floor.session.reset();
  program.session.reset();

  std::vector<double> floorStarts;
  std::vector<double> programStarts;
  std::vector<double> floorRss;
  for (int i = 0; i < startSamples; ++i) {
    for (const bool isFloor : {true, false}) {
      Clock::duration startUp{};
      auto session = startAtFirstPrompt(isFloor ? options.floor : options.placings, &startUp);
      (isFloor ? floorStarts : programStarts).push_back(micros(startUp) / 1000);
      session->send(std::string(1, ctrlBackslash));
      const rusage usage = session->finish(seconds(2));
      if (isFloor) floorRss.push_back(static_cast<double>(usage.ru_maxrss));
    }
  }
  const double startRatio = median(programStarts) / median(floorStarts);
  report.row("start-up to the first prompt", format("%.2f ms", median(programStarts)),
             format("floor %.2f ms, ratio %.2f", median(floorStarts), startRatio), "<= 2 x floor",
             startRatio <= 2);

  const std::vector<std::string> lines = classOfNine(20);
  std::vector<double> classBytes;
  std::vector<double> classRss;
  for (int i = 0; i < classRuns; ++i) {
    const ClassAtTerminal result = runClassAtTerminal(options.placings, lines);
    classBytes.push_back(result.bytes);
    classRss.push_back(result.maxRssKiB);
  }
  const double transcript = static_cast<double>(runClassTranscript(options.placings, lines));
  const double outputRatio = median(classBytes) / transcript;
  report.row("output of a class (9 x 20)", format("%.0f B", median(classBytes)),
             format("transcript %.0f B, ratio %.2f", transcript, outputRatio), "<= 1.5 x transcript",
             outputRatio <= 1.5);
  // wait4 gives a child at least the resident size of the process it was
  // forked from; the floor's figure shows that bound.
  const double rssMiB = median(classRss) / 1024;
  report.row("peak memory of that class", format("%.2f MiB", rssMiB),
             format("floor %.2f MiB", median(floorRss) / 1024), "<= 4 MiB", rssMiB <= 4);

  const PipedFigures piped = measurePipedClass(options.placings, options.pipedFloor, pipedRuns);
  const double timeRatio = piped.programMicrosPerAnswer / piped.floorMicrosPerAnswer;
  report.row("piped class, time per answer", format("%.2f us", piped.programMicrosPerAnswer),
             format("floor %.0f ns, ratio %.1f", piped.floorMicrosPerAnswer * 1000, timeRatio),
             "<= 20 x floor", timeRatio <= 20);
  const double memoryRatio = piped.largeRssKiB / piped.smallRssKiB;
  report.row("peak memory, 10^6 answers", format("%.2f MiB", piped.largeRssKiB / 1024),
             format("10^3: %.2f MiB, ratio %.2f", piped.smallRssKiB / 1024, memoryRatio), "<= 1.1 x 10^3's",
             memoryRatio <= 1.1);

  measureEntryConsole(options, echoSamples, options.quick ? 20 : 200, report);

  std::printf("\n%s\n", report.missed ? "a budget is missed" : "every budget is met");
  return report.missed ? 1 : 0;
}

}  // namespace
}  // namespace placings

int main(int argc, char** argv) {
  placings::Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument == "--quick") {
      options.quick = true;
    } else if (i + 1 < argc && argument == "--placings") {
      options.placings = argv[++i];
    } else if (i + 1 < argc && argument == "--floor") {
      options.floor = argv[++i];
    } else if (i + 1 < argc && argument == "--piped-floor") {
      options.pipedFloor = argv[++i];
    } else if (i + 1 < argc && argument == "--contest") {
      options.contest = argv[++i];
    } else {
      std::fprintf(
          stderr,
          "usage: %s [--quick] [--placings PATH] [--floor PATH] [--piped-floor PATH] [--contest PATH]\n",
          argv[0]);
      return 2;
    }
  }
  signal(SIGPIPE, SIG_IGN);
  try {
    return placings::run(options);
  } catch (const placings::BenchError& error) {
    std::fflush(stdout);
    std::fprintf(stderr, "pty_bench: %s\n", error.what());
    return 2;
  }
}
