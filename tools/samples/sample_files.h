// Encodes a sample family as the files of the three old programs, with the
// same encoders the converters' tests use, and says what a reader of the
// converted GEDCOM file should find in it.
#pragma once

#include <filesystem>
#include <map>
#include <string>

#include "arbged/testing/arbolix_encoder.h"
#include "tools/samples/sample_family.h"

namespace gedconv::samples {

// The card files. Notes that do not fit on a person's card go on
// continuation cards numbered after the highest person. Throws
// std::logic_error when the family cannot be laid out so that the card
// converters number its marriages as the description does.
std::string stirpexCardFile(const SampleFamily& family);
std::string cognataCardFile(const SampleFamily& family);
ArbolixFiles arbolixFiles(const SampleFamily& family);

// The sample formats, each under the name of its folder in samples/.
inline constexpr const char* kFormats[] = {"stirpex", "cognata", "arbolix"};

// What the GEDCOM file converted from `format` holds: "people",
// "families", "children" (child-to-family links), "notes" (NOTE lines; the
// card formats only), "unknown-sex" (people of no recorded sex) and the
// number of events of each kind under the name a genealogy program gives it
// ("Birth", "Death", "Burial", "Marriage", and "Occupation" for the card
// formats, whose OCCU lines are events there). Throws std::invalid_argument
// for an unknown format.
std::map<std::string, int> expectedCounts(const SampleFamily& family, const std::string& format);

// Writes FOLDER/stirpex/MUELLER.CRD, FOLDER/cognata/MUELLER.CRD and
// FOLDER/arbolix/{PERSFILE,MARRFILE,MINDEX,PCINDEX}, creating the folders.
// Throws std::runtime_error when a file cannot be written.
void writeSamples(const SampleFamily& family, const std::filesystem::path& folder);

}  // namespace gedconv::samples
