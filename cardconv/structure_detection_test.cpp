// The Stirpex header and the structure detection, run through whole
// conversions of small Stirpex files.
#include "cardconv/structure_detection.h"

#include <gtest/gtest.h>

#include "cardconv/byte_reader.h"
#include "cardconv/card_header.h"
#include "cardconv/testing/card_encoder.h"
#include "cardconv/testing/conversion_harness.h"
#include "common/testing/gedcom_text.h"
#include "platform/testing/memory_file_system.h"

namespace gedconv {
namespace {

using test::recordOf;

// The text starts with two line ends. After a failed last candidate the first closes its counter
// line and the second leaves an empty line; with a card size below 1 there is no counter line, so
// two empty lines show.
const std::string kFailure =
    "\n\nunable to determine file structure - send a diskette with the CRD file to\n"
    "the author of this program, together with a description of the problem.\n";

ConversionResult convert(const CardFileBuilder& builder) {
  return runConversion(stirpexVariant(), builder.bytes(), straightAnswers(stirpexVariant()));
}

// The counter line of one candidate that runs through cards 1..last.
std::string counterLine(int last) {
  // The counter is shown before the check for the end of the file or the sample, so a candidate
  // that passes shows one number more than the cards it tested: a file of one card gives "\r 1 \r
  // 2 ". A candidate that fails ends on the card that brought the limit.
  std::string line;
  for (int n = 1; n <= last; ++n) line += "\r " + std::to_string(n) + " ";
  return line;
}

// A start card with `badParents` parent entries that name no card. Its link
// area is all zeros, so every candidate offset reads bad links there.
PersonCard badLinks(int badParents) {
  // A link of 0 is below the lowest plausible link, 1, whatever the people count, so `badParents`
  // is exactly what the card adds to the count. With 0 it is a start card that adds nothing.
  PersonCard card;
  card.name = "DOE,JOHN##";
  card.parents.assign(static_cast<size_t>(badParents), ParentEntrySpec{0, 0});
  return card;
}

TEST(StructureDetectionTest, CandidatesInTheirFixedOrder) {
  std::vector<int> order;
  for (int i = 0; i < candidateCount(); ++i) order.push_back(candidateOffset(i));
  // 8 fixed candidates and the 205 values from 57 down to -147. The countdown passes again over
  // the fixed ones except 58, so those offsets come up twice.
  ASSERT_EQ(order.size(), 213u);
  EXPECT_EQ(std::vector<int>(order.begin(), order.begin() + 10),
            (std::vector<int>{0, -29, -58, -87, -116, -42, 29, 58, 57, 56}));
  EXPECT_EQ(order.back(), -147);
}

TEST(StructureDetectionTest, HeaderLinesAndTheAcceptedOffset) {
  CardFileBuilder builder = CardFileBuilder::stirpex(512, 1024);
  // The events line shows the sum of the six counts: 1 + 2 + 3 + 4 + 5 + 250 = 265.
  builder.eventCounts({1, 2, 3, 4, 5, 250}).peopleCount(3).person(1, badLinks(0));
  ConversionResult result = convert(builder);
  ASSERT_EQ(result.exitCode, 0);
  EXPECT_EQ(
      screenFrom(result.screen, "RECORD SIZE"),
      "RECORD SIZE   512 \nSTARTS AT     1024 \nNUM OF EVENTS 265 \nNUM OF PEOPLE 3 \n\n"
      "push enter \n"
      "Reading file - determining structure\n" +
          counterLine(2) +
          "\n"
          "offset of  0 is ok.\n\npress enter \n\nReading file - \n"
          " 1 \nMALE\n 2 \n\n\nWhat name for the Gedcom file?   Include drive and end the name "
          "with .GED   \n                         Example:  B:SMITH.GED    SMITH.GED\n"
          "Reading person number \n\n\r 1 \n\nWRITING MARRIAGE INFORMATION\n\n 1 \n\n\nFINISHED\n");
}

TEST(StructureDetectionTest, FindsTheOffsetTheCardsWereLaidOutWith) {
  // 0, -29, -42 and 58 come from the fixed list, the others from the countdown, where 1 has index
  // 64 and -147 is the last, index 212. For the later ones, each candidate before them has to fail
  // on the misread links.
  for (int offset : {0, -29, -42, 58, 57, 1, -147}) {
    SCOPED_TRACE(offset);
    // Twenty people, each married to the next and child of two others.
    CardFileBuilder builder = CardFileBuilder::stirpex(512, 1024, offset);
    for (int n = 1; n <= 20; ++n) {
      PersonCard card;
      // Odd cards are men and even ones women, so each spouse, and each pair of parents, is a man
      // and a woman. The links wrap round at 20 and stay within 1 to 20: card 20 is married to 1
      // and has parents 3 and 4.
      card.flag = n % 2 == 1 ? 1 : 2;
      card.name = "PERSON,NUMBER " + std::to_string(n) + "##";
      card.spouses = {{n % 20 + 1, {1, 1, 1900}, "HOME"}};
      card.parents = {{(n + 2) % 20 + 1}, {(n + 3) % 20 + 1}};
      builder.person(n, card);
    }
    ConversionResult result = convert(builder);
    ASSERT_EQ(result.exitCode, 0) << result.screen;
    // A number that is not negative is shown with a blank in place of the sign: "offset of  57 is
    // ok." but "offset of -29 is ok."
    std::string shown = (offset < 0 ? "-" : " ") + std::to_string(std::abs(offset)) + " ";
    EXPECT_NE(result.screen.find("\noffset of " + shown + "is ok.\n"), std::string::npos);
    EXPECT_NE(recordOf(*result.gedcom, "@F20@"), "");
  }
}

TEST(StructureDetectionTest, FifteenthBadLinkFailsTheCandidateAtOnce) {
  // 14 bad links in the sample: the first candidate passes.
  CardFileBuilder fourteen = CardFileBuilder::stirpex();
  fourteen.person(1, badLinks(5))
      .person(2, badLinks(5))
      .person(3, badLinks(4))
      .person(4, badLinks(0));
  ConversionResult result = convert(fourteen);
  ASSERT_EQ(result.exitCode, 0);
  EXPECT_NE(result.screen.find("structure\n" + counterLine(5) + "\noffset of  0 is ok."),
            std::string::npos);

  // The 15th, on card 3, fails every candidate there, never reaching card 4;
  // the link area reads as zeros at every candidate offset.
  CardFileBuilder fifteen = CardFileBuilder::stirpex();
  fifteen.person(1, badLinks(5))
      .person(2, badLinks(5))
      .person(3, badLinks(5))
      .person(4, badLinks(0));
  result = convert(fifteen);
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_FALSE(result.gedcom.has_value());
  std::string candidates;
  // A line end stands between candidates but not after the last, since the failure text brings its
  // own. That makes 212 line ends for 213 candidates.
  for (int i = 0; i < 213; ++i) candidates += counterLine(3) + (i < 212 ? "\n" : "");
  EXPECT_EQ(screenFrom(result.screen, "Reading file - determining structure"),
            "Reading file - determining structure\n" + candidates + kFailure);
  EXPECT_EQ(result.pauses, (std::vector<int>{1, 10}));
  // The card file alone is left: a failed detection leaves no output file behind.
  EXPECT_EQ(result.files, std::vector<std::string>{"SMITH.CRD"});
}

TEST(StructureDetectionTest, PlausibleLinksReachOnePastThePeopleCount) {
  struct Case {
    const char* label;
    int link;
    int peopleCount;
    bool passes;
  };
  // The limit is the people count + 1, after both numbers are read by the link rule. 0x1F01 would
  // be 7937, within 8001, but reads as 0 and fails; a people count of 0x1F00 reads as 0, which
  // leaves 1 as the one plausible link.
  const Case cases[] = {
      {"people count + 1", 6, 5, true},
      {"people count + 2", 7, 5, false},
      {"link 1", 1, 5, true},
      {"high byte above 30 reads as 0", 0x1F01, 8000, false},
      {"people count with a high byte above 30 reads as 0", 1, 0x1F00, true},
      {"people count with a high byte above 30, link 2", 2, 0x1F00, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    PersonCard card;
    card.name = "DOE,JOHN##";
    // Three slots on each of five cards make 15 links, just the limit. A bad link fails offset 0
    // on card 5, while a plausible one lets the counter run on to 6.
    card.spouses.assign(3, SpouseSlotSpec{c.link, {}, ""});
    CardFileBuilder builder = CardFileBuilder::stirpex();
    builder.peopleCount(c.peopleCount);
    for (int n = 1; n <= 5; ++n) builder.person(n, card);
    ConversionResult result = convert(builder);
    bool accepted = result.screen.find("structure\n" + counterLine(6) + "\noffset of  0 is ok.") !=
                    std::string::npos;
    EXPECT_EQ(accepted, c.passes);
  }
}

TEST(StructureDetectionTest, SampleIsTheFirstHundredStartCards) {
  // Deleted and continuation cards full of bad links count nothing, and
  // cards after card 100 are not looked at.
  CardFileBuilder builder = CardFileBuilder::stirpex();
  // These cards hold 30 bad links, twice the limit, so the candidate would fail if they were
  // counted. They still take up places in the sample, which goes by card number.
  for (auto [n, flag] : {std::pair{2, 16}, {3, 8}, {4, 48}}) {
    PersonCard card = badLinks(10);
    card.flag = flag;
    builder.person(n, card);
  }
  builder.person(1, badLinks(0));
  builder.person(101, badLinks(20)).person(102, badLinks(20));
  ConversionResult result = convert(builder);
  ASSERT_EQ(result.exitCode, 0);
  // The counter reaches 101 because it is shown before the sample limit is tested; the links of
  // card 101 are not read.
  EXPECT_NE(result.screen.find("structure\n" + counterLine(101) + "\noffset of  0 is ok."),
            std::string::npos);
}

TEST(StructureDetectionTest, SlotPastTheCardPassesOverTheCard) {
  // Name of 10 bytes: link area at 394. With cards of 512 bytes, slots 1-3
  // fit (the third ends at 498) and slot 4 would end at 533.
  PersonCard crowded = badLinks(5);
  crowded.spouses.assign(4, SpouseSlotSpec{0, {}, ""});
  CardFileBuilder builder = CardFileBuilder::stirpex();
  // Card 1: 3 bad slot links counted, its 5 parents not; cards 2 and 3: 5
  // each, 13 in all; card 4 brings the 15th.
  builder.person(1, crowded).person(2, badLinks(5)).person(3, badLinks(5)).person(4, badLinks(2));
  builder.person(5, badLinks(0));
  ConversionResult result = convert(builder);
  // Just the first candidate and the start of the second are compared, because another offset
  // moves the link area and with it the slots that fit.
  const std::string expected =
      "Reading file - determining structure\n\r 1 \aPROBLEM - SO MANY MARRIAGES THAT NEED TO "
      "MODIFY THIS PROGRAM\n\r 2 \r 3 \r 4 \n\r 1 ";
  EXPECT_EQ(
      screenFrom(result.screen, "Reading file - determining structure").substr(0, expected.size()),
      expected);
  ASSERT_GE(result.pauses.size(), 2u);
  // The message about too many marriages brings this pause of 4 seconds, after the one of 1 second
  // that comes before the detection.
  EXPECT_EQ(result.pauses[1], 4);
}

TEST(StructureDetectionTest, CardSizeBelowOneFailsAtOnce) {
  for (int cardSize : {0, -1, -512}) {
    SCOPED_TRACE(cardSize);
    CardFileBuilder builder = CardFileBuilder::stirpex(cardSize, 1024);
    builder.person(1, badLinks(0));
    ConversionResult result = convert(builder);
    EXPECT_EQ(result.exitCode, 1);
    // No counter line shows, since the card size is tested before the first candidate is tried.
    EXPECT_EQ(screenFrom(result.screen, "Reading file - determining structure"),
              "Reading file - determining structure\n" + kFailure);
    EXPECT_EQ(result.pauses, (std::vector<int>{1, 10}));
    EXPECT_EQ(result.files, std::vector<std::string>{"SMITH.CRD"});
  }
  // An empty file states a card size of 0.
  ConversionResult empty = runConversion(stirpexVariant(), "", straightAnswers(stirpexVariant()));
  EXPECT_EQ(empty.exitCode, 1);
  EXPECT_EQ(
      screenFrom(empty.screen, "RECORD SIZE"),
      "RECORD SIZE   0 \nSTARTS AT     0 \nNUM OF EVENTS 0 \nNUM OF PEOPLE 0 \n\npush enter \n"
      "Reading file - determining structure\n" +
          kFailure);
}

// The search without the screen gives what the detection shows, over files
// that pass at each phase of the candidates, fail, or pass over a card.
TEST(StructureDetectionTest, TheQuietSearchFindsWhatTheDetectionShows) {
  struct Case {
    std::string label;
    CardFileBuilder builder;
    std::optional<int> offset;  // what the detection finds
  };
  std::vector<Case> cases;
  // The first three are in the fixed list; 40 and -147 are reached in the countdown. The cards
  // differ in size and start from those of the test above.
  for (int offset : {0, -116, 29, 40, -147}) {
    CardFileBuilder builder = CardFileBuilder::stirpex(600, 300, offset);
    for (int n = 1; n <= 20; ++n) {
      PersonCard card = personCard(n % 2 == 1 ? 1 : 2, "PERSON,NUMBER " + std::to_string(n));
      card.spouses = {{n % 20 + 1, {1, 1, 1900}, "HOME"}};
      card.parents = {{(n + 2) % 20 + 1}, {(n + 3) % 20 + 1}};
      builder.person(n, card);
    }
    cases.push_back({"laid out at " + std::to_string(offset), builder, offset});
  }
  CardFileBuilder failing = CardFileBuilder::stirpex();
  failing.person(1, badLinks(5)).person(2, badLinks(5)).person(3, badLinks(5));
  cases.push_back({"15 bad links", failing, std::nullopt});
  PersonCard crowded = badLinks(5);
  crowded.spouses.assign(4, SpouseSlotSpec{0, {}, ""});
  CardFileBuilder passedOver = CardFileBuilder::stirpex();
  // 3 + 5 + 5 = 13 bad links, so offset 0 passes. Counting the parents of the crowded card as well
  // would give 18 and fail it.
  passedOver.person(1, crowded).person(2, badLinks(5)).person(3, badLinks(5));
  cases.push_back({"a card whose slots run past it", passedOver, 0});
  cases.push_back({"cards of 0 bytes", CardFileBuilder::stirpex(0, 1024), std::nullopt});

  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    ConversionResult shown = convert(c.builder);
    const size_t at = shown.screen.find("\noffset of ");
    std::optional<int> detected;
    if (at != std::string::npos) {
      // "\noffset of " is 11 characters long, and stoi skips the blank before a number without a
      // sign. When the detection fails the text is not there, and `detected` stays empty.
      detected = std::stoi(shown.screen.substr(at + 11, shown.screen.find("is ok.", at) - at - 11));
    }
    EXPECT_EQ(detected, c.offset);

    MemoryFileSystem files;
    files.addFile("SMITH.CRD", c.builder.bytes());
    const std::unique_ptr<InputFile> file = files.openInput("SMITH.CRD");
    ByteReader reader(*file);
    CardFile cards(reader, LinkRule::kStirpex);
    // The header has to be read first: it sets the card size and start that the search works with,
    // and gives the people count.
    const CardHeader header = readCardHeaderQuietly(cards);
    // Compared with what the screen showed, itself checked above against the expected offset, so a
    // difference here means that the two searches disagree.
    EXPECT_EQ(findStructureOffset(cards, header.peopleCount), detected) << shown.screen;
  }
}

}  // namespace
}  // namespace gedconv
