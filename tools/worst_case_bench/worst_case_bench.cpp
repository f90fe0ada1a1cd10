// Times the converters on inputs built to be slow: every card holding as
// many spouse slots as its size allows, a continuation chain through every
// card of the file, 4000 persons with 8 marriages each, and a PCINDEX of
// 100000 pairs. Each input is written to a scratch folder and converted in
// this process on the host file system, the screen thrown away; the best of
// several runs is shown with the input and output sizes and the exit code.
//
// Usage: worst_case_bench [runs]   (default 3)
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "arbged/run_arbged.h"
#include "arbged/testing/arbolix_encoder.h"
#include "cardconv/card_converter.h"
#include "cardconv/card_layout.h"
#include "cardconv/testing/card_encoder.h"
#include "platform/console.h"
#include "platform/system.h"
#include "platform/testing/quiet_console.h"

namespace fs = std::filesystem;
namespace cl = gedconv::card_layout;
using gedconv::ArbolixFiles;
using gedconv::CardFileBuilder;
using gedconv::PersonCard;

namespace {

using Clock = std::chrono::steady_clock;


struct WorstCase {
  std::string label;
  std::vector<std::pair<std::string, std::string>> files;  // name, bytes
  std::vector<std::string> answers;
  std::function<int(gedconv::Console&, gedconv::FileSystem&)> convert;
};

const std::string kName = "SURNAME,GIVEN##";  // the name text of every card

// The spouse slots a card of `cardSize` bytes holds after its name, in a
// file whose marriage area is not shifted; at most the 255 a count byte can
// say.
int slotsThatFit(int cardSize, int linkStartBase) {
  const int linkStart = static_cast<int>(kName.size()) - 1 + linkStartBase;
  return std::min(255, (cardSize - linkStart) / cl::kSpouseSlotSize);
}

// Couples on cards 1..2 * couples, each card with `slots` spouse slots that
// all name the partner, so that every slot searches the marriage tables and
// finds the one marriage of the couple.
std::string fullSlots(CardFileBuilder builder, int couples, int slots) {
  for (int n = 1; n <= 2 * couples; ++n) {
    PersonCard card;
    card.flag = n % 2 == 1 ? 1 : 2;
    card.name = kName;
    const int partner = n % 2 == 1 ? n + 1 : n - 1;
    for (int k = 0; k < slots; ++k) card.spouses.push_back({partner, {k % 28 + 1, 6, 1880}, "PLACE"});
    builder.person(n, card);
  }
  return builder.bytes();
}

// `starts` start cards whose continuation leads into one chain through
// every other card of the file, each full of note text.
std::string chainThroughEveryCard(CardFileBuilder builder, int cards, int starts) {
  const int noteBytes = builder.cardSize() - cl::kContinuationNotes;
  std::string note;
  while (static_cast<int>(note.size()) < noteBytes) note += "NOTE TEXT OF A LONG CHAIN ";
  note.resize(static_cast<size_t>(noteBytes));
  for (int n = 1; n <= starts; ++n) {
    PersonCard card;
    card.name = kName;
    card.continuation = starts + 1;
    builder.person(n, card);
  }
  for (int n = starts + 1; n <= cards; ++n) {
    builder.continuation(n, {.next = n < cards ? n + 1 : 0, .notes = note});
  }
  return builder.bytes();
}

// 4000 persons, each named in MINDEX with 8 of the 1500 marriages; the
// marriages join persons 2m-1 and 2m.
ArbolixFiles manyMarriagesPerPerson() {
  gedconv::ArbolixSet set;
  for (int p = 1; p <= 4000; ++p) {
    set.persons.push_back({double(p), "Surname", "Given", p % 2 == 1 ? "M" : "F", {}, {}, {}});
    for (int k = 0; k < 8; ++k) set.marriageIndex.push_back({p, (p * 8 + k) % 1500 + 1});
  }
  for (int m = 1; m <= 1500; ++m) {
    set.marriages.push_back({1, double(2 * m - 1), double(2 * m), {"01 Jan 1900", "Place", "", ""}});
  }
  return encodeArbolixSet(set);
}

// The persons and marriages of the set above, and a PCINDEX of `pairs`
// parent/child pairs whose first line says `count`.
ArbolixFiles manyPairs(int count, int pairs) {
  gedconv::ArbolixSet set;
  for (int p = 1; p <= 4000; ++p) {
    set.persons.push_back({double(p), "Surname", "Given", p % 2 == 1 ? "M" : "F", {}, {}, {}});
  }
  for (int m = 1; m <= 1500; ++m) {
    set.marriages.push_back({1, double(2 * m - 1), double(2 * m), {}});
    set.marriageIndex.push_back({2 * m - 1, m});
    set.marriageIndex.push_back({2 * m, m});
  }
  ArbolixFiles files = encodeArbolixSet(set);
  std::vector<gedconv::IndexPair> list;
  for (int i = 0; i < pairs; ++i) {
    const int m = i / 2 % 1500 + 1;
    const int parent = i % 2 == 0 ? 2 * m - 1 : 2 * m;
    list.push_back({parent, 3001 + i / 2 % 1000});
  }
  files.pcindex = gedconv::encodeIndex(count, list);
  return files;
}

std::vector<std::pair<std::string, std::string>> arbolixFiles(const ArbolixFiles& files) {
  return {{"MARRFILE", files.marrfile}, {"MINDEX", files.mindex}, {"PCINDEX", files.pcindex},
          {"PERSFILE", files.persfile}};
}

std::vector<WorstCase> worstCases() {
  auto stxged = [](gedconv::Console& console, gedconv::FileSystem& files) {
    return runCardConverter(gedconv::stirpexVariant(), console, files);
  };
  auto cogged = [](gedconv::Console& console, gedconv::FileSystem& files) {
    return runCardConverter(gedconv::cognataVariant(), console, files);
  };
  auto arbged = [](gedconv::Console& console, gedconv::FileSystem& files) {
    return runArbged(console, files);
  };
  const std::vector<std::string> stirpexAnswers = {"Y", "IN.CRD", "", "", "OUT.GED"};
  const std::vector<std::string> cognataAnswers = {"Y", "IN.CRD", "OUT.GED"};
  const std::vector<std::string> arbolixAnswers = {"Y", "A", "OUT.GED"};

  // A Stirpex card large enough for 255 slots; the most couples the
  // marriage tables hold.
  const int bigCard = static_cast<int>(kName.size()) - 1 + cl::kStirpexLinkStart + 255 * cl::kSpouseSlotSize;
  const int stirpexSlots = slotsThatFit(bigCard, cl::kStirpexLinkStart);
  const int cognataSlots = slotsThatFit(cl::kCognataCardSize, cl::kCognataLinkStart);
  std::vector<WorstCase> cases;
  cases.push_back({"STXGED: 2999 couples, " + std::to_string(stirpexSlots) + " slots on every card of " +
                       std::to_string(bigCard) + " bytes",
                   {{"IN.CRD", fullSlots(CardFileBuilder::stirpex(bigCard, 1024), 2999, stirpexSlots)}},
                   stirpexAnswers, stxged});
  cases.push_back({"STXGED: 2999 couples, 3 slots on every card of 512 bytes",
                   {{"IN.CRD", fullSlots(CardFileBuilder::stirpex(), 2999,
                                         slotsThatFit(512, cl::kStirpexLinkStart))}},
                   stirpexAnswers, stxged});
  cases.push_back({"COGGED: 1999 couples, " + std::to_string(cognataSlots) + " slots on every card",
                   {{"IN.CRD", fullSlots(CardFileBuilder::cognata(), 1999, cognataSlots)}}, cognataAnswers,
                   cogged});
  cases.push_back({"STXGED: one chain through all 7935 cards",
                   {{"IN.CRD", chainThroughEveryCard(CardFileBuilder::stirpex(), 7935, 1)}}, stirpexAnswers,
                   stxged});
  cases.push_back({"STXGED: 8 persons sharing a chain through 7927 cards",
                   {{"IN.CRD", chainThroughEveryCard(CardFileBuilder::stirpex(), 7935, 8)}}, stirpexAnswers,
                   stxged});
  cases.push_back({"COGGED: one chain through all 32767 cards",
                   {{"IN.CRD", chainThroughEveryCard(CardFileBuilder::cognata(), 32767, 1)}}, cognataAnswers,
                   cogged});
  cases.push_back({"ARBGED: 4000 persons with 8 marriages each",
                   arbolixFiles(manyMarriagesPerPerson()), arbolixAnswers, arbged});
  cases.push_back({"ARBGED: PCINDEX of 100000 pairs, count 32767",
                   arbolixFiles(manyPairs(32767, 100000)), arbolixAnswers, arbged});
  cases.push_back({"ARBGED: PCINDEX of 100000 pairs, count 100000",
                   arbolixFiles(manyPairs(100000, 100000)), arbolixAnswers, arbged});
  return cases;
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
  std::string pattern = (fs::temp_directory_path() / "worst-case-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) {
    std::perror("mkdtemp");
    return 1;
  }
  const fs::path folder = pattern;
  const fs::path previous = fs::current_path();

  std::printf("%-62s %10s %10s %5s %9s\n", "input", "in bytes", "out bytes", "exit", "seconds");
  for (const WorstCase& worst : worstCases()) {
    for (const auto& [name, bytes] : worst.files) std::ofstream(folder / name, std::ios::binary) << bytes;
    uintmax_t inBytes = 0;
    for (const auto& [name, bytes] : worst.files) inBytes += bytes.size();
    double best = 1e9;
    int exitCode = -1;
    fs::current_path(folder);
    for (int run = 0; run < runs; ++run) {
      fs::remove(folder / "OUT.GED");
      gedconv::QuietConsole console(worst.answers);
      auto fileSystem = gedconv::makeSystemFileSystem();
      const Clock::time_point start = Clock::now();
      exitCode = worst.convert(console, *fileSystem);
      best = std::min(best, std::chrono::duration<double>(Clock::now() - start).count());
    }
    fs::current_path(previous);
    std::error_code none;
    const uintmax_t outBytes = fs::exists(folder / "OUT.GED") ? fs::file_size(folder / "OUT.GED") : 0;
    std::printf("%-62s %10ju %10ju %5d %9.3f\n", worst.label.c_str(), inBytes, outBytes, exitCode, best);
    std::fflush(stdout);
    for (const auto& entry : fs::directory_iterator(folder)) fs::remove(entry.path(), none);
  }
  fs::remove_all(folder);
  return 0;
}
