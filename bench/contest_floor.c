/* The floor of the contest benchmark: reads the five files of a contest
   folder whole and splits them into lines and the lines into fields, the
   least that any tool must do with them, and prints the counts so that the
   work cannot be left out.
     contest_floor DIR */
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

static const char* const names[] = {"contest.toml", "classes.csv", "contestants.csv", "cards.csv",
                                    "reasons.csv"};

int main(int argc, char** argv) {
  if (argc != 2) {
    fprintf(stderr, "usage: contest_floor DIR\n");
    return 2;
  }
  long lines = 0;
  long fields = 0;
  for (size_t n = 0; n < sizeof names / sizeof names[0]; ++n) {
    char path[4096];
    snprintf(path, sizeof path, "%s/%s", argv[1], names[n]);
    const int fd = open(path, O_RDONLY);
    struct stat status;
    if (fd < 0 || fstat(fd, &status) != 0) {
      perror(path);
      return 1;
    }
    char* const text = malloc((size_t)status.st_size + 1);
    size_t size = 0;
    ssize_t got;
    while (text != NULL && (got = read(fd, text + size, (size_t)status.st_size - size)) > 0)
      size += (size_t)got;
    close(fd);
    if (text == NULL) return 1;
    for (const char* at = text; at < text + size; ++lines) {
      const char* line_end = memchr(at, '\n', (size_t)(text + size - at));
      if (line_end == NULL) line_end = text + size;
      for (const char* comma = at; (comma = memchr(comma, ',', (size_t)(line_end - comma))) != NULL; ++comma)
        ++fields;
      ++fields;
      at = line_end + 1;
    }
    free(text);
  }
  printf("%ld lines, %ld fields\n", lines, fields);
  return 0;
}
