/*
 * Checks the planner against real files and folders below a scratch folder, because it asks the
 * disk whether an input is a folder and which names the output folder already holds. Each test
 * lays out the inputs, hands over identifications made by hand and compares the planned paths,
 * formats and reasons for skipping. No converter runs, so the files' contents do not matter and a
 * format can be claimed for any path.
 */
#include "gedconv/rescue_plan.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/testing/scratch_folder.h"

namespace gedconv {
namespace {

using test::ScratchFolder;

Identification found(const std::string& path, SourceFormat format) {
  Identification identification;
  identification.path = path;
  identification.format = format;
  return identification;
}

// The outputs' paths relative to the scratch folder, "-" for a skipped input.
std::vector<std::string> gedcomsOf(const std::vector<PlannedInput>& plan,
                                   const ScratchFolder& scratch) {
  // Gives one entry per planned input, in the plan's order. An input that the planner leaves out
  // altogether has no entry, unlike a skipped one, so the length of the list tells the two apart.
  std::vector<std::string> names;
  for (const PlannedInput& input : plan) {
    names.push_back(input.job ? std::filesystem::path(input.job->gedcom)
                                    .lexically_relative(scratch.path())
                                    .generic_string()
                              : "-");
  }
  return names;
}

TEST(RescuePlan, NamesOutputsAfterInputsInTheirRelativeFolders) {
  ScratchFolder scratch;
  const std::string in = scratch / "in";
  scratch.write("in/a/MUELLER.CRD", "x");
  scratch.write("in/b/MUELLER.CRD", "x");
  scratch.write("in/b/mueller.crd", "x");
  scratch.write("in/b/MUELLER-utf8.CRD", "x");
  scratch.makeFolder("in/ARBOLIX");
  scratch.write("loose/SMITH.CRD", "x");
  scratch.write("in/notes.txt", "x");
  scratch.makeFolder("SET");
  // options.as stays empty, so notes.txt, found as unknown, has to be skipped.
  PlanOptions options;
  options.out = scratch / "out";
  options.codePage = "850";
  const std::vector<Identification> identified = {
      found(in + "/a/MUELLER.CRD", SourceFormat::kStirpex),
      found(in + "/b/MUELLER.CRD", SourceFormat::kCognata),
      found(in + "/b/mueller.crd", SourceFormat::kCognata),
      found(in + "/b/MUELLER-utf8.CRD", SourceFormat::kCognata),
      found(in + "/ARBOLIX", SourceFormat::kArbolix),
      found(in + "/notes.txt", SourceFormat::kUnknown),
      found(scratch / "loose/SMITH.CRD", SourceFormat::kStirpex),
      found(scratch / "SET", SourceFormat::kArbolix),
      // Found again under the second argument.
      found(in + "/a/MUELLER.CRD", SourceFormat::kStirpex),
  };
  // The folder "in" is the first argument that holds a/MUELLER.CRD, so the part "a" is kept
  // although "in/a" is an argument too. Nine identifications give eight entries, because the
  // repeated path is dropped.
  std::vector<PlannedInput> plan = planRescue(
      {in, scratch / "loose/SMITH.CRD", scratch / "SET", in + "/a"}, identified, options);
  // b/MUELLER.CRD takes MUELLER.GED and MUELLER-utf8.ged. Next, mueller.crd meets the same names
  // ignoring case and gets "-2". MUELLER-utf8.CRD would need MUELLER-utf8.GED, which ignoring case
  // is the first input's second file, so it gets "-2" as well. The file in "a" has no clash, since
  // the folder is part of the compared name.
  EXPECT_EQ(gedcomsOf(plan, scratch),
            (std::vector<std::string>{"out/a/MUELLER.GED", "out/b/MUELLER.GED",
                                      "out/b/mueller-2.GED", "out/b/MUELLER-utf8-2.GED",
                                      "out/ARBOLIX.GED", "-", "out/SMITH.GED", "out/SET.GED"}));
  // Stops the test here if there is no job, before the lines below reach into it.
  ASSERT_TRUE(plan[1].job);
  EXPECT_EQ(plan[1].job->format, RescueFormat::kCognata);
  EXPECT_EQ(plan[1].job->source, in + "/b/MUELLER.CRD");
  EXPECT_EQ(plan[1].job->modern, scratch / "out/b/MUELLER-utf8.ged");
  EXPECT_EQ(plan[1].job->codePage, "850");
  EXPECT_EQ(plan[1].outputs, (std::vector<std::string>{options.out + "/b/MUELLER.GED",
                                                       options.out + "/b/MUELLER-utf8.ged"}));
  EXPECT_EQ(plan[4].job->format, RescueFormat::kArbolix);
  EXPECT_EQ(plan[5].skipped, "it is none of the formats the converters read");
}

TEST(RescuePlan, NoNameLeadsOutOfTheOutputFolder) {
  ScratchFolder scratch;
  const std::string in = scratch / "in";
  // Where "/" is the separator, the backslashes are plain characters of one file name.
  scratch.write("in/..\\..\\EVIL.CRD", "x");
  scratch.write("in/C:X,\"Y\".CRD", "x");
  scratch.write("in/tab\there.CRD", "x");
  PlanOptions options;
  options.out = scratch / "out";
  std::vector<PlannedInput> plan =
      planRescue({in},
                 {found(in + "/..\\..\\EVIL.CRD", SourceFormat::kStirpex),
                  found(in + "/C:X,\"Y\".CRD", SourceFormat::kStirpex),
                  found(in + "/tab\there.CRD", SourceFormat::kStirpex)},
                 options);
  // Backslashes, the colon, the double quotes and the tab each become "_". The comma stays, as a
  // name with a comma can still be typed in quotes. The dots stay too: without a separator between
  // them, ".._.._EVIL" is a single name.
  EXPECT_EQ(
      gedcomsOf(plan, scratch),
      (std::vector<std::string>{"out/.._.._EVIL.GED", "out/C_X,_Y_.GED", "out/tab_here.GED"}));
}

TEST(RescuePlan, ReplacesAnOutputThatIsThereInAnotherCase) {
  ScratchFolder scratch;
  scratch.write("in/SMITH.CRD", "x");
  scratch.write("out/smith.ged", "old");
  PlanOptions options;
  options.out = scratch / "out";
  std::vector<PlannedInput> plan = planRescue(
      {scratch / "in"}, {found(scratch / "in/SMITH.CRD", SourceFormat::kStirpex)}, options);
  // No SMITH.GED is there as written, so the name already on disk is taken over. The second output
  // has no such counterpart and keeps the case of the input.
  EXPECT_EQ(gedcomsOf(plan, scratch), (std::vector<std::string>{"out/smith.ged"}));
  EXPECT_EQ(plan[0].job->modern, scratch / "out/SMITH-utf8.ged");
}

TEST(RescuePlan, LeavesOutTheOutputFolderAndTakesUnknownsAsTold) {
  ScratchFolder scratch;
  scratch.write("in/X.DAT", "x");
  scratch.write("in/Y.DAT", "x");
  scratch.write("in/rescued/X.GED", "x");
  scratch.makeFolder("in/PARTS");
  PlanOptions options;
  // The output folder lies within the input folder, so results of an earlier rescue can turn up
  // among the inputs.
  options.out = scratch / "in/rescued";
  options.as = SourceFormat::kCognata;
  const std::string in = scratch / "in";
  std::vector<PlannedInput> plan = planRescue(
      {in},
      {found(in + "/X.DAT", SourceFormat::kUnknown), found(in + "/Y.DAT", SourceFormat::kAmbiguous),
       found(in + "/PARTS", SourceFormat::kUnknown),
       found(in + "/rescued/X.GED", SourceFormat::kUnknown)},
      options);
  // Four identifications give three entries: rescued/X.GED lies in the output folder and is not an
  // argument itself, so it is left out without a reason. PARTS is taken as Cognata, which needs a
  // file, and is skipped because it is a folder.
  EXPECT_EQ(gedcomsOf(plan, scratch),
            (std::vector<std::string>{"in/rescued/X.GED", "in/rescued/Y.GED", "-"}));
  EXPECT_EQ(plan[1].format, SourceFormat::kCognata);
  EXPECT_EQ(plan[2].skipped, "a folder is no card file");

  // Without a format to fall back on, the ambiguous input stays ambiguous and the reason points to
  // --as.
  options.as = std::nullopt;
  plan = planRescue({in}, {found(in + "/Y.DAT", SourceFormat::kAmbiguous)}, options);
  EXPECT_FALSE(plan[0].job);
  EXPECT_EQ(plan[0].skipped, "it may be more than one format; say which with --as");

  // Named in the output folder on its own, it is told, not written.
  plan = planRescue({in + "/rescued/X.GED"}, {found(in + "/rescued/X.GED", SourceFormat::kUnknown)},
                    options);
  // Asserted first, since plan[0] would read past the end if the input were left out.
  ASSERT_EQ(plan.size(), 1u);
  EXPECT_FALSE(plan[0].job);
  EXPECT_EQ(plan[0].skipped, "it lies in the output folder");
}

}  // namespace
}  // namespace gedconv
