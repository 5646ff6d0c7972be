// The command line of the real program: --help and --version answer without
// touching the terminal, any other argument is refused before it is.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "terminal/pty_terminal.h"

namespace placings::testing {
namespace {

// Runs the built program with arguments, either on a pseudo-terminal or through pipes, and checks
// its exit status and what it wrote. The pseudo-terminal runs can also compare the terminal modes
// before and after; the piped runs give standard output and standard error as separate strings.
// Refused arguments are table-driven: each Refused row becomes one run of the UnknownArgument
// test. The terminal is examined only after waitExit, so the checks see the final state.
TEST(Arguments, HelpIsPrintedAtTheTerminalLeftAsItWas) {
  PtyTerminal terminal({PLACINGS_BINARY, "--help"}, {.rows = 50});
  const auto status = terminal.waitExit();
  EXPECT_TRUE(exitedWith(status, 0)) << describeStatus(status);
  EXPECT_TRUE(sameModes(terminal.modes(), terminal.modesBefore()));
  const std::string screen = terminal.screenText();
  EXPECT_EQ(screen.rfind("Usage: placings [--help | --version]\n", 0), 0u) << screen;
  for (const char* shown : {"--version", "placings > class3.txt", "placings | lpr", "man placings"}) {
    EXPECT_NE(screen.find(shown), std::string::npos) << shown << " in\n" << screen;
  }
  // Lines only: nothing drawn, the cursor where the text left it.
  EXPECT_EQ(terminal.cursorColumn(), 1);
  // The cursor rests on the empty row after the text, so the last help line is one row up. The 18
  // characters compared are the sentence and one blank after it.
  EXPECT_EQ(terminal.rowText(terminal.cursorRow() - 1).substr(0, 18), "See man placings. ");
}

TEST(Arguments, VersionIsTheBuildsVersion) {
  const PipedRun run = runPiped({PLACINGS_BINARY, "--version"}, "");
  EXPECT_TRUE(exitedWith(run.status, 0)) << describeStatus(run.status);
  EXPECT_EQ(run.output, "placings " PLACINGS_VERSION "\n");
  EXPECT_EQ(run.errors, "");
}

TEST(Arguments, HelpThatCannotBeWrittenIsAnError) {
  // Every write to the full device fails with ENOSPC, which gives the message its ending. The
  // status is 1 here, against 2 for a refused argument.
  const PipedRun run = runPiped({PLACINGS_BINARY, "--help"}, "", {.output = PipedOptions::Output::devFull});
  EXPECT_TRUE(exitedWith(run.status, 1)) << describeStatus(run.status);
  EXPECT_EQ(run.errors, "placings: cannot write to standard output: No space left on device\n");
}

struct Refused {
  const char* name;
  std::vector<std::string> arguments;
  std::string named;  // the argument the message names
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its raw
// bytes.
void PrintTo(const Refused& refused, std::ostream* out) { *out << refused.name; }

class UnknownArgument : public ::testing::TestWithParam<Refused> {};

TEST_P(UnknownArgument, IsRefusedBeforeTheTerminalIsTouched) {
  std::vector<std::string> command{PLACINGS_BINARY};
  command.insert(command.end(), GetParam().arguments.begin(), GetParam().arguments.end());
  // With standard error kept apart, the message does not count among the bytes the terminal
  // receives.
  PtyTerminal terminal(command, {.separateStderr = true});
  const auto status = terminal.waitExit();
  EXPECT_TRUE(exitedWith(status, 2)) << describeStatus(status);
  EXPECT_EQ(terminal.stderrText(),
            "placings: unknown argument '" + GetParam().named + "' (try 'placings --help')\n");
  EXPECT_EQ(terminal.bytesReceived(), 0u);
  // Checked besides the byte count because a mode change sends no bytes to the terminal.
  EXPECT_TRUE(sameModes(terminal.modes(), terminal.modesBefore()));
}

// AfterHelp shows that a valid first argument does not excuse a bad second one. Among the
// control-code cases, the two bytes of é (C3 A9) pass unchanged, while C2 9B is shown as hex. That
// last literal is split because "\x9b2" would be read as one longer hex escape. The lambda's names
// become part of the test names, so they must be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(Arguments, UnknownArgument,
                         ::testing::Values(Refused{"ShortOption", {"-x"}, "-x"},
                                           Refused{"AFileName", {"class3.txt"}, "class3.txt"},
                                           Refused{"Empty", {""}, ""},
                                           Refused{"AfterHelp", {"--help", "--verbose"}, "--verbose"},
                                           // Shown, never sent: an escape sequence would act on
                                           // the terminal the message is read at.
                                           Refused{"ControlCodesShownAsHex",
                                                   {"a\x1b[2J\tb\x7f\x1f c\xc3\xa9"},
                                                   "a\\x1b[2J\\x09b\\x7f\\x1f c\xc3\xa9"},
                                           // U+009B, the one-character form of ESC [.
                                           Refused{"C1ControlShownAsHex",
                                                   {"a\xc2\x9b"
                                                    "2J"},
                                                   "a\\xc2\\x9b2J"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace placings::testing
