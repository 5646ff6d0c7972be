// The control bytes and escape sequences of the terminal, each named once
// here (ECMA-48 / VT100, as xterm and its kin know them), so that no other
// file spells one out: those the program sends, and the control bytes the
// key decoder reads.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace placings::control {

// --- Control bytes ---
inline constexpr unsigned char backspace = 0x08;  // BS: the cursor one column left; a key too
// LF: the cursor one row down; at the bottom of the scrolling area, the area
// scrolls up instead.
inline constexpr unsigned char lineFeed = 0x0A;
inline constexpr unsigned char carriageReturn = 0x0D;  // CR: the cursor to column 1 of its row
inline constexpr unsigned char escape = 0x1B;          // ESC: starts a sequence, or the Esc key
inline constexpr unsigned char fileSeparator = 0x1C;   // FS: what Ctrl+\, the terminal's quit key, sends
inline constexpr unsigned char del = 0x7F;             // DEL: what most Backspace keys send

// BEL, as one write.
inline constexpr std::string_view ringBell = "\a";
// CR LF: the cursor to column 1 of the next row, the screen scrolling when it
// stands on the last row.
inline constexpr std::string_view newLine = "\r\n";

// --- Escape sequences ---
// SGR with no parameter: the default colours, which attribute 7 stands for.
inline constexpr std::string_view defaultAttributes = "\x1b[m";
// DECTCEM.
inline constexpr std::string_view hideCursor = "\x1b[?25l";
inline constexpr std::string_view showCursor = "\x1b[?25h";
// DECSC / DECRC: the cursor position kept, and put back.
inline constexpr std::string_view saveCursor =
    "\x1b"
    "7";
inline constexpr std::string_view restoreCursor =
    "\x1b"
    "8";
// ED 2: the whole screen blank; the cursor stays where it is.
inline constexpr std::string_view eraseScreen = "\x1b[2J";
// EL: blank from the cursor to the end of its row.
inline constexpr std::string_view eraseToEndOfRow = "\x1b[K";
// DECSTBM: rows 1..24 are the scrolling area, or the whole screen again.
// Either homes the cursor.
inline constexpr std::string_view scrollingAreaRows1To24 = "\x1b[1;24r";
inline constexpr std::string_view scrollingAreaWholeScreen = "\x1b[r";

// CSI, the start of the sequences below that take numbers.
inline constexpr std::string_view controlSequenceIntroducer = "\x1b[";

// CUP: the cursor to row, column; parameters that are 1 are left out
// (ESC [ r H, ESC [ H).
inline void appendCursorTo(std::string& out, int row, int column) {
  out += controlSequenceIntroducer;
  if (row != 1 || column != 1) out += std::to_string(row);
  if (column != 1) {
    out += ';';
    out += std::to_string(column);
  }
  out += 'H';
}

// CHA: the cursor to a column of its row.
inline void appendCursorToColumn(std::string& out, int column) {
  out += controlSequenceIntroducer;
  out += std::to_string(column);
  out += 'G';
}

// CUU: the cursor rows up, with no parameter for one row.
inline void appendCursorUp(std::string& out, int rows) {
  out += controlSequenceIntroducer;
  if (rows > 1) out += std::to_string(rows);
  out += 'A';
}

// The parts one after another as one constant, for a write that must be a
// single one and cannot build a string (a crash signal's handler).
template <const std::string_view&... parts>
struct Joined {
  static constexpr std::size_t size = (parts.size() + ...);
  static constexpr std::array<char, size> bytes = [] {
    std::array<char, size> joined{};
    auto at = joined.begin();
    ((at = std::copy(parts.begin(), parts.end(), at)), ...);
    return joined;
  }();
  static constexpr std::string_view value{bytes.data(), size};
};

// What undoes the display's changes at once: the whole screen as scrolling
// area (the cursor kept where it stands across it, which homes it), the
// default attributes, the cursor shown.
inline constexpr std::string_view handBack =
    Joined<saveCursor, scrollingAreaWholeScreen, restoreCursor, defaultAttributes, showCursor>::value;

}  // namespace placings::control
