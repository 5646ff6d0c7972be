// An operator types at a terminal while standard output is a file or a pipe:
// the transcript reaches it before each wait for a key, so that `tail -f`
// follows the session.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

#include "program/dialogue_texts.h"
#include "terminal/pty_terminal.h"

namespace placings::testing {
namespace {

// placings with its keys and controlling terminal a pseudo-terminal, and its
// standard output a pipe read by the test.
class TypedWithOutputPiped {
 public:
  TypedWithOutputPiped() {
    int output[2];
    if (pipe2(output, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
    winsize size{};
    size.ws_row = 25;
    size.ws_col = 80;
    pid_ = forkpty(&master_, nullptr, nullptr, &size);
    if (pid_ < 0) throw std::runtime_error("forkpty");
    if (pid_ == 0) {
      dup2(output[1], STDOUT_FILENO);
      setenv("TERM", "xterm", 1);
      execl(PLACINGS_BINARY, PLACINGS_BINARY, static_cast<char*>(nullptr));
      _exit(127);
    }
    close(output[1]);
    output_ = output[0];
  }

  ~TypedWithOutputPiped() {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    close(master_);
    close(output_);
  }

  TypedWithOutputPiped(const TypedWithOutputPiped&) = delete;
  TypedWithOutputPiped& operator=(const TypedWithOutputPiped&) = delete;

  // Typed once the program has taken raw mode, so that the terminal's own
  // line editing never sees the keys.
  bool typeInRawMode(const std::string& keys) {
    const bool raw = waitUntil([&] {
      termios modes{};
      return tcgetattr(master_, &modes) == 0 && (modes.c_lflag & ICANON) == 0;
    });
    return raw && write(master_, keys.data(), keys.size()) == static_cast<ssize_t>(keys.size());
  }

  // Reads standard output until the condition holds or it ends; whatever the
  // program draws at the terminal is read and dropped, so that it never waits
  // on a full terminal.
  bool waitUntil(const std::function<bool()>& condition) {
    const auto deadline = std::chrono::steady_clock::now() + patience;
    while (!condition()) {
      if (std::chrono::steady_clock::now() >= deadline) return false;
      pollfd ready[2] = {{output_, POLLIN, 0}, {master_, POLLIN, 0}};
      if (poll(ready, 2, 10) < 0) return false;
      char buffer[4096];
      if ((ready[1].revents & POLLIN) && read(master_, buffer, sizeof buffer) < 0) {
        // The terminal has no reader left once the program has gone: only
        // standard output matters then.
      }
      if (ready[0].revents & (POLLIN | POLLHUP)) {
        const ssize_t count = read(output_, buffer, sizeof buffer);
        if (count <= 0) return condition();
        output.append(buffer, static_cast<std::size_t>(count));
      }
    }
    return true;
  }

  std::optional<int> waitExit() {
    waitUntil([] { return false; });
    int status = 0;
    if (waitpid(pid_, &status, 0) != pid_) return std::nullopt;
    pid_ = -1;
    return status;
  }

  std::string output;

 private:
  pid_t pid_ = -1;
  int master_ = -1;
  int output_ = -1;
};

TEST(TranscriptOfATypedSession, ReachesStandardOutputWhileTheProgramWaitsForTheNextKey) {
  TypedWithOutputPiped run;
  const std::string firstPage = [] {
    std::string text;
    for (const std::string& row : concat(startUpRows(), {countExplanation, "", "", typed(countPrompt, "4")}))
      text += row + '\n';
    return text;
  }() + "\f\n";
  ASSERT_TRUE(run.typeInRawMode("4\r"));
  // The program now waits for the scale: the screen it cleared is already out.
  EXPECT_TRUE(run.waitUntil([&] { return run.output == firstPage; })) << run.output;
  ASSERT_TRUE(run.typeInRawMode("\x1c"));
  const auto status = run.waitExit();
  EXPECT_TRUE(exitedWith(status, 0)) << describeStatus(status);
  EXPECT_EQ(run.output.substr(0, firstPage.size()), firstPage);
}

}  // namespace
}  // namespace placings::testing
