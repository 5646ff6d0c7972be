// With no terminal at either end: keys read from standard input, a plain
// transcript on standard output, and the end of input ending the program.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "program/dialogue_texts.h"
#include "terminal/probe_model.h"
#include "terminal/pty_terminal.h"

namespace placings::testing {
namespace {

void expectPlainText(const std::string& transcript) {
  EXPECT_EQ(transcript.find('\x1b'), std::string::npos) << "an escape byte";
  EXPECT_EQ(transcript.find('\a'), std::string::npos) << "a bell";
}

// The rows of one screen as the transcript gives them, and the form feed that
// a clearing writes after them.
std::string page(const std::vector<std::string>& rows) {
  std::string text;
  for (const std::string& row : rows) text += row + '\n';
  return text + "\f\n";
}

// The screens of a class of 4 item by item: counter line and prompt.
std::string itemPages(const std::string& prompt, const std::vector<std::string>& entries) {
  std::string text;
  for (std::size_t k = 0; k < entries.size(); ++k) {
    text += page({" " + std::to_string(k + 1) + " / 4", typed(prompt, entries[k])});
  }
  return text;
}

std::string linesOf(const std::vector<std::string>& entries) {
  std::string keys;
  for (const std::string& entry : entries) keys += entry + '\n';
  return keys;
}

TEST(Piped, ProgramWritesItsScreensAsATranscript) {
  // A refused scale (its beep is silent here), then two answers and the farewell.
  const PipedRun run =
      runPiped({PLACINGS_BINARY}, linesOf({"4", "5O", "50", "3", "2", "1", "O", "A", "B", "C", "D",
                                           "B", "A",  "D",  "C", "O", "A", "A", "C", "D", "N"}));
  EXPECT_TRUE(exitedWith(run.status, 0)) << describeStatus(run.status);
  EXPECT_EQ(run.output, page(concat(startUpRows(), {countExplanation, "", "", typed(countPrompt, "4")})) +
                            page({typed(scalePrompt, "5O")}) + page({typed(scalePrompt, "50")}) +
                            itemPages(coefficientPrompt, {"3", "2", "1"}) +
                            page({minimumLine(" 30 "), "", "", typed(minimumPrompt, "O")}) +
                            itemPages(officialPrompt, {"A", "B", "C", "D"}) +
                            itemPages(answerPrompt, {"B", "A", "D", "C"}) +
                            page(concat(resultRows(" 46 ", " 92 "), {typed(morePrompt, "O")})) +
                            itemPages(answerPrompt, {"A", "A", "C", "D"}) +
                            page(concat(resultRows(" 45 ", " 90 "), {typed(morePrompt, "N")})) + farewell +
                            "\n");
  expectPlainText(run.output);
  EXPECT_EQ(run.errors, "");
}

TEST(Piped, EndOfInputInTheMiddleOfAClassEndsTheProgram) {
  // The last entry has no Enter: the input ends there, and so does the program.
  const PipedRun run = runPiped({PLACINGS_BINARY}, "4\n50\n3\n2");
  EXPECT_TRUE(exitedWith(run.status, 1)) << describeStatus(run.status);
  EXPECT_EQ(run.output, page(concat(startUpRows(), {countExplanation, "", "", typed(countPrompt, "4")})) +
                            page({typed(scalePrompt, "50")}) +
                            page({" 1 / 4", typed(coefficientPrompt, "3")}) + " 2 / 4\n" +
                            typed(coefficientPrompt, "2") + "\n");
  expectPlainText(run.output);
  EXPECT_EQ(run.errors, "placings: the input ended before the class was finished\n");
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
