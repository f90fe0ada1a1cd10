/*
 * Checks RecordIds against a plain std::set of texts, which must agree on each insertion.
 */
#include "gedmodern/record_ids.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace gedconv {
namespace {

// The set against the plain rule it stands for: a set of texts.
TEST(RecordIdsTest, HoldsWhatASetOfTextsHolds) {
  // Some neighbours differ only in form: "@I1@" takes a bit, while "@I01@" and "@I32768@" are kept
  // as text.
  const std::vector<std::string> ids = {
      "@I1@",      "@I1@",     "@F1@",      "@I01@",       "@I-3@", "@I-0@", "@I0@",  "@I32767@",
      "@I-32768@", "@I32768@", "@I-32769@", "@I99999@",    "@Z12@", "@a1@",  "@I1x@", "@IX@",
      "@I@",       "@U1@",     "@SUBM@",    "@I12345678@", "@I1@",  "@I-3@", "@I01@",
  };
  RecordIds set;
  std::set<std::string> plain;
  for (const std::string& id : ids) {
    SCOPED_TRACE(id);
    EXPECT_EQ(set.insert(id), plain.insert(id).second);
  }
  for (const std::string& id : ids) EXPECT_TRUE(set.contains(id)) << id;
  // "@Y12@" asks for a letter without a bitset, "@F0@" for a clear bit beside a set one.
  for (const char* id : {"@I2@", "@F0@", "@I-1@", "@I001@", "@Y12@", "@S@", "@I1"}) {
    EXPECT_FALSE(set.contains(id)) << id;
  }
  set.clear();
  for (const std::string& id : ids) EXPECT_FALSE(set.contains(id)) << id;
}

}  // namespace
}  // namespace gedconv
