// The emulated screen equals the console's after printing, scrolling,
// clearing and resizing; typing costs one byte; a terminal too small, or one
// whose TERM cannot move the cursor, is refused before anything is drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "program/dialogue_texts.h"
#include "terminal/probe_model.h"
#include "terminal/pty_terminal.h"

namespace placings::testing {
namespace {

// The whole dialogue is sent in one burst, so the answers wait in the terminal's input until the
// program reads them. The run must then end by itself with status 0 and leave the terminal modes
// as they were before.
TEST(TerminalScreen, ProgramLeavesItsFarewellOnTheScreen) {
  PtyTerminal terminal({PLACINGS_BINARY});
  // Once the first prompt shows the terminal is in raw mode: a whole class
  // with one answer can be typed in one go.
  ASSERT_TRUE(terminal.waitForText(countPrompt));
  std::string keys;
  // Each answer needs its own carriage return, which stands for Enter; without it two answers
  // would run together into one entry.
  for (const std::string& entry : concat(classOf4, {"A", "B", "C", "D", "N"})) keys += entry + '\r';
  terminal.type(keys);
  const auto status = terminal.waitExit();
  ASSERT_TRUE(exitedWith(status, 0)) << describeStatus(status);
  // The comparison covers the whole screen, not just the first row: after the farewell come 25
  // line ends, so any leftover of the dialogue on a lower row fails the test.
  EXPECT_EQ(terminal.screenText(), farewell + "\n" + std::string(24, '\n'));
  EXPECT_EQ(terminal.cursorRow(), 2);
  EXPECT_EQ(terminal.cursorColumn(), 1);
  EXPECT_TRUE(terminal.cursorVisible());
  EXPECT_FALSE(terminal.alternateScreenUsed());
  EXPECT_TRUE(sameModes(terminal.modes(), terminal.modesBefore()));
}

// The model runs the same script as the program, so a wrong credit line common to both would still
// match. The two rows are therefore checked against literal text as well.
TEST(TerminalScreen, StartScreenShowsTheCredits) {
  const std::vector<std::string> script{"start", "entries:Nom"};
  PtyTerminal terminal(probeCommand(script));
  EXPECT_TRUE(showsModel(terminal, *modelRun(script, {})));
  // A row's text is padded with blanks to the terminal's width, so it is cut to the literal's
  // length before comparing.
  EXPECT_EQ(terminal.rowText(7).substr(0, 52), "          PREPARE PAR PALUSKET AGR. ET DOVRANIK DTA.");
  EXPECT_EQ(terminal.rowText(8).substr(0, 20), "          KESTRAVIN.");
}

// Thirty lines already overfill the screen, so the prompt starts near the bottom and further
// entries have to scroll. Comparing after each entry names the first one that goes wrong.
TEST(TerminalScreen, ScrollingKeepsTheScreenEqualToTheModel) {
  const std::vector<std::string> script{"clear", "lines:30", "entries:Nom"};
  PtyTerminal terminal(probeCommand(script));
  ASSERT_TRUE(showsModel(terminal, *modelRun(script, {})));

  // The model starts afresh at each comparison and needs every key since the beginning, while the
  // terminal is sent only the new line.
  std::string keys;
  for (int entry = 1; entry <= 15; ++entry) {
    const std::string line = "entry " + std::to_string(entry) + "\r";
    terminal.type(line);
    keys += line;
    ASSERT_TRUE(showsModel(terminal, *modelRun(script, typed(keys)))) << "after entry " << entry;
  }
}

// The second clear lies behind the prompt A, so it runs only once that entry is answered, on a
// screen that already holds text.
TEST(TerminalScreen, ClearingKeepsTheScreenEqualToTheModel) {
  const std::vector<std::string> script{"clear", "lines:10", "entry:A", "clear", "text:after clear",
                                        "line",  "entries:B"};
  PtyTerminal terminal(probeCommand(script));
  ASSERT_TRUE(showsModel(terminal, *modelRun(script, {})));
  terminal.type("q\r");
  EXPECT_TRUE(showsModel(terminal, *modelRun(script, typed("q\r"))));
  // Row 1 shows that the clear also brought the printing position back to the top.
  EXPECT_EQ(terminal.rowText(1).substr(0, 11), "after clear");
}

TEST(TerminalScreen, ResizingRedrawsTheScreen) {
  const std::vector<std::string> script{"clear", "lines:30", "entries:Nom"};
  PtyTerminal terminal(probeCommand(script));
  ASSERT_TRUE(showsModel(terminal, *modelRun(script, {})));

  // The emulator loses its content, as some terminals do on resizing: only
  // a redraw brings the screen back.
  terminal.wipeEmulatedScreen();
  // The wipe has to come before the resize: done afterwards, it could erase the redraw that the
  // test waits for.
  terminal.resize(30, 100);
  ASSERT_TRUE(showsModel(terminal, *modelRun(script, {})));
  // Rows and columns past the console's stay untouched while it scrolls.
  terminal.type("wide\r");
  terminal.type("again\r");
  ASSERT_TRUE(showsModel(terminal, *modelRun(script, typed("wide\ragain\r"))));

  // No key is typed between this wipe and the next comparison, so the unchanged key list must
  // match through the redraw alone.
  terminal.wipeEmulatedScreen();
  terminal.resize(24, 60);
  ASSERT_TRUE(showsModel(terminal, *modelRun(script, typed("wide\ragain\r"))));
  terminal.type("narrow\r");
  ASSERT_TRUE(showsModel(terminal, *modelRun(script, typed("wide\ragain\rnarrow\r"))));

  terminal.wipeEmulatedScreen();
  terminal.resize(25, 80);
  // The model is given no width at any of the sizes, so what was typed while the terminal was
  // narrow must be complete again at 80 columns.
  EXPECT_TRUE(showsModel(terminal, *modelRun(script, typed("wide\ragain\rnarrow\r"))));
}

// Both texts overrun a row of 40: the printed one has 45 characters, and the 43 typed ones follow
// a prompt of 5, which makes 48. No Enter is typed, so the entry is compared while still open.
TEST(TerminalScreen, FortyColumnTerminalGivesAFortyColumnConsole) {
  const std::vector<std::string> script{"clear", "text:" + std::string(45, 'w'), "line", "entries:Nom"};
  const std::string keys = "0123456789012345678901234567890123456789xyz";
  PtyTerminal terminal(probeCommand(script), {.rows = 24, .columns = 40});
  // The width passed to the model must equal the terminal's columns, or the two would break their
  // rows at different places.
  ASSERT_TRUE(showsModel(terminal, *modelRun(script, {}, 40)));
  terminal.type(keys);
  EXPECT_TRUE(showsModel(terminal, *modelRun(script, typed(keys), 40)));
}

TEST(TerminalScreen, TheFreshLineForTheShellBelowTheLastRowScrollsTheTerminal) {
  // The prompt on row 24 of a terminal of 24 rows: the shell's line is the
  // terminal's next one, brought up by a scroll.
  const std::vector<std::string> script{"clear", "lines:30", "entries:Nom"};
  PtyTerminal terminal(probeCommand(script), {.rows = 24});
  ASSERT_TRUE(showsModel(terminal, *modelRun(script, {})));
  terminal.type("ab");
  ASSERT_TRUE(terminal.waitForText("Nom? ab"));
  terminal.type("\x1c");
  const auto status = terminal.waitExit();
  ASSERT_TRUE(exitedWith(status, 0)) << describeStatus(status);
  EXPECT_EQ(terminal.rowText(23).substr(0, 8), "Nom? ab ");
  EXPECT_EQ(terminal.rowText(22).substr(0, 8), "line 30 ");
  EXPECT_EQ(terminal.cursorRow(), 24);
  EXPECT_EQ(terminal.cursorColumn(), 1);
  EXPECT_EQ(terminal.rowText(24), std::string(80, ' '));
}

TEST(TerminalScreen, OneTypedCharacterCostsOneByte) {
  const std::vector<std::string> script{"clear", "lines:3", "entries:Nom"};
  PtyTerminal terminal(probeCommand(script));
  ASSERT_TRUE(showsModel(terminal, *modelRun(script, {})));
  // The count starts only after the first screen is complete, so drawing it is not charged to the
  // keys.
  const std::size_t before = terminal.bytesReceived();

  // The character of key k is read only once every byte sent for the keys
  // before it has been: k bytes in all means one byte for each of them.
  const std::string keys = "placings";
  for (std::size_t k = 1; k <= keys.size(); ++k) {
    terminal.type(keys.substr(k - 1, 1));
    const std::string line = "Nom? " + keys.substr(0, k);
    ASSERT_TRUE(terminal.waitUntil([&] { return terminal.rowText(4).substr(0, line.size()) == line; }));
    // For k = 3 the row reads "Nom? pla" and exactly 3 bytes may have come; a cursor movement or a
    // redraw of the row would add more.
    EXPECT_EQ(terminal.bytesReceived() - before, k) << "after key " << k;
  }
  // Columns count from 1: the prompt fills columns 1 to 5, the first character goes to 6, and
  // after 8 characters the cursor stands at 14.
  EXPECT_EQ(terminal.cursorColumn(), static_cast<int>(6 + keys.size()));
}

TEST(TerminalScreen, BeepRingsTheBell) {
  const std::vector<std::string> script{"clear", "beep", "beep", "entries:Nom"};
  PtyTerminal terminal(probeCommand(script));
  ASSERT_TRUE(showsModel(terminal, *modelRun(script, {})));
  // Bells leave no mark on the screen, so they are counted separately, with a wait in case they
  // have not been read yet.
  EXPECT_TRUE(terminal.waitUntil([&] { return terminal.bellCount() == 2; })) << terminal.bellCount();
}

// The name becomes part of the test's name, so it must be unique and made of letters and digits.
// Rows come before columns in the initialisers, the reverse of the printed form: {20, 30} prints
// as 30x20.
struct SmallTerminal {
  const char* name;
  int rows;
  int columns;
};

void PrintTo(const SmallTerminal& size, std::ostream* out) { *out << size.columns << "x" << size.rows; }

class TooSmallTerminal : public ::testing::TestWithParam<SmallTerminal> {};

TEST_P(TooSmallTerminal, IsRefusedBeforeAnythingIsDrawn) {
  const SmallTerminal size = GetParam();
  PtyTerminal terminal({PLACINGS_BINARY},
                       {.rows = size.rows, .columns = size.columns, .separateStderr = true});
  const auto status = terminal.waitExit();
  EXPECT_TRUE(exitedWith(status, 1)) << describeStatus(status);
  // Standard error is kept apart from the terminal, so this count covers only what was drawn, and
  // the message cannot hide in it.
  EXPECT_EQ(terminal.bytesReceived(), 0u);
  const std::string& message = terminal.stderrText();
  EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << message;
  EXPECT_NE(message.find("at least 40 columns by 24 rows"), std::string::npos) << message;
  const std::string found =
      std::to_string(size.columns) + " columns by " + std::to_string(size.rows) + " rows";
  EXPECT_NE(message.find(found), std::string::npos) << message;
  EXPECT_TRUE(sameModes(terminal.modes(), terminal.modesBefore()));
}

// The last two sizes miss the minimum in one dimension by one, so each limit is tested alone; the
// first misses both.
INSTANTIATE_TEST_SUITE_P(Sizes, TooSmallTerminal,
                         ::testing::Values(SmallTerminal{"ThirtyByTwenty", 20, 30},
                                           SmallTerminal{"OneColumnShort", 24, 39},
                                           SmallTerminal{"OneRowShort", 23, 40}),
                         [](const auto& info) { return std::string(info.param.name); });

struct UnusableTerm {
  const char* name;
  // No value means that TERM is absent from the environment, which is reported differently from a
  // TERM set to an empty string.
  std::optional<std::string> term;
  // Only the middle of the message, between the program's name and the advice that the test adds
  // itself.
  std::string message;
  bool outputToAFile = false;  // the screen is drawn at the terminal all the same
};

void PrintTo(const UnusableTerm& term, std::ostream* out) { *out << term.name; }

class TerminalThatCannotMoveItsCursor : public ::testing::TestWithParam<UnusableTerm> {};

TEST_P(TerminalThatCannotMoveItsCursor, IsRefusedBeforeAnythingIsDrawn) {
  const UnusableTerm& term = GetParam();
  PtyTerminal::Options options{.separateStderr = true, .term = term.term};
  if (term.outputToAFile) {
    options.output = PtyTerminal::Options::Output::file;
    options.outputPath = "/dev/null";
  }
  PtyTerminal terminal({PLACINGS_BINARY}, options);
  const auto status = terminal.waitExit();
  EXPECT_TRUE(exitedWith(status, 1)) << describeStatus(status);
  // Equality, not a search: standard error must hold this one line and nothing else.
  EXPECT_EQ(terminal.stderrText(), "placings: " + term.message +
                                       ": it needs a terminal that can move its cursor, e.g. TERM=xterm\n");
  EXPECT_EQ(terminal.bytesReceived(), 0u);
  EXPECT_TRUE(sameModes(terminal.modes(), terminal.modesBefore()));
}

// The two dumb cases differ only in where standard output goes, and the same message is expected
// from both.
INSTANTIATE_TEST_SUITE_P(Terms, TerminalThatCannotMoveItsCursor,
                         ::testing::Values(UnusableTerm{"Unset", std::nullopt, "TERM is not set"},
                                           UnusableTerm{"Empty", "", "TERM is empty"},
                                           UnusableTerm{"Dumb", "dumb", "TERM=dumb cannot show the screen"},
                                           UnusableTerm{"DumbWithTheRecordToAFile", "dumb",
                                                        "TERM=dumb cannot show the screen", true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace placings::testing
