/*
 * Puts a converter's input files into a memory file system, runs the whole program over it with
 * scripted answers, and spells out the screen text such a run begins with. A test adds the files
 * first, then runs the conversion on the same file system, and can compare the start of the screen
 * with the transcript.
 */
#include "arbged/testing/arbged_run.h"

#include "arbged/run_arbged.h"

namespace gedconv {

void addArbolixFiles(MemoryFileSystem& fileSystem, const ArbolixFiles& files,
                     const std::string& folder) {
  // No slash for an empty folder: "" gives PERSFILE, while "A" gives A/PERSFILE.
  std::string prefix = folder.empty() ? "" : folder + "/";
  fileSystem.addFile(prefix + "PERSFILE", files.persfile);
  fileSystem.addFile(prefix + "MARRFILE", files.marrfile);
  fileSystem.addFile(prefix + "MINDEX", files.mindex);
  fileSystem.addFile(prefix + "PCINDEX", files.pcindex);
}

ConversionResult runConversion(MemoryFileSystem& fileSystem, const std::string& answers) {
  // The result is looked for under this fixed name, but the program takes its output name from the
  // answers, so the two must agree.
  return runInMemory(runArbged, fileSystem, answers, "OUT.GED");
}

std::string bannerTranscript(const std::string& driveAnswer) {
  // Only the drive answer varies; the "Y" after the first question is an echoed answer too. Blanks
  // at line ends belong to the text.
  return "This program will convert data files from the Arbolix program\n"
         "into a Gedcom file.\n"
         "\n"
         "Written by the author of Kinfolio.\n"
         "The Gedcom file produced is in PAF 2.1 format, and may be used to transfer\n"
         "information into Kinfolio when using the KINLOAD program.  The \n"
         "Gedcom file produced should also be compatable with other programs which\n"
         "can input a Gedcom file in PAF 2.1 format.\n"
         "\n"
         "This version copies all information about the person and marriages and all\n"
         "links of parent/child and spouse/spouse.  This version does not copy the \n"
         "ordinance information.\n"
         "\n"
         "This version (1.4) can handle 4000 names and 1500 marriages\n"
         "\n"
         "The order of the children will be the order which shows when you use\n"
         "the DESCEND routine and pick the father as the starting person.\n"
         "\n"
         "\n"
         "You will need the person file, marriage file and the CURRENT index files \n"
         "on one drive.  (Create new index files before running this program.)\n"
         "\n"
         "\n"
         "Do you want to continue?  Y or N Y\n"
         "\n"
         "Which drive contains the Arbolix files and Indexes?  " +
         driveAnswer + "\n";
}

}  // namespace gedconv
