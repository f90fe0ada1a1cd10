/*
 * Checks how ScriptedConsole cuts its input into lines, ends it and echoes each answer.
 */
#include "platform/testing/scripted_console.h"

#include <gtest/gtest.h>

namespace gedconv {
namespace {

TEST(ScriptedConsole, SplitsLinesAndEchoesThem) {
  ScriptedConsole console("Y\r\n  b:x.crd\nlast");
  EXPECT_EQ(console.readLine(), "Y");
  EXPECT_EQ(console.readLine(), "  b:x.crd");
  EXPECT_EQ(console.readLine(), "last");
  EXPECT_EQ(console.readLine(), std::nullopt);
  EXPECT_EQ(console.transcript(), "Y\n  b:x.crd\nlast\n");
}

// Of the second line's two CRs only the one touching the LF goes, so one remains.
TEST(ScriptedConsole, KeepsACarriageReturnThatDoesNotEndTheLine) {
  ScriptedConsole console("a\rb\n\r\r\n");
  EXPECT_EQ(console.readLine(), "a\rb");
  EXPECT_EQ(console.readLine(), "\r");
}

}  // namespace
}  // namespace gedconv
