// Fuzz target: the identification of an arbitrary file as a card file. It
// must end with an answer for any bytes, the same answer each time, and an
// answer whose parts agree with one another.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "gedconv/card_identification.h"
#include "gedconv/testing/sparse_file.h"

namespace gedconv {
namespace {

[[noreturn]] void finding(const std::string& what) {
  std::fprintf(stderr, "identify: %s\n", what.c_str());
  std::abort();
}

bool same(const Identification& a, const Identification& b) {
  return a.format == b.format && a.persons == b.persons && a.families == b.families &&
         a.reason == b.reason && a.summary == b.summary &&
         a.geometry.has_value() == b.geometry.has_value();
}

}  // namespace
}  // namespace gedconv

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace gedconv;
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  test::SparseFile file = test::SparseFile::of(bytes);
  const Identification result = identifyCardFile(file, "FUZZ.CRD");
  if (!same(result, identifyCardFile(file, "FUZZ.CRD"))) finding("two answers for one file");
  if (result.path != "FUZZ.CRD") finding("the path is " + result.path);
  if (result.reason.empty() || result.summary.empty()) finding("no reason or no summary");
  if (result.set || result.families) finding("a card file with an Arbolix set's parts");
  switch (result.format) {
    case SourceFormat::kStirpex:
    case SourceFormat::kCognata:
      if (!result.geometry || result.geometry->cards < 1) finding("a card file with no cards");
      if (result.persons && *result.persons < 0) finding("fewer than no people");
      break;
    case SourceFormat::kUnknown:
    case SourceFormat::kAmbiguous:
      if (result.persons || result.geometry) finding("people or cards for " + result.summary);
      break;
    case SourceFormat::kArbolix:
      finding("a single file taken for an Arbolix set");
  }
  return 0;
}
