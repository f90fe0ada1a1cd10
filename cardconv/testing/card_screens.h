// The screen texts of the card programs as the tests expect them, written
// out once: their banners and their questions.
#pragma once

#include <string>

namespace gedconv::test {

inline const std::string kCardBannerEnd =
    "Written by the author of Kinfolio.\n"
    "The Gedcom file produced is in PAF 2.1 format, and may be used to transfer\n"
    "information into Kinfolio when using the KINLOAD program.  The \n"
    "Gedcom file produced should also be compatable with other programs which\n"
    "can input a Gedcom file in PAF 2.1 format.\n"
    "\n"
    "This version copies all information about the person and marriages and all\n"
    "links of parent/child and spouse/spouse.   \n"
    "\n";
inline const std::string kStxgedBanner =
    "This program will convert Stirpex files to a Gedcom file.\n" + kCardBannerEnd +
    "This version (1.1) can handle 3000 marriages \n\n";
inline const std::string kCoggedBanner =
    "This program will convert Cognata files to a Gedcom file.\n" + kCardBannerEnd +
    "This version (1.0) can handle 2000 marriages \n\n";

inline const std::string kContinueQuestion = "Do you want to continue?  Y or N ";
inline const std::string kCardQuestion =
    "What is the name of the file to read?  \n                  Example B:SMITH.CRD   ";
// After the two empty lines that come before it.
inline const std::string kCardGedcomQuestion =
    "What name for the Gedcom file?   Include drive and end the name with .GED   \n"
    "                         Example:  B:SMITH.GED    ";

}  // namespace gedconv::test
