// The terminal display drawing straight into a terminal emulator (libvterm):
// after every frame the emulated screen equals the console's screen as the
// fake display keeps it, whatever printing, scrolling, clearing and resizing
// came before; rows below ours and columns past ours are left alone; and a
// frame sends only what changed.
#include "platform/terminal_display.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>
#include <vterm.h>

#include <algorithm>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "common/text.h"
#include "platform/terminal_output.h"
#include "support/fake_platform.h"

namespace placings::testing {
namespace {

// An emulated terminal that a TerminalDisplay draws on through a pipe, with
// a FakeDisplay beside it taking the same operations: the screen it should
// show. The cells the TerminalDisplay reads are kept here, as the console
// keeps its own.
class EmulatedDisplay {
 public:
  // before: bytes another program left on the terminal.
  EmulatedDisplay(int rows, int columns, std::string_view before = {})
      : size_{rows, columns}, width_(std::min(columns, maxScreenWidth)), model_(width_) {
    vterm_ = vterm_new(rows, columns);
    vterm_set_utf8(vterm_, 1);
    screen_ = vterm_obtain_screen(vterm_);
    callbacks_.settermprop = &EmulatedDisplay::onTermProp;
    vterm_screen_set_callbacks(screen_, &callbacks_, this);
    vterm_screen_reset(screen_, 1);
    feed(before);
    keepRowsBelowOurs();
    int ends[2];
    if (pipe(ends) != 0) throw std::runtime_error("pipe");
    readEnd_ = ends[0];
    writeEnd_ = ends[1];
    fcntl(readEnd_, F_SETFL, O_NONBLOCK);
    output_ = std::make_unique<TerminalOutput>(writeEnd_);
    display_ = std::make_unique<TerminalDisplay>(*output_, width_, [this] { return size_; });
    display_->open(console_);
    model_.open(console_);
  }

  ~EmulatedDisplay() {
    display_.reset();
    ::close(readEnd_);
    ::close(writeEnd_);
    vterm_free(vterm_);
  }

  EmulatedDisplay(const EmulatedDisplay&) = delete;
  EmulatedDisplay& operator=(const EmulatedDisplay&) = delete;

  int width() const { return width_; }

  // --- The console's operations, on both displays ---
  void text(int row, int column, std::string_view text) {
    // Each character of the UTF-8 text in a cell, as the console stores it.
    for (std::size_t at = 0, length = 0; at < text.size() && column <= width_; at += length)
      console_.store(row, column++, decodeAt(text, at, length));
  }
  // As the console reports them: before its own cells change.
  void scrollUp() {
    display_->scrollUp();
    scrollRowsUp(console_);
    model_.scrollUp();
  }
  void clear() {
    display_->clear();
    console_ = {};
    model_.clear();
  }
  // The bytes of the frame.
  std::string present(int row, int column, bool visible = true) {
    display_->present(row, column, visible);
    model_.present(row, column, visible);
    return drain();
  }
  std::string close(int row, int column) {
    display_->close(row, column);
    model_.close(row, column);
    return drain();
  }

  // The window changes size, and the terminal may lose what it showed; the
  // display is told, as the resize signal tells it.
  void resize(int rows, int columns, bool wipe) {
    size_ = {rows, columns};
    vterm_set_size(vterm_, rows, columns);
    if (wipe)
      feed(
          "\x1b"
          "7\x1b[2J\x1b"
          "8");
    keepRowsBelowOurs();
    display_->requestRepaint();
  }

  ::testing::AssertionResult showsModel() const {
    bool same = true;
    std::string expected;
    std::string emulated;
    for (int row = 1; row <= size_.rows; ++row) {
      const std::string wantedRow = expectedRow(row);
      const std::string shownRow = rowText(row);
      same = same && wantedRow == shownRow;
      expected += wantedRow + "|\n";
      emulated += shownRow + "|\n";
    }
    VTermPos cursor{};
    vterm_state_get_cursorpos(vterm_obtain_state(vterm_), &cursor);
    const int cursorRow = std::min(model_.lastCursorRow(), size_.rows);
    const int cursorColumn = std::min(model_.lastCursorColumn(), size_.columns);
    same = same && cursor.row + 1 == cursorRow && cursor.col + 1 == cursorColumn &&
           cursorVisible_ == model_.lastCursorVisible();
    if (same) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "expected screen, cursor " << cursorRow << "," << cursorColumn
                                         << (model_.lastCursorVisible() ? " shown" : " hidden") << ":\n"
                                         << expected << "emulated screen, cursor " << cursor.row + 1 << ","
                                         << cursor.col + 1 << (cursorVisible_ ? " shown" : " hidden") << ":\n"
                                         << emulated;
  }

 private:
  static int onTermProp(VTermProp prop, VTermValue* value, void* self) {
    if (prop == VTERM_PROP_CURSORVISIBLE)
      static_cast<EmulatedDisplay*>(self)->cursorVisible_ = value->boolean;
    return 1;
  }

  void feed(std::string_view bytes) {
    if (!bytes.empty()) vterm_input_write(vterm_, bytes.data(), bytes.size());
  }

  std::string drain() {
    std::string frame;
    char buffer[4096];
    for (ssize_t count; (count = read(readEnd_, buffer, sizeof buffer)) > 0;) frame.append(buffer, count);
    feed(frame);
    return frame;
  }

  // Rows past the console's are the terminal's own: they must stay as they
  // are now.
  void keepRowsBelowOurs() {
    rowsBelowOurs_.clear();
    for (int row = screenRows + 1; row <= size_.rows; ++row) rowsBelowOurs_.push_back(rowText(row));
  }

  std::string rowText(int row) const {
    std::string text;
    for (int column = 0; column < size_.columns; ++column) {
      VTermScreenCell cell{};
      vterm_screen_get_cell(screen_, VTermPos{row - 1, column}, &cell);
      const uint32_t character = cell.chars[0];
      text += character == 0 ? ' ' : character < 128 ? static_cast<char>(character) : '#';
    }
    return text;
  }

  std::string expectedRow(int row) const {
    if (row > screenRows) return rowsBelowOurs_[static_cast<std::size_t>(row - screenRows - 1)];
    std::string text;
    for (int column = 1; column <= size_.columns; ++column) {
      const char32_t character = column <= width_ ? model_.cell(row, column).character : ' ';
      // What the display draws for a character that would act on the
      // terminal; rowText() reads any other outside ASCII as '#'.
      text += !isShownAsIs(character) ? '?' : character < 128 ? static_cast<char>(character) : '#';
    }
    return text;
  }

  TerminalSize size_;
  int width_;
  // The console's screen, which the display reads.
  Screen console_{};
  FakeDisplay model_;
  VTerm* vterm_ = nullptr;
  VTermScreen* screen_ = nullptr;
  VTermScreenCallbacks callbacks_{};
  bool cursorVisible_ = true;
  std::vector<std::string> rowsBelowOurs_;
  int readEnd_ = -1;
  int writeEnd_ = -1;
  std::unique_ptr<TerminalOutput> output_;
  std::unique_ptr<TerminalDisplay> display_;
};

// What another program left on a terminal of 30 rows by 100 columns.
std::string otherProgramsScreen() {
  std::string bytes;
  for (int row = 1; row <= 30; ++row) {
    bytes += "\x1b[" + std::to_string(row) + "H" + std::string(100, static_cast<char>('a' + row % 26));
  }
  return bytes;
}

struct TerminalShape {
  const char* name;
  int rows;
  int columns;
  bool otherContent;  // what another program left fills the screen
};

void PrintTo(const TerminalShape& shape, std::ostream* out) { *out << shape.name; }

const TerminalShape shapes[] = {
    {"Standard", 25, 80, true},
    {"OneRowShort", 24, 80, true},
    {"TallAndWide", 30, 100, true},
    {"FortyColumns", 25, 40, false},
};

std::unique_ptr<EmulatedDisplay> emulate(const TerminalShape& shape) {
  return std::make_unique<EmulatedDisplay>(shape.rows, shape.columns,
                                           shape.otherContent ? otherProgramsScreen() : std::string());
}

// A dialogue screen: a counter on row 1, the question on row 2.
void countedQuestion(EmulatedDisplay& terminal, int count) {
  terminal.text(1, 1, " " + std::to_string(count) + " / 9");
  terminal.text(2, 1, "reponse a corriger? ");
}

class DisplayOnTerminal : public ::testing::TestWithParam<TerminalShape> {};

TEST_P(DisplayOnTerminal, ClearOfABlankScreenSendsNothing) {
  auto terminal = emulate(GetParam());
  terminal->present(1, 1);
  ASSERT_TRUE(terminal->showsModel());
  terminal->clear();
  terminal->clear();
  EXPECT_EQ(terminal->present(1, 1), "");
  EXPECT_TRUE(terminal->showsModel());
}

TEST_P(DisplayOnTerminal, SameScreenAfterAClearSendsNothing) {
  auto terminal = emulate(GetParam());
  countedQuestion(*terminal, 1);
  terminal->present(2, 21);
  ASSERT_TRUE(terminal->showsModel());
  terminal->clear();
  countedQuestion(*terminal, 1);
  EXPECT_EQ(terminal->present(2, 21), "");
  EXPECT_TRUE(terminal->showsModel());
}

TEST_P(DisplayOnTerminal, NextScreenSendsOnlyWhatDiffers) {
  auto terminal = emulate(GetParam());
  for (int count = 1; count <= 9; ++count) {
    terminal->clear();
    countedQuestion(*terminal, count);
    const std::string frame = terminal->present(2, 21);
    ASSERT_TRUE(terminal->showsModel()) << "screen " << count;
    // The entry typed there, one byte.
    terminal->text(2, 21, "D");
    EXPECT_EQ(terminal->present(2, 22), "D") << "screen " << count;
    if (count > 1) {
      EXPECT_EQ(frame.find("reponse"), std::string::npos) << "screen " << count;
      EXPECT_EQ(frame.find("\x1b[2J"), std::string::npos) << "screen " << count;
    }
  }
}

TEST_P(DisplayOnTerminal, ClearedRowsAreErasedWhateverTheyHeld) {
  auto terminal = emulate(GetParam());
  for (int row = 1; row <= screenRows; ++row) terminal->text(row, 1, std::string(80, 'x'));
  terminal->present(25, 1);
  ASSERT_TRUE(terminal->showsModel());
  // Some rows keep a little, some lose everything, row 25 changes alone.
  terminal->clear();
  terminal->text(1, 1, "xxxx");
  terminal->text(3, 78, "xxx");
  terminal->text(25, 1, std::string(79, 'x'));
  terminal->present(1, 5);
  EXPECT_TRUE(terminal->showsModel());
}

TEST_P(DisplayOnTerminal, ClearThenScroll) {
  auto terminal = emulate(GetParam());
  for (int line = 1; line <= 24; ++line) terminal->text(line, 1, "line " + std::to_string(line));
  terminal->text(25, 1, "row 25 stays");
  terminal->present(24, 8);
  ASSERT_TRUE(terminal->showsModel());

  // Lines printed after a clear, scrolling past row 24: first the same lines
  // moved up, which scrolling the old screen would give, then new ones.
  terminal->clear();
  terminal->text(25, 1, "row 25 stays");
  for (int line = 3; line <= 34; ++line) {
    const int row = std::min(line - 2, 24);
    if (line - 2 > 24) terminal->scrollUp();
    terminal->text(row, 1, "line " + std::to_string(line));
    if (line == 26) {
      terminal->present(24, 8);
      ASSERT_TRUE(terminal->showsModel()) << "after line " << line;
    }
  }
  terminal->present(24, 8);
  EXPECT_TRUE(terminal->showsModel());
  for (int scroll = 1; scroll <= 30; ++scroll) terminal->scrollUp();
  terminal->present(24, 1);
  EXPECT_TRUE(terminal->showsModel());
}

// Cursor moves next to the edges: the bottom of the scrolling area, once it
// is set, and the last column, where terminals hold the cursor.
TEST_P(DisplayOnTerminal, CursorMovesAtTheEdges) {
  auto terminal = emulate(GetParam());
  for (int line = 1; line <= 24; ++line) terminal->text(line, 1, "line " + std::to_string(line));
  terminal->present(24, 8);
  ASSERT_TRUE(terminal->showsModel());
  for (int line = 25; line <= 26; ++line) {
    terminal->scrollUp();
    terminal->text(24, 1, "line " + std::to_string(line));
  }
  terminal->present(24, 8);
  ASSERT_TRUE(terminal->showsModel());
  terminal->text(24, 1, "abc");
  terminal->text(25, 4, "x");
  terminal->present(25, 5);
  EXPECT_TRUE(terminal->showsModel());
  terminal->text(25, 5, "y");
  terminal->text(24, 6, "z");
  terminal->present(24, 7);
  EXPECT_TRUE(terminal->showsModel());

  const int last = terminal->width();
  terminal->text(3, last - 2, "end");
  terminal->present(3, last - 3);
  EXPECT_TRUE(terminal->showsModel());
  terminal->text(4, last, "e");
  terminal->text(5, 1, "next");
  terminal->present(5, 5);
  EXPECT_TRUE(terminal->showsModel());
}

TEST_P(DisplayOnTerminal, MovingTheCursorAloneLeavesItShown) {
  auto terminal = emulate(GetParam());
  countedQuestion(*terminal, 1);
  terminal->present(2, 21);
  const std::string frame = terminal->present(5, 7);
  EXPECT_FALSE(frame.empty());
  EXPECT_EQ(frame.find("\x1b[?25"), std::string::npos) << frame;
  EXPECT_TRUE(terminal->showsModel());
}

// Random mixes of the console's operations, with the texts of a dialogue so
// that screens share cells; every frame must leave the model on the screen.
TEST_P(DisplayOnTerminal, RandomOperationsKeepTheScreenEqualToTheModel) {
  const std::vector<std::string> texts{" 1 / 9",
                                       " 2 / 9",
                                       "reponse a corriger? ",
                                       "est-elle O/N? ",
                                       "x",
                                       " ",
                                       "    ",
                                       "la reponse est: -82",
                                       std::string(80, 'w'),
                                       "\x01\xc8\x85?",
                                       "Zo\xc3\xab \xce\xa9\xd0\xb6"};
  for (unsigned seed = 1; seed <= 12; ++seed) {
    auto terminal = emulate(GetParam());
    std::mt19937 random(seed);
    const auto below = [&](int bound) { return static_cast<int>(random() % static_cast<unsigned>(bound)); };
    std::string steps;
    int cursorRow = 1;
    int cursorColumn = 1;
    for (int step = 0; step < 150; ++step) {
      const int choice = below(100);
      if (choice < 35) {
        // Mostly at the top and the bottom, where the dialogue and the
        // scrolling happen.
        const int row = below(3) == 0 ? 1 + below(screenRows) : below(2) ? 1 + below(3) : 23 + below(3);
        const int column = 1 + below(terminal->width());
        const std::string& text = texts[static_cast<std::size_t>(below(static_cast<int>(texts.size())))];
        terminal->text(row, column, text);
        steps += " text" + std::to_string(row) + "," + std::to_string(column);
        continue;
      } else if (choice < 45) {
        const int scrolls = below(4) == 0 ? 1 + below(30) : 1;
        for (int scroll = 0; scroll < scrolls; ++scroll) terminal->scrollUp();
        steps += " scroll" + std::to_string(scrolls);
        continue;
      } else if (choice < 55) {
        terminal->clear();
        steps += " clear";
        continue;
      } else if (choice < 65 && cursorColumn < terminal->width()) {
        // A key typed at the cursor.
        terminal->text(cursorRow, cursorColumn, std::string(1, static_cast<char>('a' + below(26))));
        ++cursorColumn;
        terminal->present(cursorRow, cursorColumn);
        steps += " key";
      } else if (choice < 97) {
        cursorRow = 1 + below(screenRows);
        cursorColumn = 1 + below(terminal->width());
        const bool visible = below(5) != 0;
        terminal->present(cursorRow, cursorColumn, visible);
        steps += " present" + std::to_string(cursorRow) + "," + std::to_string(cursorColumn) +
                 (visible ? "" : "h");
      } else {
        const TerminalShape& shape = GetParam();
        const int rows = below(2) ? shape.rows : shape.rows - 6 + below(12);
        const int columns = below(2) ? shape.columns : shape.columns - 10 + below(30);
        const bool wipe = below(2) != 0;
        terminal->resize(rows, columns, wipe);
        steps += " resize" + std::to_string(rows) + "x" + std::to_string(columns) + (wipe ? "w" : "");
        continue;
      }
      ASSERT_TRUE(terminal->showsModel()) << "seed " << seed << ":" << steps;
    }
    terminal->close(cursorRow, cursorColumn);
    ASSERT_TRUE(terminal->showsModel()) << "seed " << seed << ":" << steps << " close";
  }
}

INSTANTIATE_TEST_SUITE_P(Shapes, DisplayOnTerminal, ::testing::ValuesIn(shapes),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace placings::testing
