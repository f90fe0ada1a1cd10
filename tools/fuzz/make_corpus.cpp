// Writes the seed corpus of the fuzz targets (seeds.h). Usage:
// fuzz_make_corpus FOLDER; the seeds go to FOLDER/<target>/<name>, those
// longer than the fuzzers read to FOLDER/replay_only/<target>/<name>. The
// corpus in the repository holds what this program writes, the inputs of
// past findings and the minimised inputs the fuzzers grew (see README.md).
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "tools/fuzz/seeds.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: fuzz_make_corpus FOLDER\n");
    return 2;
  }
  const std::filesystem::path folder(argv[1]);
  for (const gedconv::Seed& seed : gedconv::corpusSeeds()) {
    const std::filesystem::path target =
        seed.fuzzed ? folder / seed.target : folder / "replay_only" / seed.target;
    std::filesystem::create_directories(target);
    std::ofstream(target / seed.name, std::ios::binary) << seed.bytes;
  }
  return 0;
}
