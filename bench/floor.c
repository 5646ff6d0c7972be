/* The floor of the terminal benchmark: the least that a program at a terminal
 * can do. It enters raw mode, draws the same first screen as placings (the
 * credits and the subject-count prompt) with one write, then echoes every
 * byte it reads, one write per byte. Ctrl+\ or the end of input ends it. */
#include <termios.h>
#include <unistd.h>

static const char firstScreen[] =
    "\033[H\033[2J"
    "\033[7;11HPREPARE PAR PALUSKET AGR. ET DOVRANIK DTA."
    "\033[8;11HKESTRAVIN."
    "\033[14;2HLe nombre de sujets par classe peut-etre entre 3 et 9 sujets."
    "\033[17;2HNombre de sujets? ";

int main(void) {
  struct termios saved;
  int raw = tcgetattr(STDIN_FILENO, &saved) == 0;
  if (raw) {
    struct termios mode = saved;
    cfmakeraw(&mode);
    tcsetattr(STDIN_FILENO, TCSANOW, &mode);
  }
  if (write(STDOUT_FILENO, firstScreen, sizeof firstScreen - 1) < 0) return 1;
  for (;;) {
    unsigned char byte;
    if (read(STDIN_FILENO, &byte, 1) != 1 || byte == 0x1c) break;
    if (write(STDOUT_FILENO, &byte, 1) != 1) break;
  }
  if (raw) tcsetattr(STDIN_FILENO, TCSANOW, &saved);
  return 0;
}
