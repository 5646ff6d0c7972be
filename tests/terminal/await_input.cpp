// A small program for the terminal tests: starts the command named by its
// arguments only once input waits on standard input, without reading any of
// it. At a terminal still in its ordinary line mode that is once a whole line
// has been typed, so the command starts with keys typed ahead of it, already
// echoed by the terminal.
#include <poll.h>
#include <unistd.h>

#include <cerrno>

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  pollfd input{STDIN_FILENO, POLLIN, 0};
  while (poll(&input, 1, -1) < 0 && errno == EINTR) {
  }
  execv(argv[1], argv + 1);
  return 127;
}
