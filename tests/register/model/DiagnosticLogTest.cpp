// Tests of the diagnostic log's lines and time stamps.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <regex>
#include <string>

#include "LogCapture.h"
#include "common/DiagnosticLog.h"

namespace {

// The unsigned count is read as signed before the division by 100, so stamps turn negative in the
// upper half of the range. For example 0xFFFFFF00 is -256, which gives -2 because the division
// drops the fraction toward zero.
TEST(LogStamp, TenthsOfASecondFromTheSignedTickCount) {
  struct Case {
    std::uint32_t iTicks;
    std::int32_t iStamp;
  };
  const Case aCases[] = {
      {0u, 0},
      {99u, 0},
      {100u, 1},
      {12345u, 123},
      {0x7FFFFFFFu, 21474836},   // just before the count reads negative
      {0x80000000u, -21474836},  // about 24.8 days of uptime
      {0xFFFFFFFFu, 0},          // -1 ms: truncated toward zero
      {0xFFFFFF00u, -2},         // -256 ms
  };
  for (const Case& c : aCases) EXPECT_EQ(LogStampFromTicks(c.iTicks), c.iStamp) << c.iTicks;
}

// The minus sign comes on top of the four padded digits, so -12 becomes -0012. INT32_MIN gives the
// longest text, 13 characters, so the buffer needs at least 14 bytes with the terminator.
TEST(LogStamp, AtLeastFourDigitsThenAColonAndATab) {
  struct Case {
    std::int32_t iStamp;
    const char* szText;
  };
  const Case aCases[] = {{0, "0000:\t"},
                         {7, "0007:\t"},
                         {999, "0999:\t"},
                         {1000, "1000:\t"},
                         {123456, "123456:\t"},
                         {-12, "-0012:\t"},
                         {-21474836, "-21474836:\t"},
                         {INT32_MIN, "-2147483648:\t"}};
  for (const Case& c : aCases) {
    char szStamp[LOG_STAMP_SIZE];
    // The returned length leaves out the terminating zero.
    const int iLength = FormatLogStamp(c.iStamp, szStamp);
    EXPECT_STREQ(szStamp, c.szText) << c.iStamp;
    EXPECT_EQ(iLength, static_cast<int>(std::strlen(c.szText)));
  }
}

TEST(WriteLog, SwitchedOffByDefaultAndThenWritesNothing) {
  // Checked before the capture is made, because its constructor sets this flag itself.
  EXPECT_EQ(bLogEnabled, 0);
  LogCapture log(false);
  ASSERT_TRUE(log.Entered());
  // A switched-off log answers 1, the same as a successful write, so callers see 0 only for a real
  // failure.
  EXPECT_EQ(WriteLog("%s", "/home/someone/Documents/Quendale/Tavrenn"), 1);
  EXPECT_EQ(WriteLog("iNextN %i  iCurrentN %i  (iCurrentN >= iNextN) %i", 0, 0, 1), 1);
  EXPECT_FALSE(std::ifstream(log.LogPath()).good());
}

TEST(WriteLog, AppendsOneStampedLinePerCall) {
  LogCapture log;
  ASSERT_TRUE(log.Entered());
  {
    // The inner block closes the stream, so the earlier line is in the file before WriteLog opens
    // it.
    std::ofstream earlier(log.LogPath(), std::ios::binary);
    earlier << "0001:\tearlier\r\n";
  }
  // An empty message still produces a line, made of the stamp and the line ending.
  EXPECT_EQ(WriteLog("%s", ""), 1);
  EXPECT_EQ(WriteLog("SortList: iCurrentD %i > iNextD %i  iCurrentD > iNextD %i", 20, 41, 0), 1);
  const std::string sText = log.RawText();
  // The stamps depend on the clock, so only their shape is matched. The match covers the whole
  // text, which also rules out extra lines and a lost first line.
  const std::regex line(
      "0001:\tearlier\r\n-?[0-9]{4,}:\t\r\n-?[0-9]{4,}:\tSortList: iCurrentD 20 > iNextD 41  "
      "iCurrentD > iNextD 0\r\n");
  EXPECT_TRUE(std::regex_match(sText, line)) << sText;
}

TEST(WriteLog, AFileThatCannotBeOpenedAnswersZero) {
  LogCapture log;
  ASSERT_TRUE(log.Entered());
  ASSERT_EQ(mkdir(log.LogPath().c_str(), 0700), 0);  // a folder where the file should be
  EXPECT_EQ(WriteLog("%s", "lost"), 0);
}

TEST(WriteLog, AReadOnlyCurrentDirectoryAnswersZero) {
  LogCapture log;
  ASSERT_TRUE(log.Entered());
  // Mode 0500 removes only the right to write, so the folder can still be entered and searched
  // while creating the log file fails.
  ASSERT_EQ(chmod(log.Folder().Path().c_str(), 0500), 0);
  // A user such as root can write in spite of the mode, and then the failure cannot be provoked.
  if (access(log.Folder().Path().c_str(), W_OK) == 0) GTEST_SKIP() << "permissions do not bind this user";
  EXPECT_EQ(WriteLog("%s", "lost"), 0);
  EXPECT_FALSE(std::ifstream(log.LogPath()).good());
}

}  // namespace
