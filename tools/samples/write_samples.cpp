// Writes the sample files of the Mueller family, or says what their
// converted GEDCOM files hold.
//
// Usage: write_samples FOLDER            (FOLDER/stirpex, cognata, arbolix)
//        write_samples --counts FORMAT   (stirpex, cognata or arbolix: one
//                                         "NAME COUNT" line per count)
//        write_samples --large FOLDER    (the large family, for the readers)
//        write_samples --large-counts FORMAT
#include <cstdio>
#include <exception>
#include <string>

#include "tools/samples/large_family.h"
#include "tools/samples/sample_files.h"

int main(int argc, char** argv) {
  using namespace gedconv::samples;
  try {
    if (argc == 3 && std::string(argv[1]) == "--counts") {
      for (const auto& [name, count] : expectedCounts(sampleFamily(), argv[2])) {
        std::printf("%s %d\n", name.c_str(), count);
      }
      return 0;
    }
    if (argc == 3 && std::string(argv[1]) == "--large-counts") {
      for (const auto& [name, count] : largeFamilyCounts(argv[2])) {
        std::printf("%s %d\n", name.c_str(), count);
      }
      return 0;
    }
    if (argc == 3 && std::string(argv[1]) == "--large") {
      writeSamples(largeFamily(), argv[2]);
      return 0;
    }
    if (argc == 2 && argv[1][0] != '-') {
      writeSamples(sampleFamily(), argv[1]);
      return 0;
    }
    std::fprintf(stderr,
                 "usage: write_samples FOLDER | --counts FORMAT | --large FOLDER | "
                 "--large-counts FORMAT\n");
    return 2;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "write_samples: %s\n", e.what());
    return 1;
  }
}
