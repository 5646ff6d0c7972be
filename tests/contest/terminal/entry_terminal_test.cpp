// placings-contest enter and reconcile as the binary runs them: at a
// pseudo-terminal read back through libvterm, and with the keys from a
// pipe. The terminal is handed back and the station files are whole however
// a session ends, SIGKILL included.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>

#include <random>

#include "contest_builder.h"
#include "entry_folder.h"
#include "terminal/pty_terminal.h"

namespace placings::contest {
namespace {

using placings::testing::PtyTerminal;
using ::testing::HasSubstr;

// The build gives the path of the program through this macro.
constexpr const char* program = CONTEST_PROGRAM;
// The byte that a terminal sends for Ctrl+\.
constexpr std::string_view ctrlBackslash = "\x1c";
// A station's card file before any card: the header alone. Expected contents are written as this
// header and the rows after it.
const std::string emptyCards = "contestant,class,answer\n";

// Meant for after the program has ended: the terminal modes must equal those from before it
// started, whichever way the session came to its end.
void expectTerminalHandedBack(const PtyTerminal& terminal) {
  EXPECT_TRUE(placings::testing::sameModes(terminal.modes(), terminal.modesBefore()))
      << "before: " << placings::testing::describeModes(terminal.modesBefore())
      << "\nafter:  " << placings::testing::describeModes(terminal.modes());
  EXPECT_TRUE(terminal.cursorVisible());
  EXPECT_FALSE(terminal.alternateScreenUsed());
}

// Types a line once the prompt is on the screen.
void answer(PtyTerminal& terminal, std::string_view prompt, std::string_view line) {
  // Typing waits for the prompt, so a line cannot reach an earlier question. A failed ASSERT
  // leaves only this function, without typing, and the caller goes on unless it checks.
  ASSERT_TRUE(terminal.waitForText(prompt)) << "no prompt '" << prompt << "':\n" << terminal.screenText();
  // The Enter key sends a carriage return at a terminal, not a newline. An empty line is therefore
  // Enter alone.
  terminal.type(std::string(line) + "\r");
}

// Class 1 chosen and 101's card, ABCD, typed and stored.
void typeTheFirstCard(PtyTerminal& terminal) {
  answer(terminal, "Class (Enter alone", "1");
  answer(terminal, "Contestant number", "101");
  answer(terminal, "Answer of 101", "ABCD");
  // Callers compare the file later, so they need the card accepted before they go on to end the
  // session.
  ASSERT_TRUE(terminal.waitForText("ABCD stored."));
}

TEST(EntryAtTerminal, AWholeSessionShowsEachStepAndKeepsTheCardsTyped) {
  EntryFolder folder;
  // Station B has its card of 102 before the session starts, so that station A can later disagree
  // with it.
  folder.write("cards-B.csv", "contestant,class,answer\n102,1,BACD\n");
  PtyTerminal terminal({program, "enter", folder.path(), "--station", "A"});
  ASSERT_TRUE(terminal.waitForText("Station A: cards - Fair"));
  answer(terminal, "Class (Enter alone ends the session)?", "1");
  ASSERT_TRUE(terminal.waitForText("Class 1 Steers: 0 of 3 cards at station A"));
  answer(terminal, "Contestant number", "101");
  // A name outside ASCII takes one cell a character: the next column stays.
  ASSERT_TRUE(terminal.waitForText("Answer of 101 ?milie Durand?"));
  // \x7f is the Backspace key and takes back the X, which leaves ABDC. The literal is split
  // because D and C are hex digits and would otherwise become part of the escape.
  terminal.type(
      "ABX\x7f"
      "DC\r");  // an edit: ABDC
  ASSERT_TRUE(terminal.waitForText("101 ?milie Durand: ABDC stored."));
  EXPECT_THAT(terminal.screenText(), HasSubstr("   101 ?milie Durand          ABDC                  45"));
  // Read while the session still runs: a card is in the file as soon as it is reported as stored,
  // not only at the end.
  EXPECT_EQ(folder.read("cards-A.csv"), emptyCards + "101,1,ABDC\n");

  answer(terminal, "Contestant number", "104");
  ASSERT_TRUE(terminal.waitForText("unknown contestant 104"));
  // The bell count runs over the whole session, so the three refusals here expect 1, 2 and 3. It
  // is waited for, since the bell need not arrive together with the text.
  EXPECT_TRUE(terminal.waitUntil([&] { return terminal.bellCount() == 1; }));
  answer(terminal, "Contestant number", "102");
  // ABCC has the right length but holds C twice and no D.
  answer(terminal, "Answer of 102 Bob?", "ABCC");
  ASSERT_TRUE(terminal.waitForText("the card 'ABCC' is not an arrangement of ABCD"));
  EXPECT_TRUE(terminal.waitUntil([&] { return terminal.bellCount() == 2; }));
  // No class or number is typed again: after a refused answer the session still waits for the
  // answer of 102.
  terminal.type("ABDC\r");
  ASSERT_TRUE(terminal.waitForText("Station B has BACD; typed here: ABDC."));
  EXPECT_TRUE(terminal.waitUntil([&] { return terminal.bellCount() == 3; }));
  // The paper card agrees with station B this time, so BACD is stored here and the conflict is
  // settled.
  answer(terminal, "again from the paper card?", "BACD");
  ASSERT_TRUE(terminal.waitForText("confirmed by B"));

  answer(terminal, "Contestant number", "101");
  ASSERT_TRUE(terminal.waitForText("already has ABDC at this station."));
  answer(terminal, "Replace it (y/n)?", "y");
  answer(terminal, "Answer of 101", "DCBA");
  ASSERT_TRUE(terminal.waitForText("101 ?milie Durand: DCBA stored."));
  // Enter alone goes back one step: from the number to the class, and from the class out of the
  // session.
  answer(terminal, "Contestant number", "");
  answer(terminal, "Class (Enter alone ends the session)?", "");
  const auto status = terminal.waitExit();
  EXPECT_TRUE(placings::testing::exitedWith(status, 0)) << placings::testing::describeStatus(status);
  expectTerminalHandedBack(terminal);
  // The replaced card keeps its place as the first row, and ABDC is gone from the file: there is
  // one row for a contestant in a class.
  EXPECT_EQ(folder.read("cards-A.csv"), emptyCards + "101,1,DCBA\n102,1,BACD\n");
  // The log keeps what the card file no longer shows, the old answer followed by the new one. The
  // text starts at a comma, so what stands before it in the row is not compared.
  EXPECT_THAT(folder.read("entry-log.csv"), HasSubstr(",A,cards-A.csv,101,1,ABDC,DCBA,enter\n"));
  EXPECT_EQ(folder.check(), 0) << folder.checkOutput;
}

// Ctrl+\ at each prompt of a card: the session ends at once, status 0, the
// terminal handed back and the cards accepted before it in the file.
struct BreakPoint {
  const char* name;
  // The lines typed after the first card to reach the prompt; none when the session is already
  // there.
  std::vector<std::pair<const char*, const char*>> before;  // prompt, line
  const char* prompt;
};

class EntryBreak : public ::testing::TestWithParam<BreakPoint> {};

TEST_P(EntryBreak, EndsAtOnceWithTheFileWholeAndTheTerminalHandedBack) {
  EntryFolder folder;
  folder.write("cards-B.csv", "contestant,class,answer\n102,1,BACD\n");
  PtyTerminal terminal({program, "enter", folder.path(), "--station", "A"});
  // An ASSERT that fails inside the helper returns only from the helper; this macro ends the test
  // as well.
  ASSERT_NO_FATAL_FAILURE(typeTheFirstCard(terminal));
  for (const auto& [prompt, line] : GetParam().before) answer(terminal, prompt, line);
  ASSERT_TRUE(terminal.waitForText(GetParam().prompt)) << terminal.screenText();
  // A half-typed line, which must leave no trace in the file.
  terminal.type("AB");
  terminal.type(ctrlBackslash);
  const auto status = terminal.waitExit();
  EXPECT_TRUE(placings::testing::exitedWith(status, 0)) << placings::testing::describeStatus(status);
  expectTerminalHandedBack(terminal);
  EXPECT_EQ(folder.read("cards-A.csv"), emptyCards + "101,1,ABCD\n");
}

// Two cases rest on cards that exist already: Replace on the 101 of the first card, and
// AgainFromThePaperCard on station B, whose BACD differs from the ABCD typed for 102. 103 has no
// card at either station, so its answer is simply asked for.
INSTANTIATE_TEST_SUITE_P(
    Prompts, EntryBreak,
    ::testing::Values(BreakPoint{"Class", {{"Contestant number", ""}}, "Class (Enter alone"},
                      BreakPoint{"Number", {}, "Contestant number"},
                      BreakPoint{"Answer", {{"Contestant number", "103"}}, "Answer of 103"},
                      BreakPoint{"Replace", {{"Contestant number", "101"}}, "Replace it (y/n)?"},
                      BreakPoint{"AgainFromThePaperCard",
                                 {{"Contestant number", "102"}, {"Answer of 102", "ABCD"}},
                                 "again from the paper card?"}),
    [](const ::testing::TestParamInfo<BreakPoint>& info) { return std::string(info.param.name); });

TEST(EntryAtTerminal, AnEndingSignalKeepsWhatWasAcceptedAndHandsTheTerminalBack) {
  EntryFolder folder;
  PtyTerminal terminal({program, "enter", folder.path(), "--station", "A"});
  ASSERT_NO_FATAL_FAILURE(typeTheFirstCard(terminal));
  answer(terminal, "Contestant number", "102");
  // The signal must find the session in the middle of a card, with 102 chosen and no answer given.
  ASSERT_TRUE(terminal.waitForText("Answer of 102"));
  terminal.sendSignal(SIGTERM);
  const auto status = terminal.waitExit();
  // The program must die of the signal itself and not exit with a status, so that whoever started
  // it can tell the two apart. The terminal has to be restored before that.
  EXPECT_TRUE(placings::testing::diedOf(status, SIGTERM)) << placings::testing::describeStatus(status);
  expectTerminalHandedBack(terminal);
  EXPECT_EQ(folder.read("cards-A.csv"), emptyCards + "101,1,ABCD\n");
}

TEST(EntryFromAPipe, TheStationFilesHoldTheEntriesTypedAndCheckReadsThem) {
  EntryFolder folder;
  // The keys in order: class 1 with the cards of 101 and 102, an empty line back to the class,
  // class Q with the card of 103, then two empty lines, one to leave the class and one to end the
  // session.
  const auto cards = placings::testing::runPiped({program, "enter", folder.path(), "--station", "A"},
                                                 "1\n101\nABDC\n102\nDCBA\n\nQ\n103\nabcab\n\n\n");
  EXPECT_TRUE(placings::testing::exitedWith(cards.status, 0)) << cards.errors;
  // The answer abcab is kept in the file as typed, while the record of the session below shows it
  // as ABCAB.
  EXPECT_EQ(folder.read("cards-A.csv"), emptyCards + "101,1,ABDC\n102,1,DCBA\n103,Q,abcab\n");
  // The plain record of the session, every card with its score.
  EXPECT_THAT(cards.output, HasSubstr("102 Bob: DCBA stored."));
  EXPECT_THAT(cards.output, HasSubstr("   103 Zo\xc3\xab                    ABCAB                 10"));
  // No escape byte at all: with a pipe the output must be plain text that can be kept or printed.
  EXPECT_EQ(cards.output.find('\x1b'), std::string::npos);

  // A decimal comma is taken at the prompt and a point is written to the file: 42,5 becomes 42.5.
  // The scores go to a file of their own beside the cards of the same station.
  const auto reasons = placings::testing::runPiped(
      {program, "enter", folder.path(), "--station", "A", "--reasons"}, "1\n101\n42,5\n102\n7,25\n\n\n");
  EXPECT_TRUE(placings::testing::exitedWith(reasons.status, 0)) << reasons.errors;
  EXPECT_EQ(folder.read("reasons-A.csv"), "contestant,class,score\n101,1,42.5\n102,1,7.25\n");
  EXPECT_EQ(folder.check(), 0) << folder.checkOutput;
}

TEST(EntryFromAPipe, KeysThatEndBeforeTheSessionDoKeepWhatWasAccepted) {
  EntryFolder folder;
  // The keys stop after the number 102, so the input ends where its answer is asked for. That is
  // an error, status 1, but the card of 101 stays in the file.
  const auto run =
      placings::testing::runPiped({program, "enter", folder.path(), "--station", "A"}, "1\n101\nABDC\n102\n");
  EXPECT_TRUE(placings::testing::exitedWith(run.status, 1));
  EXPECT_THAT(run.errors, HasSubstr("placings-contest: the input ended before the session was ended"));
  EXPECT_EQ(folder.read("cards-A.csv"), emptyCards + "101,1,ABDC\n");
}

TEST(EntryFromAPipe, ASecondSessionOnTheStationIsRefusedAndAStationNameChecked) {
  EntryFolder folder;
  PtyTerminal first({program, "enter", folder.path(), "--station", "A"});
  // The first session must be at its prompt before the second starts, or it would be open which of
  // them holds the station.
  ASSERT_TRUE(first.waitForText("Class (Enter alone"));
  const auto second = placings::testing::runPiped({program, "enter", folder.path(), "--station", "A"}, "\n");
  EXPECT_TRUE(placings::testing::exitedWith(second.status, 1));
  EXPECT_THAT(second.errors, HasSubstr("cards-A.csv is held by another session"));
  // The hold is on the station and not on the folder: station B can work while A is open.
  const auto other = placings::testing::runPiped({program, "enter", folder.path(), "--station", "B"}, "\n");
  EXPECT_TRUE(placings::testing::exitedWith(other.status, 0)) << other.errors;
  const auto badName = placings::testing::runPiped({program, "enter", folder.path(), "--station", "A/B"}, "");
  // A bad name is a fault of the command line, status 2, unlike the status 1 of a station that is
  // in use.
  EXPECT_TRUE(placings::testing::exitedWith(badName.status, 2));
  EXPECT_THAT(badName.errors, HasSubstr("the station name 'A/B' may hold only letters, digits, - and _"));
  first.type("\r");
  EXPECT_TRUE(placings::testing::exitedWith(first.waitExit(), 0));
}

// Killed outright at moments picked at random while cards are typed, a
// session leaves its file as it last saved it: the header, then whole rows
// of the cards typed, in order; the next session starts from it.
TEST(EntryAtTerminal, KilledAtRandomMomentsLeavesTheStationFileWhole) {
  EntryFolder folder;
  // A fixed seed, so each run starts from the same sequence of random numbers; where the kill then
  // lands still depends on timing.
  std::mt19937 random(20260516);
  std::string keys = "1\r";
  std::vector<std::string> rows;
  for (const char* number : {"101", "102", "103"}) {
    for (const char* answer : {"ABCD", "DCBA", "BADC"}) {
      keys += std::string(number) + "\r" + (rows.empty() || rows.back().starts_with(number) ? "y\r" : "") +
              answer + "\r";
      // Collects each row that the file may hold at some moment, three answers for each of three
      // contestants. A later answer replaces the earlier one, so the file has at most three of
      // them at a time.
      rows.push_back(std::string(number) + ",1," + answer);
    }
  }
  // A whole run first, for how much a session writes.
  std::size_t total = 0;
  {
    PtyTerminal terminal({program, "enter", folder.path(), "--station", "A"});
    ASSERT_TRUE(terminal.waitForText("Class (Enter alone"));
    // The two further Enters leave the class and end the session, which gives a normal exit to
    // wait for.
    terminal.type(keys + "\r\r");
    ASSERT_TRUE(placings::testing::exitedWith(terminal.waitExit(), 0));
    total = terminal.bytesReceived();
  }
  for (int round = 0; round < 8; ++round) {
    // Each round starts from an empty station file, so the rows found afterwards come from this
    // round alone.
    folder.write("cards-A.csv", emptyCards);
    PtyTerminal terminal({program, "enter", folder.path(), "--station", "A"});
    ASSERT_TRUE(terminal.waitForText("Class (Enter alone"));
    // The program has already written something by the time its prompt is seen, so the draw starts
    // there and goes up to the output of a whole run.
    const std::size_t killAfter =
        std::uniform_int_distribution<std::size_t>(terminal.bytesReceived(), total)(random);
    terminal.type(keys);
    // The result is not checked: these keys lack the closing Enters, so the output may stay short
    // of the count, and the kill comes either way.
    terminal.waitUntil([&] { return terminal.bytesReceived() >= killAfter; });
    // SIGKILL cannot be caught, so the program has no chance to finish a write or tidy up. The
    // next round opens the same station again, and a hold left behind would keep its prompt from
    // appearing.
    terminal.sendSignal(SIGKILL);
    // The file is read only once the process is gone and can no longer change it.
    terminal.waitExit();
    const std::vector<std::string> lines = linesOf(folder.read("cards-A.csv"));
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), "contestant,class,answer");
    // Starts after the header. A row cut short, such as 101,1,AB, is not among the rows typed and
    // fails here.
    for (std::size_t l = 1; l < lines.size(); ++l)
      EXPECT_THAT(rows, ::testing::Contains(lines[l]))
          << "round " << round << ": " << folder.read("cards-A.csv");
    EXPECT_EQ(folder.check(), 0) << folder.checkOutput;
  }
}

TEST(ReconcileFromAPipe, SettlesTheConflictsAndNamesTheStationsToKeep) {
  EntryFolder folder;
  folder.write("cards-A.csv", "contestant,class,answer\n101,1,ABDC\n");
  folder.write("cards-B.csv", "contestant,class,answer\n101,1,ABCD\n");
  // One conflict, so one answer: the paper card says ABDC, which agrees with station A, and
  // station B's ABCD is written over.
  const auto run = placings::testing::runPiped({program, "reconcile", folder.path()}, "ABDC\n");
  EXPECT_TRUE(placings::testing::exitedWith(run.status, 0)) << run.errors;
  EXPECT_THAT(run.output, HasSubstr("1 settled, 0 left as they were."));
  EXPECT_EQ(folder.read("cards-B.csv"), emptyCards + "101,1,ABDC\n");
  // The input is empty because nothing may be asked once the stations agree.
  const auto again = placings::testing::runPiped({program, "reconcile", folder.path()}, "");
  EXPECT_TRUE(placings::testing::exitedWith(again.status, 0));
  EXPECT_THAT(again.output, HasSubstr("Nothing to reconcile"));

  // A third station brings a new conflict, ABCD against the ABDC that A and B now share.
  folder.write("cards-C.csv", "contestant,class,answer\n101,1,ABCD\n");
  const auto three = placings::testing::runPiped({program, "reconcile", folder.path()}, "");
  EXPECT_TRUE(placings::testing::exitedWith(three.status, 2));
  EXPECT_THAT(three.errors, HasSubstr("the folder holds 3 stations' files: name the two to keep"));
  const auto kept =
      placings::testing::runPiped({program, "reconcile", folder.path(), "--stations", "A,B"}, "ABDC\n");
  EXPECT_TRUE(placings::testing::exitedWith(kept.status, 0)) << kept.errors;
  // The file of C is corrected too, although only A and B were named as the stations to keep.
  EXPECT_EQ(folder.read("cards-C.csv"), emptyCards + "101,1,ABDC\n");
  EXPECT_EQ(folder.check(), 0) << folder.checkOutput;
}

}  // namespace
}  // namespace placings::contest
