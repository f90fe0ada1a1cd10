/*
 * Turns plain descriptions of persons, marriages and index pairs into the bytes of the four input
 * files. Each record starts as a string of filler bytes, over which numbers and blank-filled texts
 * are laid at the offsets of the shared layout; the indexes are built as text lines. Encoding a
 * whole set joins these pieces into one string per file.
 */
#include "arbged/testing/arbolix_encoder.h"

#include <cmath>
#include <stdexcept>

#include "arbged/arbolix_layout.h"

namespace gedconv {

namespace {

void put(std::string& record, arbolix::Field field, const std::string& bytes) {
  // Replaces as many bytes as it writes, so the record keeps its length while the field ends
  // inside it. The field's width is not consulted here.
  record.replace(field.offset, bytes.size(), bytes);
}

// A text field as Arbolix keeps it: cut to its width, blank-filled.
void putText(std::string& record, arbolix::Field field, const std::string& text) {
  std::string value = text.substr(0, field.width);
  value.resize(field.width, ' ');
  put(record, field, value);
}

void putEvent(std::string& record, const arbolix::EventBlock& block, const ArbolixEvent& event) {
  putText(record, block.date, event.date);
  putText(record, block.place1, event.place1);
  putText(record, block.place2, event.place2);
  putText(record, block.place3, event.place3);
}

}  // namespace

std::string mbfBytes(double value) {
  // Zero has no leading 1 bit to normalise, so it cannot take the path below.
  if (value == 0) return std::string(4, '\0');
  if (!std::isfinite(value)) throw std::invalid_argument("mbfBytes: not a finite value");
  int exponent = 0;
  // Doubling the mantissa and taking away 1 drops the leading 1 bit, which the format implies. For
  // 10: mantissa 0.625, exponent 4, fraction 0.25, scaled 0x200000, giving the bytes 00 00 20 84.
  double mantissa = std::frexp(std::fabs(value), &exponent);   // in [0.5, 1)
  double scaled = std::round((2 * mantissa - 1) * 8388608.0);  // 23 fraction bits
  // Rounding can carry out of the 23 bits: 1.99999999 becomes fraction 0 with the next exponent,
  // which is 2.
  if (scaled >= 8388608.0) {
    scaled = 0;
    ++exponent;
  }
  // Checked after the carry, which may have raised the exponent past 255.
  int biased = exponent + 128;
  if (biased < 3 || biased > 255) throw std::invalid_argument("mbfBytes: out of the MBF range");
  auto fraction = static_cast<uint32_t>(scaled);
  std::string bytes(4, '\0');
  bytes[0] = static_cast<char>(fraction & 0xFF);
  bytes[1] = static_cast<char>((fraction >> 8) & 0xFF);
  // The sign takes the top bit, where the implied 1 would stand.
  bytes[2] = static_cast<char>(((fraction >> 16) & 0x7F) | (value < 0 ? 0x80 : 0));
  bytes[3] = static_cast<char>(biased);
  return bytes;
}

std::string encodePersonRecord(const ArbolixPerson& person, char unused) {
  namespace layout = arbolix::persfile;
  std::string record(layout::kRecordLength, unused);
  put(record, layout::kPersonNumber, mbfBytes(person.number));
  putText(record, layout::kSurname, person.surname);
  putText(record, layout::kGivenNames, person.givenNames);
  putText(record, layout::kSex, person.sex);
  putEvent(record, layout::kBirth, person.birth);
  putEvent(record, layout::kDeath, person.death);
  putEvent(record, layout::kBurial, person.burial);
  return record;
}

std::string encodeMarriageRecord(const ArbolixMarriage& marriage, char unused) {
  namespace layout = arbolix::marrfile;
  std::string record(layout::kRecordLength, unused);
  put(record, layout::kMark, mbfBytes(marriage.mark));
  put(record, layout::kHusband, mbfBytes(marriage.husband));
  put(record, layout::kWife, mbfBytes(marriage.wife));
  putEvent(record, layout::kMarriage, marriage.marriage);
  return record;
}

std::string encodeIndex(const std::vector<IndexPair>& pairs, LineEnd lineEnd) {
  return encodeIndex(static_cast<int>(pairs.size()), pairs, lineEnd);
}

std::string encodeIndex(int count, const std::vector<IndexPair>& pairs, LineEnd lineEnd) {
  const std::string end = lineEnd == LineEnd::kCrLf ? "\r\n" : "\n";
  // The count is written as given: 5 with the single pair 1,2 and kLf gives "5\n1,2\n".
  std::string text = std::to_string(count) + end;
  for (const IndexPair& pair : pairs) {
    text += std::to_string(pair.first) + "," + std::to_string(pair.second) + end;
  }
  return text;
}

ArbolixFiles encodeArbolixSet(const ArbolixSet& set) {
  ArbolixFiles files;
  // Records follow each other without separators, so position alone numbers them; a gap needs a
  // placeholder element, or later records move down.
  for (const ArbolixPerson& person : set.persons) files.persfile += encodePersonRecord(person);
  for (const ArbolixMarriage& marriage : set.marriages) {
    files.marrfile += encodeMarriageRecord(marriage);
  }
  files.mindex = encodeIndex(set.marriageIndex, set.lineEnd);
  files.pcindex = encodeIndex(set.parentChildIndex, set.lineEnd);
  return files;
}

}  // namespace gedconv
