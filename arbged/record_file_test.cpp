/*
 * Checks how RecordFile counts records, reads them through its window and treats a missing file.
 * The tests put bytes into a memory file system, open them with a chosen record length and compare
 * what is read with the bytes at the same place in the file; the last one opens a name that is not
 * there.
 */
#include "arbged/record_file.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/testing/end_of.h"
#include "platform/testing/memory_file_system.h"

namespace gedconv {
namespace {

using test::endOf;

TEST(RecordCount, RoundsTheRealQuotientHalfToEven) {
  struct Case {
    size_t length;
    size_t recordLength;
    int64_t count;
  };
  // The exact halves tell the rule apart from plain rounding up: 64 of 128 is 0.5 and gives 0, 320
  // is 2.5 and gives 2, but 192 is 1.5 and gives 2, and 896 of 256 is 3.5 and gives 4.
  const Case cases[] = {
      {0, 128, 0},   {63, 128, 0},  {64, 128, 0},    {65, 128, 1},         {128, 128, 1},
      {192, 128, 2}, {320, 128, 2}, {1344, 128, 10}, {1400, 128, 11},      {1280, 128, 10},
      {384, 256, 2}, {640, 256, 2}, {896, 256, 4},   {1024000, 256, 4000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.length) + " bytes of " + std::to_string(c.recordLength));
    MemoryFileSystem fileSystem;
    fileSystem.addFile("F", std::string(c.length, 'x'));
    RecordFile file = openRecordFile(fileSystem, "F", c.recordLength);
    EXPECT_EQ(recordCount(file), c.count);
  }
}

TEST(ReadRecord, GivesZeroBytesBeyondTheEnd) {
  std::string bytes;
  for (int i = 0; i < 1400; ++i) bytes += static_cast<char>('A' + i % 26);
  MemoryFileSystem fileSystem;
  fileSystem.addFile("MARRFILE", bytes);
  RecordFile file = openRecordFile(fileSystem, "MARRFILE", 128);
  ASSERT_EQ(recordCount(file), 11);
  readRecord(file, 2);
  EXPECT_EQ(file.text({0, 128}), bytes.substr(128, 128));
  readRecord(file, 11);
  // Record 11 begins at byte 1280; the file has 120 bytes left and the other 8 come as zeros.
  EXPECT_EQ(file.text({0, 128}), bytes.substr(1280, 120) + std::string(8, '\0'));
  EXPECT_EQ(file.text({118, 4}), bytes.substr(1398, 2) + std::string(2, '\0'));
  readRecord(file, 12);
  EXPECT_EQ(file.text({0, 128}), std::string(128, '\0'));
}

TEST(ReadRecord, EveryRecordWholeAcrossWindowsInAnyOrder) {
  // 100-byte records do not fill a window exactly; 1400 of them take three
  // windows, the last one cut short by the end of the file.
  constexpr size_t kLength = 100;
  constexpr int kRecords = 1400;
  std::string bytes;
  for (int r = 1; r <= kRecords; ++r) {
    std::string record = "record " + std::to_string(r) + " ";
    record.resize(kLength, static_cast<char>('a' + r % 26));
    bytes += record;
  }
  MemoryFileSystem fileSystem;
  fileSystem.addFile("F", bytes);
  RecordFile file = openRecordFile(fileSystem, "F", kLength);
  ASSERT_EQ(recordCount(file), kRecords);
  // 65536 / 100 gives 655 records a window, so the pass in order fills it at records 1, 656 and
  // 1311.
  const size_t perWindow = kRecordWindow / kLength;
  std::vector<int64_t> order;
  for (int r = 1; r <= kRecords; ++r) order.push_back(r);
  // Back to the start, to the last record of a window and the first of the
  // next, and the same record twice.
  for (int64_t r : {int64_t{1}, int64_t(perWindow), int64_t(perWindow + 1), int64_t{kRecords},
                    int64_t{kRecords}, int64_t{2}}) {
    // Record 1 lies before the last window and refills it, 655 is still inside, 656 refills it,
    // and the second read of 1400 finds the window in place.
    order.push_back(r);
  }
  for (int64_t r : order) {
    SCOPED_TRACE("record " + std::to_string(r));
    readRecord(file, r);
    EXPECT_EQ(file.text({0, kLength}), bytes.substr(static_cast<size_t>(r - 1) * kLength, kLength));
  }
}

TEST(ReadRecord, AFieldBeyondTheRecordIsAFaultOfTheCaller) {
  MemoryFileSystem fileSystem;
  fileSystem.addFile("F", std::string(300, 'x'));
  RecordFile file = openRecordFile(fileSystem, "F", 128);
  readRecord(file, 1);
  EXPECT_EQ(file.text({120, 8}), std::string(8, 'x'));
  // A field of no bytes may begin right at the end of the record; one past the end is refused
  // below even for no bytes.
  EXPECT_EQ(file.bytes({128, 0}).size(), 0u);
  EXPECT_THROW(file.text({121, 8}), std::logic_error);
  EXPECT_THROW(file.bytes({0, 129}), std::logic_error);
  EXPECT_THROW(file.bytes({129, 0}), std::logic_error);
}

TEST(OpenRecordFile, MissingFileHoldsNoRecordsAndIsNotCreated) {
  MemoryFileSystem fileSystem;
  fileSystem.addFolder("DATA");
  RecordFile file = openRecordFile(fileSystem, "DATA\\PERSFILE", 256);
  EXPECT_EQ(recordCount(file), 0);
  readRecord(file, 1);
  // With no file the read changes nothing, and the window keeps its one record of zeros.
  EXPECT_EQ(file.text({0, 256}), std::string(256, '\0'));
  EXPECT_TRUE(fileSystem.paths().empty());
  // A missing folder is not treated like a missing file: it ends the run.
  EXPECT_EQ(endOf([&] { openRecordFile(fileSystem, "NONE\\PERSFILE", 256); }), "Path not found");
}

}  // namespace
}  // namespace gedconv
