// The statement cycle remembered beside an account: written, read back, refused when damaged.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "storage/CycleSettingsFile.h"
#include "support/TempFolder.h"

namespace {

std::string ReadText(const std::string& sPath) {
  std::ifstream in(sPath, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

namespace {

TEST(CycleSettingsFile, RoundTripRefusesDamageAndRemovesAnUnsetCycle) {
  TempFolder folder;
  const std::string sAccount = folder.File("CARD1.TVN");
  CycleSettings cycle;
  EXPECT_FALSE(ReadCycleSettings(sAccount.c_str(), cycle));
  cycle.iClosingDay = 15;
  cycle.iDueDay = 10;
  cycle.dMinimumPercent = 2.5;
  cycle.dMinimumFloor = 25.0;
  ASSERT_TRUE(WriteCycleSettings(sAccount.c_str(), cycle));
  EXPECT_EQ(ReadText(sAccount + ".cycle"),
            "closing.day=15\ndue.day=10\nminimum.percent=2.50\nminimum.floor=25.00\n");
  CycleSettings read;
  ASSERT_TRUE(ReadCycleSettings(sAccount.c_str(), read));
  EXPECT_EQ(read.iClosingDay, 15);
  EXPECT_EQ(read.iDueDay, 10);
  EXPECT_EQ(read.iDueDaysAfter, 0);
  EXPECT_DOUBLE_EQ(read.dMinimumPercent, 2.5);

  for (const char* szBad : {"closing.day=32\ndue.day=10\nminimum.percent=2\nminimum.floor=25\n",
                            "closing.day=15\nminimum.percent=2\nminimum.floor=25\n",
                            "closing.day=15\ndue.days.after=91\nminimum.percent=2\nminimum.floor=25\n",
                            "closing.day=15\ndue.day=10\nminimum.percent=101\nminimum.floor=25\n",
                            "closing.day=15\ndue.day=10\nminimum.percent=2\nminimum.floor=-1\n"}) {
    std::ofstream(sAccount + ".cycle", std::ios::binary) << szBad;
    EXPECT_FALSE(ReadCycleSettings(sAccount.c_str(), read)) << szBad;
    EXPECT_FALSE(read.IsSet());
  }
  ASSERT_TRUE(WriteCycleSettings(sAccount.c_str(), CycleSettings{}));
  EXPECT_FALSE(std::ifstream(sAccount + ".cycle").good()) << "no cycle, no file";
  EXPECT_TRUE(WriteCycleSettings(sAccount.c_str(), CycleSettings{})) << "and again";
}

}  // namespace
