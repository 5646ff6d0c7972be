// A terminal that takes nothing more of what the program writes (its reader
// has stopped and its buffer is full, or its output is stopped as by XOFF)
// holds no way out: each ending signal, a Ctrl+\ and each crash signal end
// the program, with the terminal's modes as they were before.
#include <gtest/gtest.h>
#include <signal.h>
#include <termios.h>

#include <functional>
#include <string>

#include "terminal/probe_model.h"
#include "terminal/pty_terminal.h"

namespace placings::testing {
namespace {

struct WayOut {
  const char* name;
  std::function<void(PtyTerminal&)> act;
  int exitStatus;   // when it ends by itself
  int deathSignal;  // when it dies of a signal
};

enum class Blocking { readerStopped, outputStopped };

struct BlockedCase {
  WayOut way;
  Blocking blocking;
};

void PrintTo(const BlockedCase& c, std::ostream* out) { *out << c.way.name; }

class BlockedOutput : public ::testing::TestWithParam<BlockedCase> {};

TEST_P(BlockedOutput, EndsTheProgramWithTheModesRestored) {
  const BlockedCase& c = GetParam();
  // A flood of frames, far more than the terminal's buffer holds.
  PtyTerminal terminal(probeCommand({"screens:1000", "entries:Nom"}));
  // The handlers are in place once raw mode is on.
  ASSERT_TRUE(terminal.waitUntil([&] { return (terminal.modes().c_lflag & ICANON) == 0; }));
  if (c.blocking == Blocking::readerStopped) {
    terminal.stopReadingUntilFull();
  } else {
    terminal.stopOutput();
  }
  c.way.act(terminal);
  const auto status = terminal.waitExit();
  EXPECT_TRUE(endedAs(status, c.way.exitStatus, c.way.deathSignal)) << describeStatus(status);
  EXPECT_TRUE(sameModes(terminal.modes(), terminal.modesBefore()))
      << "before: " << describeModes(terminal.modesBefore())
      << "\nafter:  " << describeModes(terminal.modes());
}

WayOut bySignal(const char* name, int signalNumber) {
  return {name, [signalNumber](PtyTerminal& t) { t.sendSignal(signalNumber); }, 0, signalNumber};
}

std::vector<BlockedCase> everyWayOut() {
  const std::vector<WayOut> ways{
      bySignal("Sigterm", SIGTERM), bySignal("Sigint", SIGINT),
      bySignal("Sighup", SIGHUP),   {"CtrlBackslash", [](PtyTerminal& t) { t.type("\x1c"); }, 0, 0},
      bySignal("Sigsegv", SIGSEGV), bySignal("Sigabrt", SIGABRT),
      bySignal("Sigquit", SIGQUIT),
  };
  std::vector<BlockedCase> cases;
  for (const Blocking blocking : {Blocking::readerStopped, Blocking::outputStopped}) {
    for (const WayOut& way : ways) cases.push_back({way, blocking});
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Ways, BlockedOutput, ::testing::ValuesIn(everyWayOut()), [](const auto& info) {
  return std::string(info.param.way.name) +
         (info.param.blocking == Blocking::readerStopped ? "WhenTheReaderStopped" : "WhenOutputIsStopped");
});

}  // namespace
}  // namespace placings::testing
