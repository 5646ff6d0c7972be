// readEntry, the field rule, textToNumber and the fatal error report.
#include <cmath>
#include <string>

#include "console/console.h"

namespace placings {

namespace {
constexpr unsigned char backOneColumn = 29;
constexpr unsigned char firstPrintable = 32;
constexpr unsigned char lastPrintable = 126;
// The editing keys are told apart by their character code alone, whatever
// key code comes with it: Ctrl+H is a Backspace and Ctrl+M an Enter, as on
// the PC. Only the Left arrow, which gives no character, needs its key code.
bool isLeftArrow(Key key) { return key.character == 0 && key.keyCode == keys::leftArrow.keyCode; }

bool isDigit(char c) { return c >= '0' && c <= '9'; }
}  // namespace

Key Console::waitKey() {
  platform_.display.present(cursorRow_, cursorColumn_, cursorVisible_);
  const KeyEvent event = platform_.keyboard.waitKey();
  if (event.kind == KeyEvent::Kind::key) return event.key;
  platform_.keyboard.discardTypedAhead();
  throw ProgramEnd{event.kind == KeyEvent::Kind::inputEnded};
}

std::string Console::readEntry(std::string_view prompt) {
  writeBytes(prompt);
  writeBytes("? ");

  std::string line;
  setCursorVisible(true);
  auto eraseLast = [&] {
    line.pop_back();
    writeByte(backOneColumn);
    writeByte(' ');
    writeByte(backOneColumn);
  };
  for (;;) {
    const Key key = waitKey();
    if (key.character == keys::enter.character) break;
    if (key.character >= firstPrintable && key.character <= lastPrintable) {
      if (line.size() < maxEntryLength) {
        line += static_cast<char>(key.character);
        writeByte(key.character);
      }
    } else if (key.character == keys::backspace.character || isLeftArrow(key)) {
      if (!line.empty()) eraseLast();
    } else if (key.character == keys::escape.character) {
      while (!line.empty()) eraseLast();
    }
    // Every other key is ignored: no echo, no beep.
  }
  setCursorVisible(false);
  endLine();
  return takeField(line);
}

std::string takeField(std::string_view line) {
  const auto start = line.find_first_not_of(' ');
  if (start == std::string_view::npos) return {};
  line.remove_prefix(start);
  if (line.front() == '"') {
    line.remove_prefix(1);
    return std::string(line.substr(0, line.find('"')));
  }
  return std::string(line.substr(0, line.find(',')));
}

Extended textToNumber(std::string_view text) {
  const auto start = text.find_first_not_of(' ');
  if (start == std::string_view::npos) return 0;
  text.remove_prefix(start);

  std::size_t at = 0;
  long long mantissa = 0;
  int digitCount = 0;
  int fractionDigits = 0;
  auto takeDigits = [&](bool fraction) {
    while (at < text.size() && isDigit(text[at])) {
      // Past 18 digits the result is 0 anyway; stop accumulating before
      // the whole number could overflow.
      if (++digitCount <= 18) mantissa = mantissa * 10 + (text[at] - '0');
      if (fraction) ++fractionDigits;
      ++at;
    }
  };
  takeDigits(false);
  if (at < text.size() && text[at] == '.') {
    ++at;
    takeDigits(true);
  }
  if (digitCount > 18) return 0;

  long exponent = 0;
  if (at < text.size() && (text[at] == 'E' || text[at] == 'e' || text[at] == 'D' || text[at] == 'd')) {
    ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
      negative = text[at] == '-';
      ++at;
    }
    if (at >= text.size() || !isDigit(text[at])) return 0;
    long magnitude = 0;
    while (at < text.size() && isDigit(text[at])) {
      if (magnitude <= 324) magnitude = magnitude * 10 + (text[at] - '0');
      ++at;
    }
    if (magnitude > 324) return 0;
    exponent = negative ? -magnitude : magnitude;
  }

  const long scale = exponent - fractionDigits;
  if (scale < -306 || scale > 306) return 0;
  const Extended whole = static_cast<Extended>(mantissa);
  // Dividing by an exact power of ten rounds once, where multiplying by an
  // inexact negative power would round twice.
  if (scale >= 0) return whole * std::pow(10.0L, static_cast<Extended>(scale));
  return whole / std::pow(10.0L, static_cast<Extended>(-scale));
}

void Console::reportFatalError(int errorNumber, int place) {
  endLine();
  printText("Error");
  printNumber(static_cast<Single>(errorNumber));
  printText(" at pgm-ctr:");
  printNumber(static_cast<Single>(place));
  throw ProgramEnd{};
}

}  // namespace placings
