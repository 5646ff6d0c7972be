// The control bytes and escape sequences the program sends to the terminal,
// each named once here (ECMA-48 / VT100, as xterm and its kin know them), so
// that no other file spells one out.
#pragma once

#include <string>
#include <string_view>

namespace placings::control {

inline constexpr char backspace = '\b';       // BS: the cursor one column left
inline constexpr char carriageReturn = '\r';  // CR: the cursor to column 1 of its row
// LF: the cursor one row down; at the bottom of the scrolling area, the area
// scrolls up instead.
inline constexpr char lineFeed = '\n';

// SGR with no parameter: the default colours, which attribute 7 stands for.
inline constexpr std::string_view defaultAttributes = "\x1b[m";
// DECTCEM.
inline constexpr std::string_view hideCursor = "\x1b[?25l";
inline constexpr std::string_view showCursor = "\x1b[?25h";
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

}  // namespace placings::control
