/* The least a run of gedmodern can cost: reads INPUT once from its start,
 * converts its bytes from DOS code page 437 to UTF-8 with the C library's
 * iconv(3), writes them under a temporary name beside OUTPUT, makes them
 * durable and renames the file over OUTPUT.
 *
 * Usage: gedmodern_floor INPUT OUTPUT */
#include <fcntl.h>
#include <iconv.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>

static char in[64 * 1024];
static char out[3 * sizeof in];

int main(int argc, char** argv) {
  if (argc != 3) {
    fprintf(stderr, "usage: gedmodern_floor INPUT OUTPUT\n");
    return 2;
  }
  iconv_t cd = iconv_open("UTF-8", "CP437");
  if (cd == (iconv_t)-1) {
    perror("iconv_open");
    return 1;
  }
  int input = open(argv[1], O_RDONLY);
  if (input < 0) {
    perror(argv[1]);
    return 1;
  }
  char temporary[4096];
  if (snprintf(temporary, sizeof temporary, "%s.floor.tmp", argv[2]) >= (int)sizeof temporary) {
    fprintf(stderr, "%s: name too long\n", argv[2]);
    return 1;
  }
  int output = open(temporary, O_WRONLY | O_CREAT | O_TRUNC, 0666);
  if (output < 0) {
    perror(temporary);
    return 1;
  }
  ssize_t got;
  while ((got = read(input, in, sizeof in)) > 0) {
    char* from = in;
    size_t fromLeft = (size_t)got;
    char* to = out;
    size_t toLeft = sizeof out;
    /* Code page 437 has a character for every byte, each on its own. */
    if (iconv(cd, &from, &fromLeft, &to, &toLeft) == (size_t)-1) {
      perror("iconv");
      return 1;
    }
    size_t size = sizeof out - toLeft;
    if (write(output, out, size) != (ssize_t)size) {
      perror(temporary);
      return 1;
    }
  }
  if (got < 0 || fsync(output) != 0 || close(output) != 0 || rename(temporary, argv[2]) != 0) {
    perror(argv[2]);
    return 1;
  }
  close(input);
  iconv_close(cd);
  return 0;
}
