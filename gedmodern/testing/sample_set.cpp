// Writes a small Arbolix file set whose names and places hold DOS umlauts
// (code page 437) into the current folder, for the real-reader tests: the
// Müller family, three persons and one marriage.
#include <fstream>
#include <iostream>
#include <string>

#include "arbged/testing/arbolix_encoder.h"
#include "gedmodern/testing/dos_bytes.h"

namespace {

bool writeFile(const std::string& name, const std::string& bytes) {
  std::ofstream file(name, std::ios::binary | std::ios::trunc);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(file);
}

}  // namespace

int main() {
  using gedconv::test::dosBytes;
  auto dos = [](const char* text) { return dosBytes(text, 437); };
  gedconv::ArbolixSet set;
  set.persons = {
      {1, dos("Müller"), dos("Jürgen"), "M", {"05 jan 1890", dos("Düsseldorf"), "", ""}, {}, {}},
      {2, dos("Schröder"), dos("Käthe"), "F", {}, {"01 MAR 1960", dos("Köln"), "", ""}, {}},
      {3, dos("Müller"), dos("Jörg"), "M", {"02 FEB 1921", dos("Köln"), "", ""}, {}, {}},
  };
  set.marriages = {{1, 1, 2, {"12 May 1919", dos("Köln"), "", ""}}};
  set.marriageIndex = {{1, 1}, {2, 1}};
  set.parentChildIndex = {{1, 3}, {2, 3}};
  gedconv::ArbolixFiles files = gedconv::encodeArbolixSet(set);
  if (!writeFile("PERSFILE", files.persfile) || !writeFile("MARRFILE", files.marrfile) ||
      !writeFile("MINDEX", files.mindex) || !writeFile("PCINDEX", files.pcindex)) {
    std::cerr << "gedmodern_sample_set: cannot write the file set\n";
    return 1;
  }
  return 0;
}
