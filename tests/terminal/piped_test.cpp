// With no terminal at either end: keys read from standard input, a plain
// transcript on standard output, and the end of input ending the program.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "terminal/probe_model.h"
#include "terminal/pty_terminal.h"

namespace placings::testing {
namespace {

void expectPlainText(const std::string& transcript) {
  EXPECT_EQ(transcript.find('\x1b'), std::string::npos) << "an escape byte";
  EXPECT_EQ(transcript.find('\a'), std::string::npos) << "a bell";
}

TEST(Piped, ProgramWritesItsScreensAsATranscript) {
  const PipedRun run = runPiped({PLACINGS_BINARY}, "");
  EXPECT_TRUE(exitedWith(run.status, 0)) << describeStatus(run.status);
  // The start-up screen as the farewell clears it, a form feed, the final screen.
  EXPECT_EQ(run.output, std::string(6, '\n') +
                            "          PREPARE PAR PALUSKET AGR. ET DOVRANIK DTA.\n"
                            "          KESTRAVIN.\n"
                            "\f\n"
                            " MERCI A LA PROCHAINE\n");
  EXPECT_EQ(run.errors, "");
}

TEST(Piped, ScrolledAndClearedRowsGoToTheTranscriptInOrder) {
  const PipedRun run = runPiped(probeCommand({"clear", "lines:26", "beep", "clear", "text:x", "line"}), "");
  EXPECT_TRUE(exitedWith(run.status, 0)) << describeStatus(run.status);
  std::string expected;
  for (int line = 1; line <= 26; ++line) expected += "line " + std::to_string(line) + "\n";
  EXPECT_EQ(run.output, expected + "\f\nx\n");
  expectPlainText(run.output);
}

TEST(Piped, KeysComeFromInputAndItsEndEndsTheProgram) {
  // LF and CR LF end entries; ESC then a letter is Esc then that letter; the
  // last entry is cut short by the end of input.
  const PipedRun run = runPiped(probeCommand({"entries:Nom"}), "abc\nde\r\nf\x1bg\n\x7fh");
  EXPECT_TRUE(exitedWith(run.status, 0)) << describeStatus(run.status);
  EXPECT_EQ(run.output, "Nom? abc\n[abc]\nNom? de\n[de]\nNom? g\n[g]\nNom? h\n");
  expectPlainText(run.output);
}

TEST(Piped, CtrlBackslashInInputEndsTheProgram) {
  const PipedRun run = runPiped(probeCommand({"entries:Nom"}), "abc\n\x1cnot read\n");
  EXPECT_TRUE(exitedWith(run.status, 0)) << describeStatus(run.status);
  // Keys typed ahead of a Ctrl+Break are dropped, so how far "abc" got
  // depends on when the flow found the mark; nothing after it is ever read.
  EXPECT_THAT(run.output,
              ::testing::AnyOf("Nom?\n", "Nom? a\n", "Nom? ab\n", "Nom? abc\n", "Nom? abc\n[abc]\nNom?\n"));
}

}  // namespace
}  // namespace placings::testing
