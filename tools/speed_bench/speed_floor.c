/* The least a conversion can cost: reads each input file once from its
 * start, writes BYTES bytes under a temporary name beside OUTPUT, makes them
 * durable and renames the file over OUTPUT, as the converters do with their
 * GEDCOM file.
 *
 * Usage: speed_floor OUTPUT BYTES [INPUT...] */
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

static char buffer[64 * 1024];

int main(int argc, char** argv) {
  if (argc < 3) {
    fprintf(stderr, "usage: speed_floor OUTPUT BYTES [INPUT...]\n");
    return 2;
  }
  for (int i = 3; i < argc; ++i) {
    int in = open(argv[i], O_RDONLY);
    if (in < 0) {
      perror(argv[i]);
      return 1;
    }
    ssize_t got;
    while ((got = read(in, buffer, sizeof buffer)) > 0) {
    }
    if (got < 0) {
      perror(argv[i]);
      return 1;
    }
    close(in);
  }

  char temporary[4096];
  if (snprintf(temporary, sizeof temporary, "%s.floor.tmp", argv[1]) >= (int)sizeof temporary) {
    fprintf(stderr, "%s: name too long\n", argv[1]);
    return 1;
  }
  int out = open(temporary, O_WRONLY | O_CREAT | O_TRUNC, 0666);
  if (out < 0) {
    perror(temporary);
    return 1;
  }
  memset(buffer, 'X', sizeof buffer);
  long long left = strtoll(argv[2], NULL, 10);
  while (left > 0) {
    size_t size = left < (long long)sizeof buffer ? (size_t)left : sizeof buffer;
    ssize_t written = write(out, buffer, size);
    if (written <= 0) {
      perror(temporary);
      return 1;
    }
    left -= written;
  }
  if (fsync(out) != 0 || close(out) != 0 || rename(temporary, argv[1]) != 0) {
    perror(argv[1]);
    return 1;
  }
  return 0;
}
