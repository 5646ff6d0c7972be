// The terminal modes the program changes, and putting back everything it
// changes at the terminal. The saved modes live in this file's own storage,
// not in an object, because a crash signal handler must reach them: there is
// one keyboard terminal and one display terminal per process, often the same
// device.
//
// Output processing stays on everywhere (OPOST, ONLCR): another program
// writing lines to the same terminal (`placings | tee log >/dev/tty`) must
// not staircase, and the display sends LF only at column 1 or after CR, so
// the CR that ONLCR adds changes nothing. Only the output flags that would
// garble drawing are switched off, and only on the terminal drawn on.
#pragma once

namespace placings::terminal_modes {

// Saves the modes of the keyboard's terminal and of the display's (each -1
// when there is none, the same fd or device once), then switches them:
// the keyboard's to raw input (no echo, no canonical input, no signal keys,
// no flow control, no CR/LF translation of input), the display's out of the
// output flags that would move or change what is drawn (OCRNL, ONOCR,
// ONLRET, OLCUC). A descriptor that is not a terminal is left alone.
// Returns whether the keys come from a terminal.
bool enterRawMode(int keyboardFd, int displayFd);
// The modes switched again after the process was stopped and continued.
void resumeRawMode();
// Puts the saved modes back. Never waits for output to drain: a terminal
// that does not read must not hold the program. Safe to call more than
// once, and when raw mode was never entered.
void leaveRawMode();
// The keyboard terminal's erase character as it was before raw mode (127 if
// none).
unsigned char savedEraseCharacter();

// The terminal the display draws on (-1: none). restoreTerminal() writes the
// bytes that undo the display's changes there.
void setDisplayTerminal(int fd);

// Async-signal-safe: the saved modes back at once, and on the display's
// terminal the whole screen as scrolling area, the cursor shown where it
// stands and the default attributes, as far as the terminal takes them at
// once (the rest is dropped: a crash must not wait for a reader). For crash
// signals and suspending.
void restoreTerminal();

}  // namespace placings::terminal_modes
