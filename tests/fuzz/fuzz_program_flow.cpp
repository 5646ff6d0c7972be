// The whole program, from the start-up screen to its end, on arbitrary key
// bytes: runProgram on the fake platform, the bytes decoded by the real key
// decoder as the terminal's keyboard decodes them. At every wait for a key
// (after each key the flow has acted on) and at the end: row 25 blank; the
// cursor on rows 1 to 24 within the width, shown while a key is awaited;
// nothing on the screen but what the dialogue can show (its texts, the number
// texts and the echoed entries: codes 32 to 126, light grey on black, within
// the width); no more beeps than entries ended by Enter, every one sounded by
// the end; and the run ends only by the farewell, by Ctrl+Break or at the end
// of the keys, never by a fatal error report: the dialogs refuse every entry
// that could lead to one.
//
// Input: byte 0 sets the scene. Bit 0 set: the keys come from a pipe, where
// ESC and the byte after it are two keys, rather than from a terminal, where
// they are one Alt key. Bit 1 set: a display narrower than 80 columns, 40 +
// (byte 0 / 4) % 40 wide. The other bytes are what the operator types; 0xF5,
// which no terminal sends, stands for a pause (see TypedKeys).
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <functional>
#include <span>
#include <string>

#include "platform/key_decoder.h"
#include "platform/tee_display.h"
#include "platform/terminal_output.h"
#include "platform/transcript_display.h"
#include "program/dialogue_texts.h"
#include "program/program.h"
#include "support/fake_platform.h"

namespace {

using placings::Cell;
using placings::Key;
using placings::KeyDecoder;
using placings::KeyEvent;
using placings::testing::FakeDisplay;

// The checks, kept out of the coverage the fuzzer steers by, neither slow it
// down nor mislead it.
#define PLACINGS_NOT_COVERED __attribute__((no_sanitize("coverage")))

PLACINGS_NOT_COVERED void require(bool condition, const char* what) {
  if (condition) return;
  std::fprintf(stderr, "program flow invariant broken: %s\n", what);
  std::abort();
}

constexpr std::uint8_t pauseByte = 0xF5;

// The keyboard as the terminal's watch thread fills it, made deterministic.
// The bytes arrive in reads, each up to the next pause, and the pause then
// lets the escape delay pass (a lone ESC becomes Esc). The next read is made
// as soon as the flow takes the last key read so far, as if the operator
// typed on while the program works: a Ctrl+Break after a pause thus meets
// the flow while it prints, and one read together with keys wins over them,
// as the watch's mark does. Nothing after a Ctrl+Break is read; once the
// bytes run out the decoder is told of the end.
class TypedKeys final : public placings::Keyboard {
 public:
  // onWait is called at every wait for a key, before anything is read.
  TypedKeys(std::span<const std::uint8_t> bytes, KeyDecoder::Settings settings,
            std::function<void(const TypedKeys&)> onWait)
      : bytes_(bytes), decoder_(settings), onWait_(std::move(onWait)) {}

  KeyEvent waitKey() override {
    onWait_(*this);
    require(!ended_, "the flow waited for a key after its end");
    while (!breakMark_ && typedAhead_.empty() && !inputEnded_) read();
    if (takeBreakRequest()) return end(KeyEvent::Kind::breakRequested);
    if (typedAhead_.empty()) return end(KeyEvent::Kind::inputEnded);
    const Key key = typedAhead_.front();
    typedAhead_.pop_front();
    if (key == placings::keys::enter) ++enters_;
    if (typedAhead_.empty() && !inputEnded_) read();
    return KeyEvent{KeyEvent::Kind::key, key};
  }

  bool takeBreakRequest() override {
    if (!breakMark_) return false;
    breakMark_ = false;
    breakTaken_ = true;
    return true;
  }

  void discardTypedAhead() override { typedAhead_.clear(); }

  // The flow ended at a wait for a key, or at a Ctrl+Break met while it
  // printed: not by itself.
  bool endedByKeys() const { return ended_ || breakTaken_; }
  bool keysLeft() const { return !typedAhead_.empty(); }
  int enters() const { return enters_; }

 private:
  KeyEvent end(KeyEvent::Kind kind) {
    ended_ = true;
    return KeyEvent{kind, {}};
  }

  void read() {
    while (at_ < bytes_.size() && bytes_[at_] != pauseByte && !breakSeen_)
      deliver(decoder_.feed(bytes_[at_++]));
    if (breakSeen_) {
      // As the watch does: nothing after a Ctrl+Break is read.
      inputEnded_ = true;
    } else if (at_ < bytes_.size()) {
      ++at_;
      deliver(decoder_.timePassed(KeyDecoder::escapeDelay));
    } else {
      deliver(decoder_.endOfInput());
      inputEnded_ = true;
    }
  }

  void deliver(const KeyDecoder::Events& events) {
    for (const KeyEvent& event : events) {
      if (breakSeen_) return;
      switch (event.kind) {
        case KeyEvent::Kind::key:
          typedAhead_.push_back(event.key);
          break;
        case KeyEvent::Kind::breakRequested:
          breakSeen_ = true;
          breakMark_ = true;
          break;
        case KeyEvent::Kind::inputEnded:
          inputEnded_ = true;
          break;
      }
    }
  }

  std::span<const std::uint8_t> bytes_;
  std::size_t at_ = 0;
  KeyDecoder decoder_;
  std::function<void(const TypedKeys&)> onWait_;
  std::deque<Key> typedAhead_;
  bool breakMark_ = false;
  bool breakSeen_ = false;
  bool inputEnded_ = false;
  bool ended_ = false;       // a wait for a key was answered by an end
  bool breakTaken_ = false;  // the Ctrl+Break mark was taken at some point
  int enters_ = 0;
};

PLACINGS_NOT_COVERED void checkScreen(const FakeDisplay& display);

// Nothing reaches the screen but what the dialogue can show, and nothing on
// row 25 or past the width: checked whenever the screen is presented.
class CheckedDisplay final : public FakeDisplay {
 public:
  explicit CheckedDisplay(int width) : FakeDisplay(width) {}

  PLACINGS_NOT_COVERED void present(int cursorRow, int cursorColumn, bool cursorVisible) override {
    FakeDisplay::present(cursorRow, cursorColumn, cursorVisible);
    checkScreen(*this);
  }
};

PLACINGS_NOT_COVERED void checkCursor(const FakeDisplay& display) {
  require(display.lastCursorRow() >= 1 && display.lastCursorRow() <= placings::scrollingRows,
          "the cursor is outside rows 1..24");
  require(display.lastCursorColumn() >= 1 && display.lastCursorColumn() <= display.width(),
          "the cursor is outside the width");
}

// The whole screen as the display shows it.
PLACINGS_NOT_COVERED void checkScreen(const FakeDisplay& display) {
  for (int row = 1; row <= placings::screenRows; ++row) {
    for (int column = 1; column <= placings::maxScreenWidth; ++column) {
      const Cell cell = display.cell(row, column);
      if (row == placings::screenRows || column > display.width()) {
        require(cell == Cell{}, "a cell on row 25 or past the width is not blank");
      } else {
        require(cell.character >= 32 && cell.character <= 126, "a cell holds a character outside 32..126");
        require(cell.attribute == placings::lightGreyOnBlack, "a cell is not light grey on black");
      }
    }
  }
  checkCursor(display);
}

PLACINGS_NOT_COVERED void checkFarewell(const FakeDisplay& display) {
  std::string expected = placings::testing::farewell;
  expected.resize(static_cast<std::size_t>(display.width()), ' ');
  require(display.rowText(1) == expected, "the run ended by itself without the farewell line");
  for (int row = 2; row <= placings::screenRows; ++row) {
    require(display.rowText(row).find_first_not_of(' ') == std::string::npos,
            "the farewell screen holds more than the farewell line");
  }
  require(display.lastCursorRow() == 2 && display.lastCursorColumn() == 1,
          "the cursor is not below the farewell line");
}

// Standard output as a file in memory, one for the whole campaign, emptied
// before each input and read back at its end.
class MemoryFile {
 public:
  MemoryFile() : fd_(memfd_create("transcript", MFD_CLOEXEC)) { require(fd_ >= 0, "no memory file"); }
  ~MemoryFile() { close(fd_); }
  MemoryFile(const MemoryFile&) = delete;
  MemoryFile& operator=(const MemoryFile&) = delete;
  int emptied() const {
    require(ftruncate(fd_, 0) == 0 && lseek(fd_, 0, SEEK_SET) == 0, "the memory file cannot be emptied");
    return fd_;
  }
  PLACINGS_NOT_COVERED std::string text() const {
    std::string text;
    char buffer[4096];
    for (off_t at = 0;;) {
      const ssize_t count = pread(fd_, buffer, sizeof buffer, at);
      if (count <= 0) return text;
      text.append(buffer, static_cast<std::size_t>(count));
      at += count;
    }
  }

 private:
  int fd_;
};

PLACINGS_NOT_COVERED void checkTranscript(const std::string& transcript) {
  for (const char c : transcript) {
    const auto byte = static_cast<unsigned char>(c);
    require((byte >= 32 && byte <= 126) || c == '\n' || c == '\f',
            "the transcript holds a byte other than a printable character, LF or FF");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const bool fromPipe = (data[0] & 1) != 0;
  const int width = (data[0] & 2) != 0 ? 40 + data[0] / 4 % 40 : placings::maxScreenWidth;

  CheckedDisplay display(width);
  static const MemoryFile file;
  placings::TerminalOutput output(file.emptied());
  placings::TranscriptDisplay transcript(output, placings::TranscriptFlush::whenFull);
  placings::TeeDisplay screenAndTranscript(display, transcript);
  placings::testing::FakeSpeaker speaker;
  placings::testing::ImmediateClock clock;
  placings::testing::PlainThreads threads;
  const auto atEachWait = [&](const TypedKeys& keys) {
    checkCursor(display);
    require(display.lastCursorVisible(), "the cursor is hidden while a key is awaited");
    // The player may lag behind the flow, never run ahead of it.
    require(speaker.tonesStarted() <= keys.enters(), "more beeps than entries");
  };
  TypedKeys keyboard({data + 1, size - 1}, {.eraseCharacter = 127, .escapeStartsAltKey = !fromPipe},
                     atEachWait);

  placings::runProgram({screenAndTranscript, keyboard, speaker, clock, threads});

  require(display.closed(), "the display was not closed");
  transcript.finish();
  checkTranscript(file.text());
  checkScreen(display);
  // The console waited for every queued beep before it closed.
  require(speaker.tonesStarted() <= keyboard.enters(), "more beeps than entries");
  require(speaker.tonesStarted() == 0 || speaker.silences() > 0, "a beep was still sounding at the end");
  if (keyboard.endedByKeys()) {
    require(!keyboard.keysLeft(), "keys typed ahead were not dropped at the end");
  } else {
    checkFarewell(display);
  }
  return 0;
}
