// Builds Arbolix file sets from a readable description: PERSFILE and
// MARRFILE records with their MBF numbers, MINDEX and PCINDEX as text. For
// tests, fuzzers and sample data; the inverse of the ARBGED readers.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace gedconv {

// The 4 bytes of `value` as an MBF single-precision real. 0 gives four zero
// bytes. Throws std::invalid_argument for a value the form cannot hold.
std::string mbfBytes(double value);

// An event block: texts are cut or blank-filled to their field widths.
struct ArbolixEvent {
  std::string date;  // 11 characters, such as "03 Jun 1880"
  std::string place1;
  std::string place2;
  std::string place3;
};

struct ArbolixPerson {
  double number = 0;  // the person number field; below 1 for an empty record
  std::string surname;
  std::string givenNames;
  std::string sex;  // the 2-byte sex field, normally "M" or "F"
  ArbolixEvent birth;
  ArbolixEvent death;
  ArbolixEvent burial;
};

struct ArbolixMarriage {
  double mark = 1;  // greater than 0 for a present marriage
  double husband = 0;
  double wife = 0;
  ArbolixEvent marriage;
};

// The 256-byte PERSFILE record and the 128-byte MARRFILE record. Bytes that
// the converter does not read are `unused`.
std::string encodePersonRecord(const ArbolixPerson& person, char unused = '\0');
std::string encodeMarriageRecord(const ArbolixMarriage& marriage, char unused = '\0');

enum class LineEnd { kCrLf, kLf };

struct IndexPair {
  int first;   // MINDEX: the person; PCINDEX: the parent
  int second;  // MINDEX: the marriage; PCINDEX: the child
};

// An index file as Arbolix writes it: the count on the first line, then one
// pair per line as "first,second", every line ended by `lineEnd`.
std::string encodeIndex(const std::vector<IndexPair>& pairs, LineEnd lineEnd = LineEnd::kCrLf);
// The same with a count that need not match the pairs (a damaged index).
std::string encodeIndex(int count, const std::vector<IndexPair>& pairs,
                        LineEnd lineEnd = LineEnd::kCrLf);

// A whole file set: record r of each record file is element r - 1.
struct ArbolixSet {
  std::vector<ArbolixPerson> persons;
  std::vector<ArbolixMarriage> marriages;
  std::vector<IndexPair> marriageIndex;     // person, marriage
  std::vector<IndexPair> parentChildIndex;  // parent, child
  LineEnd lineEnd = LineEnd::kCrLf;
};

struct ArbolixFiles {
  std::string persfile;
  std::string marrfile;
  std::string mindex;
  std::string pcindex;
};

ArbolixFiles encodeArbolixSet(const ArbolixSet& set);

}  // namespace gedconv
