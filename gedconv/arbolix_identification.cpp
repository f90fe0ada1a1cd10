#include "gedconv/arbolix_identification.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "arbged/arbolix_layout.h"
#include "arbged/arbolix_number.h"
#include "arbged/arbolix_tables.h"
#include "arbged/chunk_reader.h"
#include "arbged/index_file.h"
#include "arbged/record_file.h"
#include "base/run_end.h"

namespace gedconv {

namespace al = arbolix;

namespace {

// The whole number a number field stands for, as ARBGED rounds it; nullopt
// where ARBGED would end the run with "Overflow".
std::optional<int> wholeNumber(std::span<const uint8_t> field) {
  const double value = arbolixNumber(field);
  if (!(std::fabs(value) < 32767.5)) return std::nullopt;
  return roundedInteger(value);
}

struct RecordSample {
  int64_t records = 0;  // recordCount of the file
  int64_t present = 0;  // records that hold a person or a marriage, counted to the limit + 1
  int ownNumber = 0;    // PERSFILE: sampled persons whose number is their record's
  int otherNumber = 0;  // PERSFILE: sampled persons with another number
  int goodLinks = 0;    // MARRFILE: sampled spouses 0..persons
  int badLinks = 0;
};

RecordSample samplePersons(RecordFile& file) {
  RecordSample sample;
  sample.records = recordCount(file);
  const int64_t counted = std::min<int64_t>(sample.records, kPersonLimit + 1);
  for (int64_t r = 1; r <= counted; ++r) {
    readRecord(file, r);
    const std::optional<int> number = wholeNumber(file.bytes(al::persfile::kPersonNumber));
    // A number ARBGED cannot round counts against the file below.
    const bool holdsPerson = !number || *number >= 1;
    if (holdsPerson) ++sample.present;
    if (r > kSampledRecords || !holdsPerson) continue;
    if (number && *number == r) {
      ++sample.ownNumber;
    } else {
      ++sample.otherNumber;
    }
  }
  return sample;
}

RecordSample sampleMarriages(RecordFile& file, int64_t persons) {
  RecordSample sample;
  sample.records = recordCount(file);
  const int64_t counted = std::min<int64_t>(sample.records, kMarriageLimit + 1);
  for (int64_t r = 1; r <= counted; ++r) {
    readRecord(file, r);
    if (!isArbolixPositive(file.bytes(al::marrfile::kMark))) continue;
    ++sample.present;
    if (r > kSampledRecords) continue;
    for (al::Field spouse : {al::marrfile::kHusband, al::marrfile::kWife}) {
      const std::optional<int> number = wholeNumber(file.bytes(spouse));
      if (number && *number >= 0 && *number <= persons) {
        ++sample.goodLinks;
      } else {
        ++sample.badLinks;
      }
    }
  }
  return sample;
}

struct IndexSample {
  bool readable = false;  // the count and the sampled pairs read as ARBGED reads them
  int count = 0;
  int goodPairs = 0;  // both numbers within the records of the files they name
  int badPairs = 0;
};

// The count and the first pairs of an index whose first numbers name
// records 1..`firstLimit` and second ones 1..`secondLimit`, read as ARBGED
// reads them.
IndexSample sampleIndex(InputFile& file, int64_t firstLimit, int64_t secondLimit) {
  IndexSample sample;
  ChunkReader reader(file);
  ChunkReader::Cursor in(reader);
  try {
    sample.count = readIndexValue(in);
    const int64_t pairs = std::min<int64_t>(sample.count, kSampledPairs);
    for (int64_t i = 0; i < pairs; ++i) {
      const int first = readIndexValue(in);
      const int second = readIndexValue(in);
      if (first >= 1 && first <= firstLimit && second >= 1 && second <= secondLimit) {
        ++sample.goodPairs;
      } else {
        ++sample.badPairs;
      }
    }
  } catch (const RunEnd&) {
    // A value ARBGED cannot read, or an index that ends before its pairs.
    return sample;
  }
  sample.readable = true;
  return sample;
}

std::string countText(int64_t n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

}  // namespace

Identification identifyArbolixSet(std::string folder, ArbolixSetFiles files, ArbolixInputs inputs) {
  Identification result;
  result.path = std::move(folder);
  result.set = std::move(files);
  result.summary = "not an Arbolix file set, though its files have the Arbolix names";
  auto unknown = [&](std::string why) {
    result.reason = std::move(why);
    return std::move(result);
  };
  if (!inputs.persfile || !inputs.marrfile || !inputs.mindex || !inputs.pcindex) {
    return unknown("a file of the set cannot be read");
  }

  RecordFile persfile(std::move(inputs.persfile), al::persfile::kRecordLength);
  RecordFile marrfile(std::move(inputs.marrfile), al::marrfile::kRecordLength);
  const RecordSample persons = samplePersons(persfile);
  const int64_t personRecords = persons.records;
  const RecordSample marriages = sampleMarriages(marrfile, personRecords);
  const int64_t marriageRecords = marriages.records;
  const IndexSample mindex = sampleIndex(*inputs.mindex, personRecords, marriageRecords);
  const IndexSample pcindex = sampleIndex(*inputs.pcindex, personRecords, personRecords);

  if (persons.ownNumber < 1 || persons.otherNumber * 4 > persons.ownNumber) {
    return unknown("PERSFILE does not hold persons numbered as their records");
  }
  if (marriages.badLinks * 4 > marriages.goodLinks) {
    return unknown("MARRFILE names spouses that PERSFILE does not hold");
  }
  if (!mindex.readable || mindex.badPairs * 4 > mindex.goodPairs) {
    return unknown("MINDEX is not a marriage index of these files");
  }
  if (!pcindex.readable || pcindex.badPairs * 4 > pcindex.goodPairs) {
    return unknown("PCINDEX is not a parent/child index of these files");
  }

  result.format = SourceFormat::kArbolix;
  result.persons = persons.present;
  result.families = marriages.present;
  result.summary = "an Arbolix file set: " + countText(persons.present, "person", "persons") +
                   ", " + countText(marriages.present, "marriage", "marriages");
  result.reason =
      "PERSFILE: " + countText(personRecords, "record", "records") + ", " +
      std::to_string(persons.ownNumber) + " of the first " +
      std::to_string(std::min(personRecords, kSampledRecords)) +
      " numbered as their record; MARRFILE: " + countText(marriageRecords, "record", "records") +
      "; MINDEX: " + countText(mindex.count, "pair", "pairs") +
      "; PCINDEX: " + countText(pcindex.count, "pair", "pairs");
  if (persons.present > kPersonLimit) {
    result.reason += "; more persons than ARBGED can hold (" + std::to_string(kPersonLimit) + ")";
  }
  if (marriages.present > kMarriageLimit) {
    result.reason +=
        "; more marriages than ARBGED can hold (" + std::to_string(kMarriageLimit) + ")";
  }
  return result;
}

}  // namespace gedconv
