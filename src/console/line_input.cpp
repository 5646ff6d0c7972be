// readEntry: the operator's line typed and edited at the cursor.
#include <array>
#include <string>

#include "console/console.h"
#include "console/number_text.h"

namespace placings {

namespace {
// The editing keys are told apart by their character code alone, whatever
// key code comes with it: Ctrl+H is a Backspace and Ctrl+M an Enter, as on
// the PC. Only the Left arrow, which gives no character, needs its key code.
bool isLeftArrow(Key key) { return key.character == 0 && key.keyCode == keys::leftArrow.keyCode; }
}  // namespace

Key Console::waitKey() {
  platform_.display.present(cursorRow_, cursorColumn_, cursorVisible_);
  const KeyEvent event = platform_.keyboard.waitKey();
  if (event.kind != KeyEvent::Kind::key) endAtWait(event.kind);
  return event.key;
}

void Console::endAtWait(KeyEvent::Kind kind) {
  platform_.keyboard.discardTypedAhead();
  throw ProgramEnd{kind == KeyEvent::Kind::inputEnded};
}

template <typename Char>
void Console::writePrompt(std::basic_string_view<Char> prompt) {
  writeBytes(prompt);
  writeBytes(std::string_view("? "));
}

std::string Console::readEntry(std::string_view prompt) { return takeField(typeLine(prompt)); }

std::string Console::readLine(std::u32string_view prompt) { return std::string(typeLine(prompt)); }

template <typename Char>
std::string_view Console::typeLine(std::basic_string_view<Char> prompt) {
  writePrompt(prompt);
  std::array<char, maxEntryLength>& line = typedLine_;
  std::size_t length = 0;
  setCursorVisible(true);
  auto eraseLast = [&] {
    --length;
    writeByte(backOneColumnByte);
    writeByte(' ');
    writeByte(backOneColumnByte);
  };
  for (;;) {
    const Key key = waitKey();
    if (key.character == keys::enter.character) break;
    if (isPrintable(key.character)) {
      if (length < line.size()) {
        line[length++] = static_cast<char>(key.character);
        writeByte(key.character);
      }
    } else if (key.character == keys::backspace.character || isLeftArrow(key)) {
      if (length > 0) eraseLast();
    } else if (key.character == keys::escape.character) {
      while (length > 0) eraseLast();
    }
    // Every other key is ignored: no echo, no beep.
  }
  setCursorVisible(false);
  endLine();
  return std::string_view(line.data(), length);
}

}  // namespace placings
