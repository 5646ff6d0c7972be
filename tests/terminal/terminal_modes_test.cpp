// Every way out of the program hands the terminal back as it found it: the
// same modes, the cursor shown, the whole screen as scrolling area.
#include <gtest/gtest.h>
#include <signal.h>
#include <termios.h>

#include <functional>
#include <string>
#include <vector>

#include "terminal/probe_model.h"
#include "terminal/pty_terminal.h"

namespace placings::testing {
namespace {

bool inRawMode(const PtyTerminal& terminal) {
  return (terminal.modes().c_lflag & (ECHO | ICANON | ISIG)) == 0;
}

// Whether a line feed on the bottom row scrolls the whole screen, as it does
// once the program has reset the scrolling area it set. Writes on the
// emulated screen.
bool wholeScreenScrolls(PtyTerminal& terminal) {
  const int bottom = terminal.rows();
  terminal.feedEmulator("\x1b[" + std::to_string(bottom) + ";1HMARK\n");
  return terminal.rowText(bottom - 1).substr(0, 4) == "MARK";
}

struct WayOut {
  const char* name;
  std::vector<std::string> script;
  std::function<void(PtyTerminal&)> act;
  int exitStatus = 0;    // when it ends by itself
  int deathSignal = 0;   // when it dies of a signal
  const char* lastText;  // on the screen once it has ended
  bool keysFromPipe = false;
};

void PrintTo(const WayOut& way, std::ostream* out) { *out << way.name; }

void typeKeys(PtyTerminal& terminal, const char* keys) { terminal.type(keys); }

class TerminalWayOut : public ::testing::TestWithParam<WayOut> {};

TEST_P(TerminalWayOut, RestoresTheTerminal) {
  const WayOut& way = GetParam();
  PtyTerminal terminal(probeCommand(way.script), {.keysFromPipe = way.keysFromPipe});
  ASSERT_TRUE(terminal.waitForText("Nom?"));
  // Raw mode is for the terminal the keys come from.
  if (!way.keysFromPipe) {
    ASSERT_TRUE(terminal.waitUntil([&] { return inRawMode(terminal); })) << describeModes(terminal.modes());
  }
  // An empty entry scrolls the screen shown: the program sets its scrolling
  // area, which every way out must undo.
  terminal.type("\r");
  ASSERT_TRUE(terminal.waitForText("[]\nNom?"));

  way.act(terminal);
  const auto status = terminal.waitExit();
  EXPECT_TRUE(endedAs(status, way.exitStatus, way.deathSignal)) << describeStatus(status);
  EXPECT_TRUE(sameModes(terminal.modes(), terminal.modesBefore()))
      << "before: " << describeModes(terminal.modesBefore())
      << "\nafter:  " << describeModes(terminal.modes());
  EXPECT_TRUE(terminal.cursorVisible());
  EXPECT_FALSE(terminal.alternateScreenUsed());
  EXPECT_NE(terminal.screenText().find(way.lastText), std::string::npos) << terminal.screenText();
  EXPECT_TRUE(wholeScreenScrolls(terminal));
}

const std::vector<std::string> waiting{"clear", "lines:30", "entries:Nom"};

INSTANTIATE_TEST_SUITE_P(
    Ways, TerminalWayOut,
    ::testing::Values(WayOut{"NormalEnd",
                             {"clear", "lines:30", "entry:Nom", "entry:Nom"},
                             [](auto& t) { typeKeys(t, "fin\r"); },
                             0,
                             0,
                             "[fin]"},
                      WayOut{"FatalErrorReport",
                             {"clear", "lines:30", "entry:Nom", "entry:Nom", "fatal:7:120"},
                             [](auto& t) { typeKeys(t, "x\r"); },
                             0,
                             0,
                             "Error 7  at pgm-ctr: 120"},
                      WayOut{"CtrlBackslash", waiting,
                             [](auto& t) {
                               typeKeys(t, "abc");
                               ASSERT_TRUE(t.waitForText("Nom? abc"));
                               typeKeys(t, "\x1c");
                             },
                             0, 0, "Nom? abc"},
                      WayOut{"EndOfInput", waiting, [](auto& t) { t.closeKeys(); }, 0, 0, "Nom?", true},
                      WayOut{"Sigterm", waiting, [](auto& t) { t.sendSignal(SIGTERM); }, 0, SIGTERM, "Nom?"},
                      WayOut{"Sighup", waiting, [](auto& t) { t.sendSignal(SIGHUP); }, 0, SIGHUP, "Nom?"},
                      WayOut{"Sigint", waiting, [](auto& t) { t.sendSignal(SIGINT); }, 0, SIGINT, "Nom?"},
                      WayOut{"Sigsegv", waiting, [](auto& t) { t.sendSignal(SIGSEGV); }, 0, SIGSEGV, "Nom?"},
                      WayOut{"Sigabrt", waiting, [](auto& t) { t.sendSignal(SIGABRT); }, 0, SIGABRT, "Nom?"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TerminalSuspend, RestoresWhileStoppedThenTakesTheTerminalBack) {
  const std::vector<std::string> script{"clear", "lines:30", "entries:Nom"};
  PtyTerminal terminal(probeCommand(script));
  ASSERT_TRUE(showsModel(terminal, *modelRun(script, {})));
  ASSERT_TRUE(inRawMode(terminal));
  terminal.type("\r");  // scrolls: the scrolling area is set
  ASSERT_TRUE(showsModel(terminal, *modelRun(script, typed("\r"))));

  terminal.sendSignal(SIGTSTP);
  ASSERT_TRUE(terminal.waitStopped());
  terminal.pump();
  EXPECT_TRUE(sameModes(terminal.modes(), terminal.modesBefore()));
  EXPECT_TRUE(terminal.cursorVisible());
  EXPECT_TRUE(wholeScreenScrolls(terminal));

  // While it was stopped the shell wrote over the screen.
  terminal.wipeEmulatedScreen();
  terminal.sendSignal(SIGCONT);
  ASSERT_TRUE(terminal.waitUntil([&] { return inRawMode(terminal); })) << describeModes(terminal.modes());
  ASSERT_TRUE(showsModel(terminal, *modelRun(script, typed("\r"))));
  terminal.type("encore\r");
  ASSERT_TRUE(showsModel(terminal, *modelRun(script, typed("\rencore\r"))));

  terminal.type("\x1c");
  const auto status = terminal.waitExit();
  EXPECT_TRUE(exitedWith(status, 0)) << describeStatus(status);
  EXPECT_TRUE(sameModes(terminal.modes(), terminal.modesBefore()));
}

}  // namespace
}  // namespace placings::testing
