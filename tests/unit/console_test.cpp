// The screen of the console: where printed items land, the line end and its
// scrolling, the byte that moves back, clearing, Ctrl+Break found while
// printing, and the fatal error report.
#include "console/console.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "program/program.h"
#include "support/fake_platform.h"
#include "support/screen_text.h"

namespace placings {
namespace {

using testing::sample;
using testing::screenWith;

// Drives a Console built on a fake platform and checks, after each printed item, where the cursor
// stands and what the fake display shows. The fixture opens and clears the console first, so a
// test that uses it starts at row 1, column 1 of a blank screen. Parameterised tests build their
// own fake and console instead and follow the same order: openConsole, then clearScreen where the
// screen matters, then printing. The later tests set the fake keyboard's break mark, or report a
// fatal error, and expect ProgramEnd to leave the printing call.
class ScreenOutput : public ::testing::Test {
 protected:
  explicit ScreenOutput(int width = maxScreenWidth) : fake(width), console(fake.platform()) {
    console.openConsole();
    console.clearScreen();
  }

  // Rows and columns count from 1, and after a row is filled the cursor already stands in column 1
  // of the next row, not past the end of the old one.
  void expectCursorAt(int row, int column) {
    EXPECT_EQ(console.cursorRow(), row);
    EXPECT_EQ(console.cursorColumn(), column);
  }

  // What the display shows is what the console holds, cell by cell.
  void expectDisplayMatchesConsole() {
    // Runs through row 25 as well, which line ends do not scroll. The ASSERT leaves only this
    // helper at the first differing cell; the calling test goes on.
    for (int row = 1; row <= screenRows; ++row) {
      for (int column = 1; column <= console.screenWidth(); ++column) {
        ASSERT_EQ(fake.display.cell(row, column), console.cell(row, column)) << row << "," << column;
      }
    }
  }

  // Must stay declared before the console: members are built in this order and destroyed in
  // reverse, and the console is built from this fake's platform.
  testing::FakePlatform fake;
  Console console;
};

class FortyColumnScreen : public ScreenOutput {
 protected:
  // The base constructor opens the console after the fake has its width of 40, which matters
  // because the console takes its width from the display when it opens.
  FortyColumnScreen() : ScreenOutput(40) {}
};

// The 80th character moves the cursor to row 2 by itself, so the line end that follows moves on to
// row 3 and row 2 stays empty.
TEST_F(ScreenOutput, EightyCharactersFillTheRowAndALineEndLeavesTheNextRowEmpty) {
  console.printText(sample(80));
  expectCursorAt(2, 1);
  console.endLine();
  console.printText("x");
  EXPECT_EQ(fake.display.screenText(), screenWith({{1, sample(80)}, {3, "x"}}));
  expectDisplayMatchesConsole();
}

// A text longer than a whole row gets a line end first even from column 1. Here 81 > 80, so "abc"
// survives on row 1, 80 characters fill row 2, and the last one lands on row 3 with the cursor
// behind it in column 2.
TEST_F(ScreenOutput, EightyOneCharactersStartOneRowLowerAndLeaveTheRowAsItWas) {
  console.printText("abc");
  // Byte 29 steps back one column without erasing, so three of them go from column 4 to column 1
  // and "abc" stays on the screen.
  for (int i = 0; i < 3; ++i) console.writeByte(29);
  expectCursorAt(1, 1);
  const std::string text = sample(81, 'A');
  console.printText(text);
  EXPECT_EQ(fake.display.screenText(),
            screenWith({{1, "abc"}, {2, text.substr(0, 80)}, {3, text.substr(80)}}));
  expectCursorAt(3, 2);
  expectDisplayMatchesConsole();
}

// The blank after a number counts towards its width. With 75 columns used, "-4567" alone would end
// exactly in column 80, but with its blank it needs 81 and so moves whole to row 3.
TEST_F(ScreenOutput, ANumberThatDoesNotFitTheRestOfTheRowStartsWholeOnTheNext) {
  console.printText(sample(77));
  console.printNumber(123);  // " 123 ": 77 + 5 > 80
  EXPECT_EQ(fake.display.screenText(), screenWith({{1, sample(77)}, {2, " 123"}}));
  expectCursorAt(2, 6);
  console.printText(sample(70));
  console.printNumber(-4567);  // "-4567 ": 75 + 6 = 81 > 80
  EXPECT_EQ(fake.display.rowText(3), "-4567" + std::string(75, ' '));
}

// The trailing blank takes column 80 here, so the row is full and the cursor wraps to row 2
// although no line end was printed.
TEST_F(ScreenOutput, ANumberThatJustFitsEndsTheRow) {
  console.printText(sample(75));
  console.printNumber(123);  // 75 + 5 = 80
  EXPECT_EQ(fake.display.screenText(), screenWith({{1, sample(75) + " 123"}}));
  expectCursorAt(2, 1);
}

// Column 80 is the place where a needless line end or wrap would show: one character more would
// fill the row.
TEST_F(ScreenOutput, AnEmptyTextChangesNothing) {
  console.printText(sample(79));
  console.printText("");
  expectCursorAt(1, 80);
  EXPECT_EQ(fake.display.screenText(), screenWith({{1, sample(79)}}));
}

TEST_F(ScreenOutput, ALineEndOnRow24ScrollsRows2To24AndLeavesRow25) {
  for (int row = 1; row <= 24; ++row) {
    console.printText("row " + std::to_string(row));
    // Row 24 gets no line end inside the loop, so that the single one after it is the only scroll:
    // "row 2" then stands on row 1 and "row 24" on row 23, with row 24 blank.
    if (row < 24) console.endLine();
  }
  console.endLine();
  std::vector<std::pair<int, std::string>> expected;
  for (int row = 1; row <= 23; ++row) expected.emplace_back(row, "row " + std::to_string(row + 1));
  EXPECT_EQ(fake.display.screenText(), screenWith(expected));
  expectCursorAt(24, 1);
  expectDisplayMatchesConsole();
}

// Two scrolls happen. 3 + 100 > 80 gives a line end that lifts "top" from row 24 to 23; filling
// column 80 scrolls again, which puts "top" on 22 and the first 80 characters on 23. The remaining
// 20 leave the cursor in column 21 of row 24.
TEST_F(ScreenOutput, TextRunningOverRow24ScrollsAndNeverReachesRow25) {
  for (int row = 1; row < 24; ++row) console.endLine();
  console.printText("top");
  const std::string text = sample(100, 'A');
  console.printText(text);  // does not fit: a line end first, then one more after column 80
  EXPECT_EQ(fake.display.screenText(),
            screenWith({{22, "top"}, {23, text.substr(0, 80)}, {24, text.substr(80)}}));
  expectCursorAt(24, 21);
  expectDisplayMatchesConsole();
}

// Byte 13 goes to column 1 of the next row, not back to the start of the same row, so "cd" does
// not overwrite "ab".
TEST_F(ScreenOutput, ByteThirteenInATextIsALineEnd) {
  console.printText("ab\rcd");
  EXPECT_EQ(fake.display.screenText(), screenWith({{1, "ab"}, {2, "cd"}}));
  expectCursorAt(2, 3);
}

TEST_F(ScreenOutput, ControlBytesFarIntoATextActWhereTheyStand) {
  // Past the first eight bytes, and then past sixteen.
  console.printText("0123456789\rabcdefghijklmnop\x1dQ");
  // The letters a to p fill columns 1 to 16 of row 2. Byte 29 steps back from column 17 to 16, so
  // Q replaces the p and the cursor ends in column 17 again.
  EXPECT_EQ(fake.display.screenText(), screenWith({{1, "0123456789"}, {2, "abcdefghijklmnoQ"}}));
  expectCursorAt(2, 17);
  expectDisplayMatchesConsole();
}

// Either acting byte at every place, or none, of texts of every length up to
// three words of eight less one (so that each way a run is tested and
// stored, by words of eight, a last word over bytes already stored, two words
// of four or single bytes, meets one): the text lands as its bytes do
// written one at a time.
TEST(ControlBytesInRuns, ActAtEveryPlaceAsSingleBytesDo) {
  // The 23 letters are three words of eight less one. With the "xy" printed before them they take
  // at most 25 columns, so no text meets the end of the row and the line end that printText puts
  // before a text that does not fit cannot make the two consoles differ.
  const std::string letters = "abcdefghijklmnopqrstuvw";
  for (const char acting : {'\r', '\x1d'}) {
    for (std::size_t length = 1; length <= letters.size(); ++length) {
      // The last round, with the place equal to the length, leaves the text without an acting
      // byte, so plain runs of each length are compared too.
      for (std::size_t at = 0; at <= length; ++at) {
        std::string text = letters.substr(0, length);
        if (at < length) text[at] = acting;
        testing::FakePlatform runFake;
        Console run(runFake.platform());
        run.openConsole();
        // Gives byte 29 something to step back over when it is the first byte of the text; at row
        // 1, column 1 it would leave the cursor where it is.
        run.printText("xy");
        run.printText(text);
        testing::FakePlatform singleFake;
        Console single(singleFake.platform());
        single.openConsole();
        for (const char byte : "xy" + text) single.writeByte(static_cast<unsigned char>(byte));
        SCOPED_TRACE(::testing::Message() << "byte " << int{acting} << " at " << at << " of " << length);
        EXPECT_EQ(runFake.display.screenText(), singleFake.display.screenText());
        // The console's own cells, which the displays read: nothing stored
        // past the run.
        for (int row = 1; row <= 3; ++row) EXPECT_EQ(run.rowText(row), single.rowText(row)) << "row " << row;
        EXPECT_EQ(run.cursorRow(), single.cursorRow());
        EXPECT_EQ(run.cursorColumn(), single.cursorColumn());
      }
    }
  }
}

TEST_F(FortyColumnScreen, ControlBytesInsideATextActWhereTheyStandAsTheTextRunsOverRows) {
  // Longer than a row, so it starts on row 2; byte 29 then steps back over
  // the row boundary the text has just crossed.
  console.printText(sample(38) + "ab\x1d" + "cd\rxy");
  // "ab" fills columns 39 and 40 of row 2 and wraps to row 3; byte 29 returns to column 40, where
  // c replaces b and wraps again, so d opens row 3. The text is joined from two literals because a
  // c and a d straight after \x1d would be read as more hex digits of the escape.
  EXPECT_EQ(fake.display.screenText(), screenWith({{2, sample(38) + "ac"}, {3, "d"}, {4, "xy"}}));
  expectCursorAt(4, 3);
  expectDisplayMatchesConsole();
}

struct BackOneColumnCase {
  const char* name;
  int width;
  int row, column;  // where the cursor stands
  int expectedRow, expectedColumn;
  // GoogleTest finds this function by its name and prints the case's name with it when a test
  // fails, instead of the raw bytes of the struct.
  friend void PrintTo(const BackOneColumnCase& c, std::ostream* os) { *os << c.name; }
};

class BackOneColumn : public ::testing::TestWithParam<BackOneColumnCase> {};

TEST_P(BackOneColumn, MovesTheCursorAndWritesNothing) {
  const BackOneColumnCase& c = GetParam();
  testing::FakePlatform fake(c.width);
  Console console(fake.platform());
  console.openConsole();
  console.clearScreen();
  // Fill the screen up to the cursor, so that a written cell would show.
  const int cellsBefore = (c.row - 1) * c.width + (c.column - 1);
  // Written byte by byte, because printText would start a text longer than a row on the next row.
  // For row 24, column 1 this is 23 * 80 = 1840 bytes; the last wraps from row 23 to row 24
  // without a scroll.
  for (int i = 0; i < cellsBefore; ++i) console.writeByte('#');
  const std::string before = fake.display.screenText();
  console.writeByte(29);
  EXPECT_EQ(console.cursorRow(), c.expectedRow);
  EXPECT_EQ(console.cursorColumn(), c.expectedColumn);
  EXPECT_EQ(fake.display.screenText(), before);
}

// Covers a step within a row, steps over a row boundary at both widths, and the home position,
// where the cursor has nowhere to go and stays. The last argument turns each case's name into part
// of the test's name, so names must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Cases, BackOneColumn,
                         ::testing::Values(BackOneColumnCase{"WithinTheRow", 80, 1, 5, 1, 4},
                                           BackOneColumnCase{"AcrossARowBoundary", 80, 3, 1, 2, 80},
                                           BackOneColumnCase{"AcrossARowBoundaryOnRow24", 80, 24, 1, 23, 80},
                                           BackOneColumnCase{"NotFromRow1Column1", 80, 1, 1, 1, 1},
                                           BackOneColumnCase{"AcrossARowOfFortyColumns", 40, 2, 1, 1, 40}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FortyColumnScreen, RowsAreFortyColumnsWide) {
  EXPECT_EQ(console.screenWidth(), 40);
  console.printText(sample(40));
  expectCursorAt(2, 1);
  console.printText("xyz");
  console.printText(sample(38, 'A'));  // 3 + 38 > 40
  EXPECT_EQ(fake.display.screenText(), screenWith({{1, sample(40)}, {2, "xyz"}, {3, sample(38, 'A')}}));
}

TEST_F(ScreenOutput, ClearScreenBlanksAll25RowsAndHomesTheCursor) {
  // Thirty line ends scroll the screen several times before it is cleared, so the clearing is
  // checked on a screen that has moved and not only on a fresh one.
  for (int row = 1; row <= 30; ++row) {
    console.printText(sample(50));
    console.endLine();
  }
  console.printText("last");
  console.clearScreen();
  for (int row = 1; row <= screenRows; ++row) {
    for (int column = 1; column <= maxScreenWidth; ++column) {
      // The whole cell is compared, so the colour has to be reset along with the character. The
      // parentheses around the cell keep the macro from splitting it at the comma inside the
      // braces.
      ASSERT_EQ(console.cell(row, column), (Cell{' ', lightGreyOnBlack})) << row << "," << column;
    }
  }
  expectDisplayMatchesConsole();
  expectCursorAt(1, 1);
}

TEST(ConsoleOpen, TakesTheWidthHidesTheCursorAndLeavesTheScreen) {
  testing::FakePlatform fake(40);
  // Set before openConsole on purpose: opening must drop a Ctrl+Break from before the start, or
  // the first printText would end the program.
  fake.keyboard.setBreakMark();
  Console console(fake.platform());
  console.openConsole();
  EXPECT_EQ(console.screenWidth(), 40);
  EXPECT_FALSE(console.cursorVisible());
  EXPECT_EQ(fake.display.clearCount(), 0);
  EXPECT_NO_THROW(console.printText("ok"));  // the mark from before the start is cleared
  console.closeConsole();
  EXPECT_TRUE(fake.display.closed());
  // Closing hands the cursor back visible and where printing stopped: "ok" was printed from column
  // 1, so it stands in column 3.
  EXPECT_EQ(fake.display.lastCursorRow(), 1);
  EXPECT_EQ(fake.display.lastCursorColumn(), 3);
  EXPECT_TRUE(fake.display.lastCursorVisible());
}

struct PrintedLineCase {
  const char* name;
  // Printed in order, a string through printText and a Single through printNumber, with no
  // separator added between them.
  std::vector<std::variant<std::string, Single>> items;
  const char* row;
  friend void PrintTo(const PrintedLineCase& c, std::ostream* os) { *os << c.name; }
};

class PrintedLine : public ::testing::TestWithParam<PrintedLineCase> {};

TEST_P(PrintedLine, JoinsItsItemsWithTheirOwnBlanks) {
  testing::FakePlatform fake;
  Console console(fake.platform());
  console.openConsole();
  console.clearScreen();
  for (const auto& item : GetParam().items) {
    if (const auto* text = std::get_if<std::string>(&item)) {
      console.printText(*text);
    } else {
      console.printNumber(std::get<Single>(item));
    }
  }
  console.endLine();
  const std::string row = fake.display.rowText(1);
  // Cuts the blanks that pad the row, and with them the blank after a final number, so the
  // expected rows are written without trailing blanks. An all-blank row would give an empty
  // string, because npos + 1 is 0.
  EXPECT_EQ(row.substr(0, row.find_last_not_of(' ') + 1), GetParam().row);
  EXPECT_EQ(console.cursorRow(), 2);
}

// A number that is not negative has a blank where the sign would be, and each number is followed
// by a blank. So " 1 ", "/" and " 5 " join to " 1 / 5", and a text that ends in a blank is
// followed by two blanks before 85. Negative zero prints without its sign.
INSTANTIATE_TEST_SUITE_P(
    Cases, PrintedLine,
    ::testing::Values(PrintedLineCase{"CounterLine", {Single{1}, std::string("/"), Single{5}}, " 1 / 5"},
                      PrintedLineCase{"NegativeNumberThenText",
                                      {Single{-60}, std::string("est la valeur minimale")},
                                      "-60 est la valeur minimale"},
                      PrintedLineCase{"PositiveNumberThenText",
                                      {Single{40}, std::string("est la valeur minimale")},
                                      " 40 est la valeur minimale"},
                      PrintedLineCase{"TextEndingInABlankThenNumber",
                                      {std::string("la reponse est: "), Single{85}},
                                      "la reponse est:  85"},
                      PrintedLineCase{"NegativeZero", {Single{-0.0f}, std::string("|")}, " 0 |"}),
    [](const auto& info) { return std::string(info.param.name); });

// A pair of numbers lands where printNumber, printText of the character
// between and printNumber would put it, wherever the cursor stands: as one run when the three fit the row,
// piece by piece (each on the next row if need be) when they do not.
struct NumberPairCase {
  const char* name;
  int width;
  int column;  // where the cursor stands on row 2
  Single first;
  char between;
  Single second;
  friend void PrintTo(const NumberPairCase& c, std::ostream* os) { *os << c.name; }
};

class NumberPair : public ::testing::TestWithParam<NumberPairCase> {};

TEST_P(NumberPair, LandsWhereItsThreePiecesWould) {
  const NumberPairCase& c = GetParam();
  testing::FakePlatform pairFake(c.width);
  testing::FakePlatform piecesFake(c.width);
  Console pair(pairFake.platform());
  Console pieces(piecesFake.platform());
  for (Console* console : {&pair, &pieces}) {
    console->openConsole();
    console->clearScreen();
    // Puts the cursor on row 2, so that a byte 29 at the start of a row has a row above to go back
    // to.
    console->printText("#");
    console->endLine();
    for (int i = 1; i < c.column; ++i) console->writeByte('.');
  }
  pair.printNumberPair(c.first, c.between, c.second);
  pieces.printNumber(c.first);
  // Sent as a text of one character, so that a line end or byte 29 between the numbers acts here
  // as it does in any text.
  pieces.printText(std::string(1, c.between));
  pieces.printNumber(c.second);
  EXPECT_EQ(pairFake.display.screenText(), piecesFake.display.screenText());
  EXPECT_EQ(pair.cursorRow(), pieces.cursorRow());
  EXPECT_EQ(pair.cursorColumn(), pieces.cursorColumn());
}

// " 3 ", "/" and " 9 " need 3 + 1 + 3 = 7 columns. From column 74 they end in column 80; from 75
// two columns are left for " 9 ", which moves down. From 77 the slash takes column 80 and the
// second number starts the next row. From 78 the first number wraps, byte 29 returns to column 80,
// and " 9 " does not fit there.
INSTANTIATE_TEST_SUITE_P(
    Cases, NumberPair,
    ::testing::Values(NumberPairCase{"CounterLineFromColumn1", 80, 1, 3, '/', 9},
                      NumberPairCase{"PastOneDigit", 80, 1, 10, '/', 9.5f},
                      NumberPairCase{"JustFitsAndEndsTheRow", 80, 74, 3, '/', 9},
                      NumberPairCase{"SecondNumberOnTheNextRow", 80, 75, 3, '/', 9},
                      NumberPairCase{"CharacterAndSecondOnTheNextRow", 80, 77, 3, '/', 9},
                      NumberPairCase{"NoneFitsTheRow", 80, 80, -12.5f, '/', 9},
                      NumberPairCase{"LongNumbersOnAFortyColumnRow", 40, 1, 1.5e20f, ':', -3.25e-7f},
                      NumberPairCase{"ALineEndBetween", 80, 70, 3, '\r', 9},
                      NumberPairCase{"MovesBackOverTheRowStart", 80, 78, 3, '\x1d', 9},
                      NumberPairCase{"ZeroAndNegativeZero", 80, 10, 0, ' ', -0.0f}),
    [](const auto& info) { return std::string(info.param.name); });

// Ctrl+Break found by printing: nothing is printed, the keys typed ahead are
// dropped and the program ends.
struct BreakCase {
  const char* name;
  // A plain function pointer, so the lambdas in the cases must not capture anything; the console
  // to print on is passed in.
  void (*print)(Console&);
  friend void PrintTo(const BreakCase& c, std::ostream* os) { *os << c.name; }
};

class BreakWhilePrinting : public ::testing::TestWithParam<BreakCase> {};

TEST_P(BreakWhilePrinting, EndsWithNothingPrintedAndTheTypedAheadKeysDropped) {
  testing::FakePlatform fake;
  Console console(fake.platform());
  console.openConsole();
  console.clearScreen();
  console.printText("avant");
  // Keys waiting in the keyboard when the break is found; without them the check that none are
  // left would prove nothing.
  fake.keyboard.type("12\r");
  fake.keyboard.setBreakMark();
  EXPECT_THROW(GetParam().print(console), ProgramEnd);
  EXPECT_EQ(fake.display.screenText(), screenWith({{1, "avant"}}));
  // "avant" has five characters, so column 6 shows that the failed call neither moved the cursor
  // nor started a new row.
  EXPECT_EQ(console.cursorColumn(), 6);
  EXPECT_EQ(fake.keyboard.keysLeft(), 0u);
  EXPECT_FALSE(fake.keyboard.takeBreakRequest());  // the mark was taken
  console.closeConsole();
  EXPECT_TRUE(fake.display.closed());
  EXPECT_EQ(fake.display.screenText(), screenWith({{1, "avant"}}));
}

// The empty text is a case of its own: printText has to look at the mark before it finds that
// there is nothing to print.
INSTANTIATE_TEST_SUITE_P(Cases, BreakWhilePrinting,
                         ::testing::Values(BreakCase{"PrintText", [](Console& c) { c.printText("apres"); }},
                                           BreakCase{"PrintEmptyText", [](Console& c) { c.printText(""); }},
                                           BreakCase{"PrintNumber", [](Console& c) { c.printNumber(7); }},
                                           BreakCase{"PrintNumberPair",
                                                     [](Console& c) { c.printNumberPair(1, '/', 9); }}),
                         [](const auto& info) { return std::string(info.param.name); });

// One mark serves the whole test. The line end, the clearing and the beep must leave it pending,
// and the printText at the end proves that it was still there.
TEST(BreakMark, IsNotLookedAtByLineEndClearOrBeep) {
  testing::FakePlatform fake;
  Console console(fake.platform());
  console.openConsole();
  fake.keyboard.setBreakMark();
  EXPECT_NO_THROW(console.endLine());
  EXPECT_NO_THROW(console.clearScreen());
  EXPECT_NO_THROW(console.beep());
  EXPECT_THROW(console.printText("x"), ProgramEnd);
}

// A keyboard that presses Ctrl+Break as soon as the first character is on
// the screen, as an operator would while the start-up screen is printed.
class BreakOnFirstCharacter : public Keyboard {
 public:
  BreakOnFirstCharacter(testing::FakeDisplay& display, testing::FakeKeyboard& keyboard)
      : display_(display), keyboard_(keyboard) {}
  KeyEvent waitKey() override { return keyboard_.waitKey(); }
  // The console asks this before it prints, so the key is pressed while the console checks for it,
  // after an earlier text has reached the display. Anything but a line end counts as a character
  // on the screen, and pressed_ keeps the mark from being set a second time.
  bool takeBreakRequest() override {
    if (!pressed_ && display_.screenText().find_first_not_of('\n') != std::string::npos) {
      pressed_ = true;
      keyboard_.setBreakMark();
    }
    return keyboard_.takeBreakRequest();
  }
  void discardTypedAhead() override { keyboard_.discardTypedAhead(); }

 private:
  // Both fakes are only referred to and must outlive this keyboard; the test declares them first.
  testing::FakeDisplay& display_;
  testing::FakeKeyboard& keyboard_;
  bool pressed_ = false;
};

TEST(BreakWhilePrintingARun, EndsTheRunInOrderWithStatusZero) {
  testing::FakePlatform fake;
  BreakOnFirstCharacter keyboard(fake.display, fake.keyboard);
  // Answers typed ahead, so that a program that missed the break would go on with them instead of
  // ending. They must be gone afterwards.
  fake.keyboard.typeLines({"5", "100"});
  // Only the keyboard is replaced in this platform. ProgramEnd must not escape from runProgram; it
  // has to come back as status 0 with the display closed.
  EXPECT_EQ(runProgram(Platform{fake.display, keyboard, fake.speaker, fake.clock, fake.threads}), 0);
  EXPECT_TRUE(fake.display.closed());
  EXPECT_EQ(fake.keyboard.keysLeft(), 0u);
  // The text being printed when the key was pressed is the only one shown.
  const std::string screen = fake.display.screenText();
  EXPECT_EQ(screen.find("MERCI"), std::string::npos) << screen;
  int rowsWithText = 0;
  for (int row = 1; row <= screenRows; ++row)
    rowsWithText += fake.display.rowText(row) != std::string(80, ' ');
  EXPECT_EQ(rowsWithText, 1) << screen;
}

struct FatalReportCase {
  const char* name;
  // When set, a line end after "abc" puts the cursor at row 2, column 1 before the report. The
  // report still begins with its own line end, so it lands on row 3 instead of row 2.
  bool fromColumn1;
  int errorNumber;
  int place;
  int reportRow;
  const char* report;
  friend void PrintTo(const FatalReportCase& c, std::ostream* os) { *os << c.name; }
};

class FatalErrorReport : public ::testing::TestWithParam<FatalReportCase> {};

TEST_P(FatalErrorReport, StartsOnANewRowAndEndsTheProgram) {
  const FatalReportCase& c = GetParam();
  testing::FakePlatform fake;
  Console console(fake.platform());
  console.openConsole();
  console.clearScreen();
  console.printText("abc");
  if (c.fromColumn1) console.endLine();
  EXPECT_THROW(console.reportFatalError(c.errorNumber, c.place), ProgramEnd);
  const std::string report = c.report;
  // The report ends in a blank, which is cut off for the comparison of the whole screen and
  // checked by the row comparison after it.
  EXPECT_EQ(fake.display.screenText(),
            screenWith({{1, "abc"}, {c.reportRow, report.substr(0, report.size() - 1)}}));
  EXPECT_EQ(fake.display.rowText(c.reportRow).substr(0, report.size()), report);
  // No line end after the report.
  EXPECT_EQ(console.cursorRow(), c.reportRow);
  // The cursor stands right behind the final blank: the report for error 6 is 25 characters long,
  // so it is in column 26.
  EXPECT_EQ(console.cursorColumn(), static_cast<int>(report.size()) + 1);
  // The exception leaves the console open. Closing it afterwards must keep the cursor on the row
  // of the report.
  console.closeConsole();
  EXPECT_TRUE(fake.display.closed());
  EXPECT_EQ(fake.display.lastCursorRow(), c.reportRow);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FatalErrorReport,
    ::testing::Values(FatalReportCase{"MidRow", false, 6, 110, 2, "Error 6  at pgm-ctr: 110 "},
                      // From column 1 the line end leaves an empty row.
                      FatalReportCase{"AtColumn1", true, 11, 310, 3, "Error 11  at pgm-ctr: 310 "}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace placings
