// Raw mode on the keyboard's terminal, and putting back everything the
// program changes at the terminal. The saved modes live in this file's own
// storage, not in an object, because a crash signal handler must reach them:
// there is one terminal per process.
#pragma once

namespace placings::terminal_modes {

// Saves the modes of fd, then switches it to raw mode: no echo, no canonical
// input, no signal keys, no flow control, no CR/LF translation either way.
// Returns false, changing nothing, when fd is not a terminal.
bool enterRawMode(int fd);
// Raw mode again after the process was stopped and continued.
void resumeRawMode();
// Puts the saved modes back once the output has drained. Safe to call more
// than once, and when raw mode was never entered.
void leaveRawMode();
// The terminal's erase character as it was before raw mode (127 if none).
unsigned char savedEraseCharacter();

// The terminal the display draws on (-1: none). restoreTerminal() writes the
// bytes that undo the display's changes there.
void setDisplayTerminal(int fd);

// Async-signal-safe: the saved modes back at once, and on the display's
// terminal the whole screen as scrolling area, the cursor shown where it
// stands and the default attributes. For crash signals and suspending.
void restoreTerminal();

}  // namespace placings::terminal_modes
