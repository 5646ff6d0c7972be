/* The floor of the piped-class benchmark: the least that a program scoring a
 * class from a file can do. It reads every key on standard input and writes
 * the class's transcript, taken from the file named on its command line, to
 * standard output, both through stdio's buffers. */
#include <stdio.h>

int main(int argc, char** argv) {
  static char buffer[1 << 16];
  size_t count;
  FILE* transcript;
  if (argc != 2 || !(transcript = fopen(argv[1], "rb"))) {
    fprintf(stderr, "usage: piped_floor TRANSCRIPT < KEYS\n");
    return 2;
  }
  while ((count = fread(buffer, 1, sizeof buffer, stdin)) > 0) {
  }
  while ((count = fread(buffer, 1, sizeof buffer, transcript)) > 0) {
    if (fwrite(buffer, 1, count, stdout) != count) return 1;
  }
  fclose(transcript);
  return fflush(stdout) == 0 && !ferror(stdin) ? 0 : 1;
}
