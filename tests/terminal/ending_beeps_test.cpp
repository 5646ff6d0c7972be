// The beeps still queued when the program ends: dropped when nobody is left
// to hear them or the end is asked for at once (a hangup, an ending signal),
// sounded after a Ctrl+Break.
#include <gtest/gtest.h>
#include <signal.h>

#include <functional>
#include <string>
#include <vector>

#include "terminal/probe_model.h"
#include "terminal/pty_terminal.h"

namespace placings::testing {
namespace {

// An entry, then more beeps than the queue holds: the program waits in the
// beep queue for half a minute of tones.
constexpr int beepCount = 120;

std::vector<std::string> beepsAfterAnEntry(int count) {
  std::vector<std::string> script{"entry:Nom"};
  script.insert(script.end(), static_cast<std::size_t>(count), "beep");
  script.push_back("entries:Nom");
  return script;
}

struct Ending {
  const char* name;
  std::function<void(PtyTerminal&)> act;
  int exitStatus;
  int deathSignal;
  bool terminalStays;  // the bells can still be counted
};

void PrintTo(const Ending& ending, std::ostream* out) { *out << ending.name; }

class EndingWithBeepsQueued : public ::testing::TestWithParam<Ending> {};

TEST_P(EndingWithBeepsQueued, DropsThemAndEndsAtOnce) {
  const Ending& ending = GetParam();
  PtyTerminal terminal(probeCommand(beepsAfterAnEntry(beepCount)), {.separateStderr = true});
  ASSERT_TRUE(terminal.waitForText("Nom?"));
  terminal.type("x\r");
  ASSERT_TRUE(terminal.waitUntil([&] { return terminal.bellCount() > 0; }));
  ending.act(terminal);
  // Sounding the tones would outlast the patience.
  const auto status = terminal.waitExit();
  EXPECT_TRUE(endedAs(status, ending.exitStatus, ending.deathSignal)) << describeStatus(status);
  if (ending.terminalStays) {
    EXPECT_LT(terminal.bellCount(), beepCount);
    EXPECT_TRUE(sameModes(terminal.modes(), terminal.modesBefore()));
  }
}

void send(PtyTerminal& terminal, int signalNumber) { terminal.sendSignal(signalNumber); }

INSTANTIATE_TEST_SUITE_P(
    Endings, EndingWithBeepsQueued,
    ::testing::Values(Ending{"Sigterm", [](PtyTerminal& t) { send(t, SIGTERM); }, 0, SIGTERM, true},
                      Ending{"Sigint", [](PtyTerminal& t) { send(t, SIGINT); }, 0, SIGINT, true},
                      Ending{"Sighup", [](PtyTerminal& t) { send(t, SIGHUP); }, 0, SIGHUP, true},
                      // The terminal gone and nothing else: its input ends,
                      // its output fails.
                      Ending{"Hangup", [](PtyTerminal& t) { t.hangUp(); }, 1, 0, false},
                      Ending{"HangupPassedOnAsSighup",
                             [](PtyTerminal& t) {
                               t.hangUp();
                               send(t, SIGHUP);
                             },
                             0, SIGHUP, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EndingWithBeepsQueued, CtrlBackslashLetsThemSound) {
  constexpr int queued = 4;
  PtyTerminal terminal(probeCommand(beepsAfterAnEntry(queued)));
  ASSERT_TRUE(terminal.waitForText("Nom?"));
  terminal.type("x\r");
  ASSERT_TRUE(terminal.waitUntil([&] { return terminal.bellCount() > 0; }));
  terminal.type("\x1c");
  const auto status = terminal.waitExit();
  EXPECT_TRUE(exitedWith(status, 0)) << describeStatus(status);
  EXPECT_EQ(terminal.bellCount(), queued);
}

}  // namespace
}  // namespace placings::testing
