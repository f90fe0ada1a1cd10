// Whether four files found under the Arbolix names read as an Arbolix file
// set, told from what ARBGED reads: the records of PERSFILE and MARRFILE
// and the entries of MINDEX and PCINDEX.
#pragma once

#include <memory>
#include <string>

#include "gedconv/identification.h"
#include "platform/file_system.h"

namespace gedconv {

// The records looked at from record 1 on in each record file, and the
// pairs looked at in each index, at most.
inline constexpr int64_t kSampledRecords = 100;
inline constexpr int64_t kSampledPairs = 1000;

// The four files of a set, open. A null file is one that could not be
// opened.
struct ArbolixInputs {
  std::unique_ptr<InputFile> persfile;
  std::unique_ptr<InputFile> marrfile;
  std::unique_ptr<InputFile> mindex;
  std::unique_ptr<InputFile> pcindex;
};

// Identifies the set in `folder` as an Arbolix set or as unknown. Reads a
// bounded part of each file: the sampled records and pairs, and the number
// field of each record up to one past the converter's limits.
Identification identifyArbolixSet(std::string folder, ArbolixSetFiles files, ArbolixInputs inputs);

}  // namespace gedconv
