// The walk over a card's parent entries, side by side in the two passes and
// the two variants that take it: the parents found, what the screen shows,
// and how a link to a card that starts no person ends the walk.
#include "cardconv/parent_entries.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/run_end.h"
#include "cardconv/card_variant.h"
#include "cardconv/testing/card_encoder.h"
#include "cardconv/testing/pass_fixture.h"

namespace gedconv {
namespace {

// Card 1 names `parents`; card 2 is a man, 3 a woman, 4 of no recorded
// sex, 5 deleted, 6 a continuation card.
CardFileBuilder family(CardFileBuilder builder, const std::vector<ParentEntrySpec>& parents) {
  PersonCard child = personCard(1, "DOE,AMY##");
  child.parents = parents;
  builder.person(1, child).person(2, personCard(1, "DOE,SAM##"));
  builder.person(3, personCard(2, "ROE,ANN##")).person(4, personCard(0, "POE,PAT##"));
  builder.deleted(5).continuation(6, {});
  return builder;
}

struct Walked {
  std::string end;  // "walked" or "STOP"
  Parents parents;
  std::string screen;
  std::vector<int> pauses;
};

Walked walk(const CardVariant& variant, const std::vector<ParentEntrySpec>& parents,
            ParentWalk pass) {
  const bool stirpex = variant.readsHeader;
  CardFileBuilder builder =
      family(stirpex ? CardFileBuilder::stirpex() : CardFileBuilder::cognata(), parents);
  PassFixture fixture(variant, builder.bytes(), 0, static_cast<int16_t>(builder.cardSize()),
                      static_cast<int16_t>(builder.cardOffset(0) + 1));
  Walked walked;
  try {
    LinkArea area = readLinkArea(fixture.run(), 1);
    walked.parents = walkParentEntries(fixture.run(), 1, area, pass);
    walked.end = "walked";
  } catch (const RunEnd& end) {
    walked.end = end.kind() == RunEnd::Kind::kStop ? "STOP" : "other end";
  }
  walked.screen = fixture.screen();
  walked.pauses = fixture.pauses();
  return walked;
}

TEST(ParentEntries, TheSameEntriesInEachPassAndVariant) {
  // Ignored type, father, mother, a parent of no recorded sex, a later father.
  const std::vector<ParentEntrySpec> entries = {{3, 1}, {2, 0}, {3, 0}, {4, 0}, {2, 0}};
  struct Case {
    const char* label;
    const CardVariant& variant;
    ParentWalk pass;
    std::string screen;
  };
  const Case cases[] = {
      {"reading, Stirpex", stirpexVariant(), ParentWalk::kReadingPass,
       "IGNOR THIS PARENT\nFATHER\nMOTHER \nUNKNOWN SEX\nFATHER\n"},
      {"reading, Cognata", cognataVariant(), ParentWalk::kReadingPass,
       "IGNOR THIS PARENT\nFATHER\nMOTHER \nUNKNOWN SEX\nFATHER\n"},
      {"individual, Stirpex", stirpexVariant(), ParentWalk::kIndividualPass,
       "PARENT= 3 \nIGNOR THIS PARENT\nPARENT= 2 \nPARENT= 3 \nPARENT= 4 \nPARENT= 2 \n"},
      {"individual, Cognata", cognataVariant(), ParentWalk::kIndividualPass,
       "PARENT= 3 TYPE OF PARENT=\x01\nIGNOR THIS PARENT\n"
       "PARENT= 2 TYPE OF PARENT=" +
           std::string(1, '\0') +
           "\n"
           "PARENT= 3 TYPE OF PARENT=" +
           std::string(1, '\0') +
           "\n"
           "PARENT= 4 TYPE OF PARENT=" +
           std::string(1, '\0') +
           "\n"
           "PARENT= 2 TYPE OF PARENT=" +
           std::string(1, '\0') + "\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Walked walked = walk(c.variant, entries, c.pass);
    EXPECT_EQ(walked.end, "walked");
    EXPECT_EQ(walked.parents.father, 2);
    EXPECT_EQ(walked.parents.mother, 3);
    EXPECT_EQ(walked.screen, c.screen);
    EXPECT_TRUE(walked.pauses.empty());
  }
}

TEST(ParentEntries, ALinkToACardThatStartsNoPersonEndsTheWalk) {
  // The 1-based file position of card 0, and the card size, of the Stirpex file.
  const int64_t stirpexCard = CardFileBuilder::stirpex().cardOffset(0) + 1;
  const int64_t cardSize = CardFileBuilder::stirpex().cardSize();
  struct Case {
    const char* label;
    const CardVariant& variant;
    ParentWalk pass;
    int badParent;
    const char* end;
    std::string screen;
    std::vector<int> pauses;
  };
  const std::string deletedAt = std::to_string(stirpexCard + 5 * cardSize);
  const std::string continuationAt = std::to_string(stirpexCard + 6 * cardSize);
  const Case cases[] = {
      {"reading, Stirpex, deleted",
       stirpexVariant(),
       ParentWalk::kReadingPass,
       5,
       "walked",
       "FATHER\nPARENT CARD IS DELETED  xpz= " + deletedAt + " \n",
       {1}},
      {"reading, Stirpex, continuation",
       stirpexVariant(),
       ParentWalk::kReadingPass,
       6,
       "walked",
       "FATHER\nPARENT IS NOT A START OF A CARD LINK  xpz= " + continuationAt + " \n",
       {1}},
      {"individual, Stirpex, deleted",
       stirpexVariant(),
       ParentWalk::kIndividualPass,
       5,
       "walked",
       "PARENT= 2 \nPARENT= 5 \nPARENT CARD IS DELETED\n",
       {1}},
      {"reading, Cognata, continuation",
       cognataVariant(),
       ParentWalk::kReadingPass,
       6,
       "STOP",
       "FATHER\nPARENT IS NOT A START OF A CARD LINK\n",
       {}},
      {"individual, Cognata, deleted",
       cognataVariant(),
       ParentWalk::kIndividualPass,
       5,
       "STOP",
       "PARENT= 2 TYPE OF PARENT=" + std::string(1, '\0') +
           "\n"
           "PARENT= 5 TYPE OF PARENT=" +
           std::string(1, '\0') + "\nPARENT CARD IS DELETED\n",
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // The mother after the bad link is never reached, and the father before
    // it is given up with the rest.
    Walked walked = walk(c.variant, {{2, 0}, {c.badParent, 0}, {3, 0}}, c.pass);
    EXPECT_EQ(walked.end, c.end);
    EXPECT_EQ(walked.parents.father, 0);
    EXPECT_EQ(walked.parents.mother, 0);
    EXPECT_EQ(walked.screen, c.screen);
    EXPECT_EQ(walked.pauses, c.pauses);
  }
}

}  // namespace
}  // namespace gedconv
