// Every way the real program ends, with its exit status and what it says on
// standard error: at a pseudo-terminal (the modes as before, the shell's
// prompt on a fresh line) and with no terminal at all, with standard input
// and output closed, full, or read by nobody.
#include <gtest/gtest.h>
#include <signal.h>

#include <functional>
#include <string>
#include <vector>

#include "program/dialogue_texts.h"
#include "terminal/pty_terminal.h"

namespace placings::testing {
namespace {

using Output = PtyTerminal::Options::Output;

const std::string inputEnded = "placings: the input ended before the class was finished\n";
const std::string diskFull = "placings: cannot write the transcript: No space left on device\n";
const std::string outputClosed = "placings: cannot write the transcript: Bad file descriptor\n";

std::string keysOf(const std::vector<std::string>& entries, char enter) {
  std::string keys;
  for (const std::string& entry : entries) keys += entry + enter;
  return keys;
}

struct TerminalEnd {
  const char* name;
  PtyTerminal::Options options;
  std::function<void(PtyTerminal&)> act;
  int exitStatus;   // when it ends by itself
  int deathSignal;  // when it dies of a signal
  std::string errors;
};

void PrintTo(const TerminalEnd& end, std::ostream* out) { *out << end.name; }

PtyTerminal::Options withStderrApart(PtyTerminal::Options options) {
  options.separateStderr = true;
  return options;
}

class TerminalEnds : public ::testing::TestWithParam<TerminalEnd> {};

TEST_P(TerminalEnds, GiveTheirStatusAndHandTheTerminalBack) {
  const TerminalEnd& way = GetParam();
  PtyTerminal terminal({PLACINGS_BINARY}, withStderrApart(way.options));
  ASSERT_TRUE(terminal.waitForText(countPrompt)) << terminal.screenText();
  way.act(terminal);
  const auto status = terminal.waitExit();
  EXPECT_TRUE(endedAs(status, way.exitStatus, way.deathSignal)) << describeStatus(status);
  EXPECT_EQ(terminal.stderrText(), way.errors);
  EXPECT_TRUE(sameModes(terminal.modes(), terminal.modesBefore()))
      << "before: " << describeModes(terminal.modesBefore())
      << "\nafter:  " << describeModes(terminal.modes());
  EXPECT_TRUE(terminal.cursorVisible());
  // The shell's prompt starts on a fresh line.
  EXPECT_EQ(terminal.cursorColumn(), 1) << terminal.screenText();
  EXPECT_EQ(terminal.rowText(terminal.cursorRow()), std::string(terminal.columns(), ' '))
      << terminal.screenText();
}

void typeAClass(PtyTerminal& terminal) {
  terminal.type(keysOf(concat(classOf4, {"A", "B", "C", "D", "N"}), '\r'));
}

// The count taken: its screen leaves, and the transcript is written.
void typeTheCount(PtyTerminal& terminal) { terminal.type("4\r"); }

void send(PtyTerminal& terminal, int signalNumber) { terminal.sendSignal(signalNumber); }

INSTANTIATE_TEST_SUITE_P(
    Ways, TerminalEnds,
    ::testing::Values(
        TerminalEnd{"Farewell", {}, typeAClass, 0, 0, ""},
        TerminalEnd{"CtrlBackslash",
                    {},
                    [](PtyTerminal& t) {
                      t.type("4");
                      ASSERT_TRUE(t.waitForText(countPrompt + " 4"));
                      t.type("\x1c");
                    },
                    0,
                    0,
                    ""},
        TerminalEnd{"Sigterm", {}, [](PtyTerminal& t) { send(t, SIGTERM); }, 0, SIGTERM, ""},
        TerminalEnd{"Sighup", {}, [](PtyTerminal& t) { send(t, SIGHUP); }, 0, SIGHUP, ""},
        TerminalEnd{"Sigint", {}, [](PtyTerminal& t) { send(t, SIGINT); }, 0, SIGINT, ""},
        // The screen at the terminal, the transcript where it cannot go.
        TerminalEnd{"TranscriptToAFullDevice", {.output = Output::devFull}, typeTheCount, 1, 0, diskFull},
        TerminalEnd{"StandardOutputClosed", {.output = Output::closed}, typeTheCount, 1, 0, outputClosed},
        TerminalEnd{"TranscriptReaderGone",
                    {.output = Output::pipe},
                    [](PtyTerminal& t) {
                      t.closeOutput();
                      typeTheCount(t);
                    },
                    0,
                    SIGPIPE,
                    ""},
        // The screen on standard output, and no key can come.
        TerminalEnd{"StandardInputClosed", {.stdinClosed = true}, [](PtyTerminal&) {}, 1, 0, inputEnded}),
    [](const auto& info) { return std::string(info.param.name); });

struct PipedEnd {
  const char* name;
  std::string input;
  PipedOptions options;
  int exitStatus;
  int deathSignal;
  std::string errors;
};

void PrintTo(const PipedEnd& end, std::ostream* out) { *out << end.name; }

class PipedEnds : public ::testing::TestWithParam<PipedEnd> {};

TEST_P(PipedEnds, GiveTheirStatus) {
  const PipedEnd& way = GetParam();
  const PipedRun run = runPiped({PLACINGS_BINARY}, way.input, way.options);
  EXPECT_TRUE(endedAs(run.status, way.exitStatus, way.deathSignal)) << describeStatus(run.status);
  EXPECT_EQ(run.errors, way.errors);
  // Where there is a transcript, it holds the screens up to the end.
  if (way.options.output == PipedOptions::Output::pipe) {
    EXPECT_NE(run.output.find(countPrompt), std::string::npos) << run.output;
  }
}

using PipedOutput = PipedOptions::Output;
const std::string wholeClass = keysOf(concat(classOf4, {"A", "B", "C", "D", "N"}), '\n');

INSTANTIATE_TEST_SUITE_P(
    Ways, PipedEnds,
    ::testing::Values(
        PipedEnd{"InputEndedBeforeTheFarewell", "4\n50\n", {}, 1, 0, inputEnded},
        PipedEnd{"StandardInputClosed", "", {.stdinClosed = true}, 1, 0, inputEnded},
        PipedEnd{"BothClosed", "", {.stdinClosed = true, .output = PipedOutput::closed}, 1, 0, outputClosed},
        PipedEnd{"TranscriptToAFullDevice", wholeClass, {.output = PipedOutput::devFull}, 1, 0, diskFull},
        PipedEnd{"TranscriptReaderGone", wholeClass, {.output = PipedOutput::readerGone}, 0, SIGPIPE, ""},
        PipedEnd{"TranscriptReaderGoneWithSigpipeIgnored",
                 wholeClass,
                 {.output = PipedOutput::readerGone, .ignoreSigpipe = true},
                 1,
                 0,
                 "placings: cannot write the transcript: Broken pipe\n"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace placings::testing
