// Arbitrary key sequences typed into readEntry, from an arbitrary starting
// position, on a screen of 80 or 40 columns. At every wait for a key and
// after the entry ends, the screen must be exactly what the typed line
// predicts: the cells before the prompt and the prompt itself untouched
// (moved up only by scrolling), the line after it, blanks beyond; the cursor
// on rows 1 to 24 at the end of the line; and the entry, at most 255 bytes of
// codes 32 to 126, the first field of the line.
//
// Input: byte 0 picks the width, bytes 1 and 2 the starting row and column,
// byte 3 the prompt's length and byte 4 its characters; then one step per
// byte: 0xFF Ctrl+Break, 0xFE k the key with key code k and no character,
// 0xFD c k the key with character c and key code k, 0xFC n c the character c
// typed n + 1 times, any other byte the key giving that character; at most
// 1000 steps. When the steps run out the input ends.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/number_text.h"
#include "support/fake_platform.h"

namespace {

using placings::Cell;
using placings::Console;
using placings::Key;

// The checks compare thousands of cells per input; kept out of the coverage
// the fuzzer steers by, they neither slow it down nor mislead it.
#define PLACINGS_NOT_COVERED __attribute__((no_sanitize("coverage")))

PLACINGS_NOT_COVERED void require(bool condition, const char* what) {
  if (condition) return;
  std::fprintf(stderr, "readEntry invariant broken: %s\n", what);
  std::abort();
}

struct Step {
  bool isBreak = false;
  Key key{};
};

std::vector<Step> decodeSteps(const std::uint8_t* data, std::size_t size) {
  std::vector<Step> steps;
  std::size_t at = 0;
  const auto next = [&]() -> std::uint8_t { return at < size ? data[at++] : 0; };
  // Enough for a full line and its editing; longer inputs only cost time.
  constexpr std::size_t maxSteps = 1000;
  while (at < size && steps.size() < maxSteps) {
    const std::uint8_t byte = next();
    if (byte == 0xFF) {
      steps.push_back(Step{true, {}});
    } else if (byte == 0xFE) {
      steps.push_back(Step{false, Key{0, next()}});
    } else if (byte == 0xFD) {
      const std::uint8_t character = next();
      steps.push_back(Step{false, Key{character, next()}});
    } else if (byte == 0xFC) {
      const int count = next() + 1;
      const Key key{next(), 0};
      for (int i = 0; i < count && steps.size() < maxSteps; ++i) steps.push_back(Step{false, key});
    } else {
      steps.push_back(Step{false, Key{byte, 0}});
    }
  }
  return steps;
}

// The entry line as the operator's keys make it, by the editing table.
struct LineModel {
  std::string line;
  bool ended = false;

  void apply(Key key) {
    if (key.character == 13) {
      ended = true;
    } else if (key.character >= 32 && key.character <= 126) {
      if (line.size() < Console::maxEntryLength) line += static_cast<char>(key.character);
    } else if (key.character == 8 || (key.character == 0 && key.keyCode == 75)) {
      if (!line.empty()) line.pop_back();
    } else if (key.character == 27) {
      line.clear();
    }
  }
};

class Check {
 public:
  Check(Console& console, placings::testing::FakeDisplay& display, int width, std::string before,
        std::string promptShown)
      : console_(console),
        display_(display),
        width_(width),
        before_(std::move(before)),
        prompt_(std::move(promptShown)),
        lineStart_(static_cast<long>(before_.size() + prompt_.size())),
        lastEnd_(lineStart_) {}

  // The screen while waiting for a key, or after Enter when lineEnded. Every
  // cell is compared when the screen scrolled and at the end; otherwise the
  // cells that the last key may have changed.
  PLACINGS_NOT_COVERED void screen(const std::string& line, bool lineEnded, bool everyCell) {
    // Offsets count cells from row 1, column 1 of the screen as it was before
    // any scrolling.
    const long end = lineStart_ + static_cast<long>(line.size());
    long cursorOffset = end;
    if (lineEnded) cursorOffset = (end / width_ + 1) * width_;
    const long unscrolledRow = cursorOffset / width_ + 1;
    if (unscrolledRow - scrolled_ > placings::scrollingRows) {
      scrolled_ = unscrolledRow - placings::scrollingRows;
      everyCell = true;
    }

    require(console_.cursorRow() >= 1 && console_.cursorRow() <= placings::scrollingRows,
            "cursor row out of 1..24");
    require(console_.cursorRow() == unscrolledRow - scrolled_, "cursor row is not at the end of the line");
    require(console_.cursorColumn() == cursorOffset % width_ + 1,
            "cursor column is not at the end of the line");
    if (!lineEnded) {
      require(display_.lastCursorRow() == console_.cursorRow() &&
                  display_.lastCursorColumn() == console_.cursorColumn() && display_.lastCursorVisible(),
              "the cursor is not shown at the insertion point while waiting");
    }
    if (everyCell) {
      cells(scrolled_ * width_, (scrolled_ + placings::screenRows) * width_, line);
    } else {
      // Only a key that did not add to the line can have reached back into
      // the prompt.
      if (end <= lastEnd_) cells(static_cast<long>(before_.size()), lineStart_, line);
      cells(std::min(lastEnd_, end), std::max(lastEnd_, end) + 1, line);
    }
    lastEnd_ = end;
  }

 private:
  // Compares the cells from offset `from` up to `to` that are on the screen.
  PLACINGS_NOT_COVERED void cells(long from, long to, const std::string& line) {
    const long promptStart = static_cast<long>(before_.size());
    const long end = lineStart_ + static_cast<long>(line.size());
    for (long offset = std::max(from, scrolled_ * width_); offset < to; ++offset) {
      const long row = offset / width_ + 1 - scrolled_;
      const int column = static_cast<int>(offset % width_) + 1;
      if (row > placings::screenRows) break;
      const Cell shown = display_.cell(static_cast<int>(row), column);
      require(shown == console_.cell(static_cast<int>(row), column), "the display differs from the console");
      require(shown.attribute == placings::lightGreyOnBlack, "a cell lost its attribute");
      char expected = ' ';
      if (row == placings::screenRows) {
        require(shown.character == ' ', "something was written on row 25");
      } else if (offset < promptStart) {
        expected = before_[offset];
        require(static_cast<char>(shown.character) == expected, "a cell before the prompt changed");
      } else if (offset < lineStart_) {
        expected = prompt_[offset - promptStart];
        require(static_cast<char>(shown.character) == expected, "a cell of the prompt was erased");
      } else if (offset < end) {
        expected = line[offset - lineStart_];
      }
      require(static_cast<char>(shown.character) == expected, "a cell does not show the typed line");
    }
  }

  Console& console_;
  placings::testing::FakeDisplay& display_;
  int width_;
  std::string before_;
  std::string prompt_;
  long lineStart_;
  long lastEnd_;       // where the line ended at the last look
  long scrolled_ = 0;  // rows scrolled off the top so far
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 5) return 0;
  const int width = data[0] & 1 ? 40 : 80;
  const int startRow = 1 + data[1] % placings::scrollingRows;
  const int startColumn = 1 + data[2] % width;
  const int promptLength = data[3] % width;
  std::string prompt;
  for (int i = 0; i < promptLength; ++i) prompt += static_cast<char>(32 + (data[4] + 7 * i) % 95);
  const std::vector<Step> steps = decodeSteps(data + 5, size - 5);

  placings::testing::FakePlatform fake(width);
  Console console(fake.platform());
  console.openConsole();
  console.clearScreen();
  // Marks in every cell before the starting position, so that any of them
  // erased or moved shows.
  std::string before;
  for (int i = 0; i < (startRow - 1) * width + (startColumn - 1); ++i) {
    before += static_cast<char>('!' + i % 90);
  }
  for (char c : before) console.writeByte(static_cast<unsigned char>(c));

  for (const Step& step : steps) {
    if (step.isBreak) {
      fake.keyboard.pressBreak();
    } else {
      fake.keyboard.press(step.key);
    }
  }

  Check check(console, fake.display, width, before, prompt + "? ");
  LineModel model;
  std::size_t waits = 0;
  fake.keyboard.onWait([&] {
    // Every wait but the first follows one step handed over.
    if (waits > 0) {
      const Step& step = steps[waits - 1];
      require(!step.isBreak, "readEntry went on after Ctrl+Break");
      model.apply(step.key);
      require(!model.ended, "readEntry went on after Enter");
    }
    ++waits;
    check.screen(model.line, false, false);
  });

  bool ended = false;
  std::string entry;
  try {
    entry = console.readEntry(prompt);
  } catch (const placings::ProgramEnd&) {
    ended = true;
  }
  require(waits >= 1, "readEntry never waited for a key");

  if (ended) {
    // Ctrl+Break or the end of input at the last wait: nothing more shown,
    // the keys typed ahead dropped.
    require(waits > steps.size() || steps[waits - 1].isBreak, "the program ended on an ordinary key");
    require(fake.keyboard.keysLeft() == 0, "keys typed ahead were not dropped");
    check.screen(model.line, false, true);  // nothing more shown since the last wait
    return 0;
  }

  require(waits <= steps.size(), "readEntry returned without a key");
  model.apply(steps[waits - 1].key);
  require(model.ended, "readEntry returned before Enter");
  require(entry.size() <= static_cast<std::size_t>(Console::maxEntryLength), "entry longer than 255");
  for (unsigned char c : entry) require(c >= 32 && c <= 126, "entry holds a code outside 32..126");
  require(entry == placings::takeField(model.line), "entry is not the first field of the typed line");
  require(!console.cursorVisible(), "the cursor is still shown after Enter");
  check.screen(model.line, true, true);
  return 0;
}
