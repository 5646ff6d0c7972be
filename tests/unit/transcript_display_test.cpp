// The plain transcript: what it holds after any mix of printing, scrolling
// and clearing, checked against a model that walks the whole screen, and
// when it is written out.
#include "platform/transcript_display.h"

#include <gtest/gtest.h>
#include <rapidcheck.h>
#include <rapidcheck/gtest.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>

#include "console/console.h"
#include "platform/terminal_output.h"
#include "support/fake_platform.h"

namespace placings {
namespace {

// Standard output as a file in memory, read back whole at any moment.
class OutputFile {
 public:
  OutputFile() : fd_(memfd_create("transcript", MFD_CLOEXEC)), output_(fd_) {}
  ~OutputFile() { close(fd_); }
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  TerminalOutput& output() { return output_; }
  std::size_t size() const {
    struct stat status {};
    fstat(fd_, &status);
    return static_cast<std::size_t>(status.st_size);
  }
  std::string text() const {
    std::string text(size(), '\0');
    if (pread(fd_, text.data(), text.size(), 0) != static_cast<ssize_t>(text.size())) return "unreadable";
    return text;
  }

 private:
  int fd_;
  TerminalOutput output_;
};

// The console's side of the display: the cells the transcript reads and the
// bounds of their text, changed as the console changes them, scrolling and
// clearing reported as the console reports them, just before they happen.
class ConsoleCells {
 public:
  explicit ConsoleCells(TranscriptDisplay& display) : display_(display) { display_.open(screen_); }

  void putCell(int row, int column, Cell cell) { store(row, column, cell); }
  void putCells(int row, int column, const std::vector<unsigned char>& characters) {
    for (std::size_t i = 0; i < characters.size(); ++i)
      store(row, column + static_cast<int>(i), Cell{characters[i], lightGreyOnBlack});
  }
  void scrollUp() {
    display_.scrollUp();
    scrollRowsUp(screen_);
  }
  void clear() {
    display_.clear();
    screen_ = {};
  }

 private:
  void store(int row, int column, Cell cell) {
    if (row < 1 || row > screenRows || column < 1 || column > maxScreenWidth) return;
    screen_.store(row, column, cell.character);
    screen_.columnsInUse[row - 1] = std::max(screen_.columnsInUse[row - 1], column);
    screen_.rowsInUse = std::max(screen_.rowsInUse, row);
  }

  TranscriptDisplay& display_;
  Screen screen_{};
};

// The transcript as its rules state it, with nothing kept to save work: every
// row that leaves the screen is the whole row with its trailing blanks removed.
class TranscriptModel {
 public:
  void putCell(int row, int column, Cell cell) {
    if (row >= 1 && row <= screenRows && column >= 1 && column <= maxScreenWidth)
      cells_[row - 1][column - 1] = cell;
  }
  void scrollUp() {
    writeRows(1);
    scrollRowsUp(cells_);
  }
  void clear() {
    if (const int last = lastRowHoldingText(); last > 0) {
      writeRows(last);
      text_ += "\f\n";
    }
    cells_ = {};
  }
  std::string close() {
    writeRows(lastRowHoldingText());
    return text_;
  }

 private:
  std::string rowText(int row) const {
    std::string line;
    for (Cell cell : cells_[row - 1]) appendGlyph(line, cell.character);
    return line.erase(line.find_last_not_of(' ') + 1);
  }
  int lastRowHoldingText() const {
    for (int row = screenRows; row >= 1; --row) {
      if (!rowText(row).empty()) return row;
    }
    return 0;
  }
  void writeRows(int last) {
    for (int row = 1; row <= last; ++row) text_ += rowText(row) + '\n';
  }

  ScreenCells cells_{};
  std::string text_;
};

unsigned char pickCharacter() {
  // Blanks often, so that rows end in blanks and blank rows lie between
  // others; the printable range's last byte, and bytes on either side of it,
  // which show as '?'.
  return *rc::gen::weightedOneOf<unsigned char>(
      {{4, rc::gen::just<unsigned char>(' ')},
       {6, rc::gen::elementOf(std::vector<unsigned char>{'a', 'Z', '9', ';', '~'})},
       {1, rc::gen::elementOf(std::vector<unsigned char>{7, 31, 127, 200})}});
}

RC_GTEST_PROP(TranscriptDisplayProperty, HoldsWhatTheWholeScreenRulesGive, ()) {
  OutputFile file;
  TranscriptDisplay display(file.output(),
                            *rc::gen::element(TranscriptFlush::beforeEachKey, TranscriptFlush::whenFull));
  ConsoleCells console(display);
  TranscriptModel model;
  const int steps = *rc::gen::inRange(0, 300);
  for (int step = 0; step < steps; ++step) {
    // Rows 24 and 25 often, where scrolling and the row that never scrolls meet.
    const int row = *rc::gen::weightedOneOf<int>({{3, rc::gen::inRange(1, screenRows + 1)},
                                                  {1, rc::gen::element(24, 25)},
                                                  {1, rc::gen::element(0, screenRows + 1)}});
    switch (*rc::gen::inRange(0, 10)) {
      case 0:
        console.scrollUp();
        model.scrollUp();
        break;
      case 1:
        console.clear();
        model.clear();
        break;
      case 2:
        display.present(1, 1, true);
        break;
      case 3: {
        const int column = *rc::gen::inRange(0, maxScreenWidth + 2);
        const Cell cell{pickCharacter(), lightGreyOnBlack};
        console.putCell(row, column, cell);
        model.putCell(row, column, cell);
        break;
      }
      default: {
        // A run within the row, as the console sends one.
        const int column = *rc::gen::inRange(1, maxScreenWidth + 1);
        std::vector<unsigned char> characters(*rc::gen::inRange<std::size_t>(0, maxScreenWidth - column + 2));
        for (unsigned char& character : characters) character = pickCharacter();
        console.putCells(row, column, characters);
        for (std::size_t i = 0; i < characters.size(); ++i)
          model.putCell(row, column + static_cast<int>(i), Cell{characters[i], lightGreyOnBlack});
      }
    }
  }
  display.finish();
  RC_ASSERT(file.text() == model.close());
}

// One screen of a dialogue: a counter line and a prompt with its entry.
void showScreen(ConsoleCells& console, int number) {
  const std::string counter = " " + std::to_string(number) + " / 9";
  const std::string prompt = "reponse a corriger? A";
  for (std::size_t i = 0; i < counter.size(); ++i)
    console.putCell(1, static_cast<int>(i) + 1, Cell{static_cast<unsigned char>(counter[i])});
  for (std::size_t i = 0; i < prompt.size(); ++i)
    console.putCell(2, static_cast<int>(i) + 1, Cell{static_cast<unsigned char>(prompt[i])});
}

std::string screenPage(int number) {
  return " " + std::to_string(number) + " / 9\nreponse a corriger? A\n\f\n";
}

struct FlushCase {
  const char* name;
  TranscriptFlush flush;
  bool writtenBeforeTheNextKey;
  friend void PrintTo(const FlushCase& c, std::ostream* os) { *os << c.name; }
};

class TranscriptFlushing : public ::testing::TestWithParam<FlushCase> {};

TEST_P(TranscriptFlushing, WritesTheScreensThatLeftBeforeAWaitForAKeyOnlyWhenAskedTo) {
  OutputFile file;
  TranscriptDisplay display(file.output(), GetParam().flush);
  ConsoleCells console(display);
  showScreen(console, 1);
  console.clear();
  EXPECT_EQ(file.text(), "") << "written before the wait for a key";
  display.present(1, 1, true);
  EXPECT_EQ(file.text(), GetParam().writtenBeforeTheNextKey ? screenPage(1) : "");
  showScreen(console, 2);
  display.finish();
  EXPECT_EQ(file.text(), screenPage(1) + " 2 / 9\nreponse a corriger? A\n");
}

INSTANTIATE_TEST_SUITE_P(Cases, TranscriptFlushing,
                         ::testing::Values(FlushCase{"OperatorTyping", TranscriptFlush::beforeEachKey, true},
                                           FlushCase{"KeysFromAFile", TranscriptFlush::whenFull, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TranscriptFromAFile, GoesOutInLargeBlocksAsItFillsAndWholeAtTheEnd) {
  OutputFile file;
  TranscriptDisplay display(file.output(), TranscriptFlush::whenFull);
  ConsoleCells console(display);
  std::string expected;
  std::size_t writtenBefore = 0;
  std::size_t blocks = 0;
  for (int number = 1; number <= 10000; ++number) {
    showScreen(console, number % 9 + 1);
    console.clear();
    display.present(1, 1, true);
    expected += screenPage(number % 9 + 1);
    const std::size_t written = file.size();
    if (written != writtenBefore) {
      ++blocks;
      EXPECT_GE(written - writtenBefore, std::size_t{1} << 14) << "a block of " << written - writtenBefore;
      EXPECT_EQ(file.text(), expected.substr(0, written));
      writtenBefore = written;
    }
  }
  EXPECT_GE(blocks, 4u) << "the transcript waited for the end";
  display.finish();
  EXPECT_EQ(file.text(), expected);
}

// The bounds the console keeps of its own rows, through a whole run: text
// with trailing blanks, a character erased back to a blank, a row left blank
// between two others, rows scrolled off the top, a clearing and the end.
TEST(TranscriptOfAConsole, HoldsEachRowUpToItsLastCharacter) {
  OutputFile file;
  TranscriptDisplay transcript(file.output(), TranscriptFlush::whenFull);
  testing::FakePlatform fake;
  Console console({transcript, fake.keyboard, fake.speaker, fake.clock, fake.threads});
  console.openConsole();
  console.printText("abc   ");
  console.endLine();
  console.endLine();
  const auto write = [&console](std::initializer_list<unsigned char> bytes) {
    for (const unsigned char byte : bytes) console.writeByte(byte);
  };
  write({'x', 'y', Console::backOneColumnByte, ' '});
  console.endLine();
  write({'z', Console::backOneColumnByte, ' '});
  console.clearScreen();
  std::string expected = "abc\n\nx\n\f\n";
  for (int line = 1; line <= 26; ++line) {
    console.printText(std::to_string(line));
    console.endLine();
    expected += std::to_string(line) + "\n";
  }
  console.closeConsole();
  EXPECT_EQ(file.text(), expected);
}

}  // namespace
}  // namespace placings
