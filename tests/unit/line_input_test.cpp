// readEntry through the fake platform: the prompt, the editing keys, the
// screen at every wait for a key, Ctrl+Break while waiting.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "console/console.h"
#include "support/fake_platform.h"
#include "support/pc_keys.h"
#include "support/screen_text.h"

namespace placings {
namespace {

using testing::sample;
using testing::screenWith;

// What the operator sees while the line input waits for a key.
struct Wait {
  std::string screen;
  int row;
  int column;
  bool cursorVisible;
  // Lets a test compare a whole snapshot, screen and cursor together, in one EXPECT_EQ.
  friend bool operator==(const Wait&, const Wait&) = default;
};

// Opens a console on the fake platform and records a snapshot at each wait for a key. Tests queue
// their keys first and then call readEntry, which takes them from the queue.
class LineEditing : public ::testing::Test {
 protected:
  LineEditing() {
    console.openConsole();
    console.clearScreen();
    // The snapshot is taken before the awaited key arrives, so waits[i] shows the effect of the
    // first i keys, and waits[0] shows the bare prompt. An entry of n keys, Enter included, leaves
    // n snapshots.
    fake.keyboard.onWait([this] {
      waits.push_back(Wait{fake.display.screenText(), fake.display.lastCursorRow(),
                           fake.display.lastCursorColumn(), fake.display.lastCursorVisible()});
    });
  }

  // Asks the console for its own cursor, whereas the snapshots hold the cursor last given to the
  // display. After Enter there is no further wait, so the final position has to be read here.
  void expectCursorAt(int row, int column) {
    EXPECT_EQ(console.cursorRow(), row);
    EXPECT_EQ(console.cursorColumn(), column);
  }

  // Must stay declared before console: members are built in declaration order, and console is
  // built from fake.platform(). Destruction runs the other way, so the fake also outlives the
  // console.
  testing::FakePlatform fake;
  Console console{fake.platform()};
  std::vector<Wait> waits;
};

TEST_F(LineEditing, EnterOnAnEmptyLineGivesTheEmptyEntry) {
  fake.keyboard.type("\r");
  EXPECT_EQ(console.readEntry("Nom"), "");
  ASSERT_EQ(waits.size(), 1u);
  // readEntry adds a question mark and a blank to the prompt, so "Nom" takes five columns and
  // typing starts in column 6.
  EXPECT_EQ(waits[0], (Wait{screenWith({{1, "Nom?"}}), 1, 6, true}));
  expectCursorAt(2, 1);
  EXPECT_FALSE(console.cursorVisible());
}

TEST_F(LineEditing, EditingKeysOnAnEmptyLineLeaveThePromptIntact) {
  fake.keyboard.press(keys::backspace);
  fake.keyboard.press(keys::leftArrow);
  fake.keyboard.press(keys::escape);
  fake.keyboard.press(keys::enter);
  EXPECT_EQ(console.readEntry("Nom"), "");
  ASSERT_EQ(waits.size(), 4u);
  for (const Wait& wait : waits) EXPECT_EQ(wait, (Wait{screenWith({{1, "Nom?"}}), 1, 6, true}));
  // Reads the cells themselves, to show that Backspace, left arrow and Esc left blanks after the
  // question mark.
  EXPECT_EQ(fake.display.rowText(1).substr(0, 6), "Nom?  ");
}

TEST_F(LineEditing, EscErasesTheWholeLineBackToThePromptsBlank) {
  // The literal is split because a hex escape takes all the hex digits that follow it: "\x1bd"
  // would be one escape, not Esc and then d.
  fake.keyboard.type(
      "abc\x1b"
      "d\r");
  EXPECT_EQ(console.readEntry("Nom"), "d");
  ASSERT_EQ(waits.size(), 6u);
  EXPECT_EQ(waits[3], (Wait{screenWith({{1, "Nom? abc"}}), 1, 9, true}));
  EXPECT_EQ(waits[4], (Wait{screenWith({{1, "Nom?"}}), 1, 6, true}));  // after Esc
  EXPECT_EQ(fake.display.screenText(), screenWith({{1, "Nom? d"}}));
  expectCursorAt(2, 1);
}

// The left arrow deletes as Backspace does and does not just move the cursor: "abc" becomes "ab",
// then "a", and x is added to that.
TEST_F(LineEditing, BackspaceAndLeftArrowRemoveTheLastCharacter) {
  fake.keyboard.type("abc\b");
  fake.keyboard.press(keys::leftArrow);
  fake.keyboard.type("x\r");
  EXPECT_EQ(console.readEntry("Nom"), "ax");
  EXPECT_EQ(waits[4], (Wait{screenWith({{1, "Nom? ab"}}), 1, 8, true}));
  EXPECT_EQ(waits[5], (Wait{screenWith({{1, "Nom? a"}}), 1, 7, true}));
  EXPECT_EQ(fake.display.screenText(), screenWith({{1, "Nom? ax"}}));
}

// The "#" is dropped, so the Backspace after it removes the 255th character and 254 remain. Had
// "#" been stored, the entry would have come back with all 255.
TEST_F(LineEditing, The256thCharacterIsNeitherEchoedNorStored) {
  const std::string full = sample(255);
  fake.keyboard.type(full + "#\b\r");
  EXPECT_EQ(console.readEntry("Nom"), full.substr(0, 254));
  ASSERT_EQ(waits.size(), 258u);
  // "Nom? " and 255 characters: rows 1 to 3 full, 20 on row 4.
  const std::string shown = "Nom? " + full;
  const std::string fullScreen = screenWith({{1, shown.substr(0, 80)},
                                             {2, shown.substr(80, 80)},
                                             {3, shown.substr(160, 80)},
                                             {4, shown.substr(240)}});
  // 5 + 255 = 260 characters are three rows of 80 and 20 more, which puts the cursor in column 21
  // of row 4.
  EXPECT_EQ(waits[255], (Wait{fullScreen, 4, 21, true}));
  EXPECT_EQ(waits[256], waits[255]);  // after the 256th
  EXPECT_EQ(waits[257].row, 4);       // after Backspace: the 255th is gone
  EXPECT_EQ(waits[257].column, 20);
  EXPECT_EQ(fake.display.rowText(4).substr(0, 20), shown.substr(240, 19) + " ");
  expectCursorAt(5, 1);
}

TEST_F(LineEditing, AnEntryPastColumn80GoesOnAndBackspaceFollowsItBack) {
  const std::string row1 = sample(75);  // "Nom? " and 75 characters fill row 1
  fake.keyboard.type(row1 + "Z\b\b!\r");
  EXPECT_EQ(console.readEntry("Nom"), row1.substr(0, 74) + "!");
  ASSERT_EQ(waits.size(), 80u);
  // Filling column 80 moves the cursor to row 2 at once, before another character is typed.
  EXPECT_EQ(waits[75], (Wait{screenWith({{1, "Nom? " + row1}}), 2, 1, true}));
  EXPECT_EQ(waits[76], (Wait{screenWith({{1, "Nom? " + row1}, {2, "Z"}}), 2, 2, true}));
  EXPECT_EQ(waits[77], (Wait{screenWith({{1, "Nom? " + row1}}), 2, 1, true}));
  // Backspace in column 1 erases column 80 of the row above.
  EXPECT_EQ(waits[78], (Wait{screenWith({{1, "Nom? " + row1.substr(0, 74)}}), 1, 80, true}));
  EXPECT_EQ(fake.display.screenText(), screenWith({{1, "Nom? " + row1.substr(0, 74) + "!"}}));
  // The "!" fills column 80 again and the cursor wraps to row 2, so Enter ends on row 3 and row 2
  // stays blank.
  expectCursorAt(3, 1);
}

TEST_F(LineEditing, AnEntryPastColumn80OnRow24ScrollsAndBackspaceFollowsItBack) {
  console.printText("avant");
  // 23 line ends take the cursor from row 1 to row 24, where a full line forces a scroll.
  for (int row = 1; row < 24; ++row) console.endLine();
  const std::string row24 = sample(75);
  fake.keyboard.type(row24 + "Z\b\b\r");
  EXPECT_EQ(console.readEntry("Nom"), row24.substr(0, 74));
  ASSERT_EQ(waits.size(), 79u);
  // The line filled row 24, which scrolled up to row 23.
  EXPECT_EQ(waits[76], (Wait{screenWith({{23, "Nom? " + row24}, {24, "Z"}}), 24, 2, true}));
  // Backspace does not undo the scroll: the line stays on row 23 and the cursor returns to its
  // column 80.
  EXPECT_EQ(waits[78], (Wait{screenWith({{23, "Nom? " + row24.substr(0, 74)}}), 23, 80, true}));
  // Enter from row 23 goes down to row 24 with no further scroll.
  EXPECT_EQ(fake.display.screenText(), screenWith({{23, "Nom? " + row24.substr(0, 74)}}));
  expectCursorAt(24, 1);
  // Scrolling and Enter stay within rows 1 to 24, and row 25 is left blank.
  EXPECT_EQ(fake.display.rowText(25), std::string(80, ' '));
  // "avant" was on row 1: the one scroll took it off the screen.
  EXPECT_EQ(fake.display.screenText().find("avant"), std::string::npos);
}

struct IgnoredKeyCase {
  const char* name;
  Key key;
  friend void PrintTo(const IgnoredKeyCase& c, std::ostream* os) { *os << c.name; }
};

// LineEditing already derives from ::testing::Test, so the parameter comes through
// WithParamInterface; TestWithParam would bring in a second Test base.
class IgnoredKey : public LineEditing, public ::testing::WithParamInterface<IgnoredKeyCase> {};

TEST_P(IgnoredKey, ChangesNeitherTheLineNorTheScreenAndDoesNotBeep) {
  fake.keyboard.type("ab");
  fake.keyboard.press(GetParam().key);
  fake.keyboard.type("c\r");
  EXPECT_EQ(console.readEntry("Nom"), "abc");
  ASSERT_EQ(waits.size(), 5u);
  // waits[2] follows "ab" and waits[3] follows the key under test, so equal snapshots mean that
  // neither text nor cursor changed.
  EXPECT_EQ(waits[3], waits[2]);
  console.closeConsole();  // waits for any tone that was queued
  EXPECT_EQ(fake.speaker.tonesStarted(), 0);
}

// A Key holds the character code first and the key code second. The cases cover keys with
// character code 0, control codes that do not edit, and codes from 127 up. A line feed is ignored
// too and does not end the entry.
INSTANTIATE_TEST_SUITE_P(
    Cases, IgnoredKey,
    ::testing::Values(IgnoredKeyCase{"Tab", keys::tab}, IgnoredKeyCase{"RightArrow", keys::rightArrow},
                      IgnoredKeyCase{"UpArrow", keys::upArrow}, IgnoredKeyCase{"DownArrow", keys::downArrow},
                      IgnoredKeyCase{"Home", keys::home}, IgnoredKeyCase{"End", keys::end},
                      IgnoredKeyCase{"Insert", keys::insert}, IgnoredKeyCase{"Delete", keys::del},
                      IgnoredKeyCase{"F1", keys::f1}, IgnoredKeyCase{"F5", keys::f5},
                      IgnoredKeyCase{"F10", Key{0, 68}}, IgnoredKeyCase{"AltA", Key{0, 30}},
                      IgnoredKeyCase{"CtrlC", Key{3, 46}}, IgnoredKeyCase{"CtrlA", Key{1, 30}},
                      IgnoredKeyCase{"LineFeed", Key{10, 28}}, IgnoredKeyCase{"Code127", Key{127, 14}},
                      IgnoredKeyCase{"Code128", Key{128, 0}}, IgnoredKeyCase{"AccentedLetter", Key{0xE9, 0}},
                      IgnoredKeyCase{"Code255", Key{255, 0}}, IgnoredKeyCase{"NoCodeAtAll", Key{0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

// The editing keys are known by their character code, whatever key code the
// keyboard sends with it.
struct CodedKeyCase {
  const char* name;
  Key key;
  const char* entry;  // of "ab", the key, "c" and Enter
  friend void PrintTo(const CodedKeyCase& c, std::ostream* os) { *os << c.name; }
};

class KeyByCharacterCode : public LineEditing, public ::testing::WithParamInterface<CodedKeyCase> {};

TEST_P(KeyByCharacterCode, ActsAsItsCode) {
  fake.keyboard.type("ab");
  fake.keyboard.press(GetParam().key);
  fake.keyboard.type("c\r");
  EXPECT_EQ(console.readEntry("Nom"), GetParam().entry);
}

// Esc wipes "ab" and leaves "c", while code 13 ends the entry at "ab" before "c" is read. 75 as a
// character code is the letter K, whatever it may mean as a key code.
INSTANTIATE_TEST_SUITE_P(Cases, KeyByCharacterCode,
                         ::testing::Values(CodedKeyCase{"CtrlHIsBackspace", Key{8, 35}, "ac"},
                                           CodedKeyCase{"CtrlOpenBracketIsEsc", Key{27, 26}, "c"},
                                           CodedKeyCase{"KeypadEnterIsEnter", Key{13, 0xE0}, "ab"},
                                           CodedKeyCase{"LetterWithItsKeyCode", Key{'x', 45}, "abxc"},
                                           CodedKeyCase{"CharacterOf75IsALetter", Key{75, 0}, "abKc"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LineEditing, ThePromptKeepsItsOwnTrailingBlankBeforeTheQuestionMark) {
  fake.keyboard.typeLines({"O ", "12"});
  // The answer keeps the blank typed after O; readEntry does not trim what it returns.
  EXPECT_EQ(console.readEntry("d'autres donnees a corriger O/N "), "O ");
  EXPECT_EQ(console.readEntry("Nom"), "12");  // typed ahead, taken in order
  EXPECT_EQ(fake.display.screenText(),
            screenWith({{1, "d'autres donnees a corriger O/N ? O"}, {2, "Nom? 12"}}));
  EXPECT_EQ(fake.display.rowText(1).substr(28, 7), "O/N ? O");
}

// The display is shown the screen before every wait for a key.
TEST(LineInputPresenting, PresentsBeforeEachKey) {
  testing::FakePlatform fake;
  Console console{fake.platform()};
  console.openConsole();
  fake.keyboard.typeLines({"ab"});
  EXPECT_EQ(console.readEntry("Nom"), "ab");
  // Two characters and Enter make three waits, with one presentation for each and none besides.
  EXPECT_EQ(fake.display.presentCount(), 3);
}

// A prompt runs on over the row's end like any text, with no placement rule:
// just short of the end, at it and past it, from a column other than 1.
TEST_F(LineEditing, APromptAndItsQuestionMarkRunOnOverTheRowEnd) {
  // After "ab", a prompt of 77 puts its question mark in column 80 and the blank on row 2. From 79
  // on, the prompt itself crosses to row 2.
  for (const std::size_t length : {77u, 79u, 80u, 85u}) {
    console.clearScreen();
    console.printText("ab");
    const std::string prompt = sample(length);
    const std::string shown = "ab" + prompt + "? x";
    fake.keyboard.typeLines({"x"});
    EXPECT_EQ(console.readEntry(prompt), "x");
    EXPECT_EQ(fake.display.screenText(), screenWith({{1, shown.substr(0, 80)}, {2, shown.substr(80)}}))
        << length;
  }
}

TEST_F(LineEditing, CtrlBreakWhileWaitingEndsAtOnceAndDropsTheKeysTypedAhead) {
  fake.keyboard.type("ab");
  fake.keyboard.pressBreak();
  fake.keyboard.type("cd\r");
  EXPECT_THROW(console.readEntry("Nom"), ProgramEnd);
  // The waits are those for a, for b and for the break. The keys queued after it are never waited
  // for.
  ASSERT_EQ(waits.size(), 3u);
  EXPECT_EQ(fake.display.screenText(), waits[2].screen);
  EXPECT_EQ(fake.display.screenText(), screenWith({{1, "Nom? ab"}}));
  EXPECT_EQ(fake.keyboard.keysLeft(), 0u);
  console.closeConsole();
  EXPECT_TRUE(fake.display.closed());
  // The cursor stays right after "ab", in column 8 of row 1: ending by Ctrl+Break starts no new
  // line.
  EXPECT_EQ(fake.display.lastCursorRow(), 1);
  EXPECT_EQ(fake.display.lastCursorColumn(), 8);
}

TEST_F(LineEditing, CtrlBreakPressedBeforeThePromptEndsAtItsFirstWait) {
  fake.keyboard.type("xy\r");
  // The mark is set before readEntry runs. The prompt still appears, but the first wait ends the
  // program, and the typed keys are dropped without being read.
  fake.keyboard.setBreakMark();
  EXPECT_THROW(console.readEntry("Nom"), ProgramEnd);
  EXPECT_EQ(fake.display.screenText(), screenWith({{1, "Nom?"}}));
  EXPECT_EQ(fake.keyboard.keysLeft(), 0u);
  EXPECT_EQ(fake.keyboard.keysRead(), 0);
}

// No Enter is queued, and running out of keys counts as the end of input. A test that forgets its
// Enter therefore gets ProgramEnd.
TEST_F(LineEditing, TheEndOfInputWhileWaitingEndsTheProgram) {
  fake.keyboard.type("ab");
  EXPECT_THROW(console.readEntry("Nom"), ProgramEnd);
  EXPECT_EQ(fake.display.screenText(), screenWith({{1, "Nom? ab"}}));
}

}  // namespace
}  // namespace placings
