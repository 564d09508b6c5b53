// The small text files kept beside an account: written whole and atomically,
// read back entry for entry, and a damaged or missing one told apart.
#include <gtest/gtest.h>

#include <fstream>

#include "storage/CompanionFile.h"
#include "support/TempFolder.h"

namespace {

void WriteRaw(const std::string& sPath, const std::string& sBytes) {
  std::ofstream(sPath, std::ios::binary) << sBytes;
}

TEST(CompanionFile, RoundTripKeepsOrderAndRepeatedKeys) {
  TempFolder folder;
  const std::string sPath = CompanionPath(folder.File("CARD1.TVN").c_str(), "import");
  EXPECT_EQ(sPath, folder.File("CARD1.TVN.import"));
  const CompanionEntries written = {{"fitid", "A1"}, {"fitid", "A2"}, {"csv.date", "1;MDY"}, {"empty", ""}};
  ASSERT_TRUE(WriteCompanion(sPath, written));
  CompanionEntries read;
  ASSERT_EQ(ReadCompanion(sPath, read), CompanionRead::Read);
  EXPECT_EQ(read, written);
  EXPECT_EQ(CompanionValue(read, "csv.date"), "1;MDY");
  EXPECT_EQ(CompanionValue(read, "none", "fallback"), "fallback");
  // Replacing it leaves only the new entries.
  ASSERT_TRUE(WriteCompanion(sPath, {{"fitid", "B"}}));
  ASSERT_EQ(ReadCompanion(sPath, read), CompanionRead::Read);
  EXPECT_EQ(read, (CompanionEntries{{"fitid", "B"}}));
}

TEST(CompanionFile, MissingDamagedAndRefusedEntries) {
  TempFolder folder;
  CompanionEntries read = {{"stale", "x"}};
  EXPECT_EQ(ReadCompanion(folder.File("none.cycle"), read), CompanionRead::Missing);
  EXPECT_TRUE(read.empty());

  const std::string sDamaged = folder.File("bad.cycle");
  WriteRaw(sDamaged, "closing=5\nthis line has no equals sign\n");
  EXPECT_EQ(ReadCompanion(sDamaged, read), CompanionRead::Damaged);
  WriteRaw(sDamaged, std::string("a=b\0c\n", 6));
  EXPECT_EQ(ReadCompanion(sDamaged, read), CompanionRead::Damaged);

  // An entry that would break the line format is refused and the file kept.
  const std::string sPath = folder.File("keep.cycle");
  ASSERT_TRUE(WriteCompanion(sPath, {{"due", "25"}}));
  EXPECT_FALSE(WriteCompanion(sPath, {{"due", "25\nx=y"}}));
  EXPECT_FALSE(WriteCompanion(sPath, {{"a=b", "c"}}));
  ASSERT_EQ(ReadCompanion(sPath, read), CompanionRead::Read);
  EXPECT_EQ(read, (CompanionEntries{{"due", "25"}}));
}

TEST(CompanionFile, CarriageReturnsAndBlankLinesAreRead) {
  TempFolder folder;
  const std::string sPath = folder.File("crlf.import");
  WriteRaw(sPath, "a=1\r\n\r\nb=2");
  CompanionEntries read;
  ASSERT_EQ(ReadCompanion(sPath, read), CompanionRead::Read);
  EXPECT_EQ(read, (CompanionEntries{{"a", "1"}, {"b", "2"}}));
}

}  // namespace
