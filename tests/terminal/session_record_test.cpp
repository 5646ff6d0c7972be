// Keys typed at the terminal and standard output elsewhere (`placings >
// class3.txt`, `placings | tee log`): the normal screen at the terminal, the
// record of the whole session on standard output, and the terminal's output
// processing left on for whoever else writes to it.
#include <gtest/gtest.h>
#include <termios.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "program/dialogue_texts.h"
#include "support/file_bytes.h"
#include "support/program_run.h"
#include "terminal/pty_terminal.h"

namespace placings::testing {
namespace {

using Output = PtyTerminal::Options::Output;

const std::vector<std::string> classWithTwoAnswers =
    concat(classOf4, {"B", "A", "D", "C", "O", "A", "A", "C", "D", "N"});

std::string keysOf(char enter) {
  std::string keys;
  for (const std::string& entry : classWithTwoAnswers) keys += entry + enter;
  return keys;
}

std::string temporaryPath() {
  std::string path = ::testing::TempDir() + "session_record_XXXXXX";
  const int fd = mkstemp(path.data());
  if (fd >= 0) close(fd);
  return path;
}

TEST(SessionRecord, OutputToAFileDrawsTheScreenAtTheTerminalAndRecordsTheWholeSession) {
  const std::string path = temporaryPath();
  PtyTerminal terminal({PLACINGS_BINARY}, {.output = Output::file, .outputPath = path});
  ASSERT_TRUE(terminal.waitForText(countPrompt)) << terminal.screenText();
  EXPECT_EQ(terminal.rowText(7).substr(0, authorsCredit.size()), authorsCredit);
  terminal.type(keysOf('\r'));
  const auto status = terminal.waitExit();
  EXPECT_TRUE(exitedWith(status, 0)) << describeStatus(status);
  EXPECT_EQ(terminal.screenText(), screenText({farewell}));
  EXPECT_EQ(terminal.cursorRow(), 2);
  EXPECT_EQ(terminal.cursorColumn(), 1);
  EXPECT_TRUE(sameModes(terminal.modes(), terminal.modesBefore()));

  // The record is the transcript the same keys give with no terminal at all:
  // every screen, every score.
  const PipedRun piped = runPiped({PLACINGS_BINARY}, keysOf('\n'));
  ASSERT_TRUE(exitedWith(piped.status, 0)) << describeStatus(piped.status);
  const std::string record = readFile(path);
  EXPECT_EQ(record, piped.output);
  EXPECT_NE(record.find(resultRows(" 46 ", " 92 ")[0]), std::string::npos) << record;
  std::remove(path.c_str());
}

TEST(SessionRecord, LinesAnotherProgramWritesToTheTerminalDoNotStaircase) {
  // As `placings | tee log >/dev/tty` would: the transcript on a pipe, and
  // another program writing lines to the terminal the screen is drawn on.
  PtyTerminal terminal({PLACINGS_BINARY}, {.rows = 30, .output = Output::pipe});
  ASSERT_TRUE(terminal.waitForText(countPrompt));
  const termios running = terminal.modes();
  EXPECT_EQ(running.c_oflag & (OPOST | ONLCR), OPOST | ONLCR) << describeModes(running);
  EXPECT_EQ(running.c_lflag & (ECHO | ICANON), 0u) << "the keys are read in raw mode";

  terminal.writeFromAnotherProgram("\x1b[27;1Hone\ntwo\n");
  ASSERT_TRUE(terminal.waitUntil([&] { return terminal.rowText(28).substr(0, 4) == "two "; }))
      << terminal.screenText();
  EXPECT_EQ(terminal.cursorColumn(), 1);

  terminal.type("\x1c");
  const auto status = terminal.waitExit();
  EXPECT_TRUE(exitedWith(status, 0)) << describeStatus(status);
  EXPECT_TRUE(sameModes(terminal.modes(), terminal.modesBefore()));
  EXPECT_NE(terminal.outputText().find(countPrompt), std::string::npos) << terminal.outputText();
}

}  // namespace
}  // namespace placings::testing
