// Tests of tvn check on sound and damaged account files.
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <string>

#include "TvnFixture.h"

namespace {

// Writes the sound file the damage cases start from: a header block and three records, the last
// one blank. With blocks of 128 bytes the records begin at 128, 256 and 384 and the file ends at
// 512.
std::string WriteGood(const TempFolder& folder, const char* szName) {
  return WriteAccount(folder, szName, MakeStatementHeader("Visa", 2000.0),
                      {{"R", "20040101", "OPENING BALANCE", 500.0, 0.0},
                       {"", "20040229", "Leap day", 25.5, 0.0},
                       {"", "", "", 0.0, 0.0}});
}

// The header fills block 0, so transaction n starts at n blocks.
constexpr std::size_t RECORD1 = ACCOUNT_BLOCK_SIZE;
constexpr std::size_t RECORD2 = 2 * ACCOUNT_BLOCK_SIZE;

TEST(TvnCheck, SoundFileOpens) {
  TempFolder folder;
  std::string sPath = WriteGood(folder, "GOOD.TVN");
  TvnRun run = RunTvn({"check", sPath});
  EXPECT_EQ(run.iExit, TVN_EXIT_OK) << run.sOut << run.sErr;
  // The blank line a save leaves at the end is no transaction and no damage.
  EXPECT_EQ(run.sOut, sPath + ": 2 transactions, 1 blank line, 0 problems; Tavrenn would open this file\n");
  EXPECT_EQ(run.sErr, "");
}

// Each case writes the sound file, overwrites one place in it and expects one finding. Only a
// wrong type byte makes the file refused; the other damage is reported while the file still counts
// as one that opens.
TEST(TvnCheck, ListsWhatLooksDamaged) {
  struct Damage {
    // Also the file's name, so that each case has a file of its own in the shared folder.
    const char* szName;
    std::size_t nOffset;
    std::string sBytes;
    int iExit;
    const char* szFinding;
  };
  const double dNegative = -5.0;
  // NaN compares false with everything, so a test for values below zero cannot catch it and it
  // needs a case of its own.
  const double dNan = std::nan("");
  const std::uint16_t iWrongYear = 2005;
  // Gives a number's bytes as they lie in memory, which is how Patch puts them into the file.
  auto Bytes = [](const void* p, std::size_t n) { return std::string(static_cast<const char*>(p), n); };
  // Most damage goes into record 2, dated 29 February 2004, day 31 + 29 = 60. The day case stores
  // 0x3D, which is 61, and the no-date case stores 0x07D4, which is 2004, low byte first. Strings
  // holding a zero byte are given their length, or they would end at it. The nine characters of
  // "200402291" cover the key's terminator. The partial case starts at 512, the end of the file,
  // so Patch lengthens the file by 50 bytes.
  const Damage cases[] = {
      {"type.tvn", 0, std::string(1, '\0'), TVN_EXIT_REFUSED, "type byte is 0, not 253"},
      {"type2.tvn", 0, "\xFC", TVN_EXIT_REFUSED, "type byte is 252"},
      {"mark.tvn", RECORD2 + offsetof(TransactionRecord, szMark), "X", TVN_EXIT_OK,
       "transaction 2 (byte 256): mark \"X\" (byte 88) is neither \"R\" nor empty"},
      {"markterm.tvn", RECORD1 + 1, "Q", TVN_EXIT_OK, "transaction 1 (byte 128): mark has no terminator"},
      {"desc.tvn", RECORD1 + offsetof(TransactionRecord, szDescription), std::string(DESCRIPTION_SIZE, 'a'),
       TVN_EXIT_OK, "transaction 1 (byte 128): description has no terminator within its 90 bytes"},
      {"name.tvn", offsetof(AccountHeader, szAccountName), std::string(ACCOUNT_NAME_SIZE, 'n'), TVN_EXIT_OK,
       "header: account name has no terminator"},
      {"month.tvn", RECORD2 + offsetof(TransactionRecord, szDateKey), "20041399", TVN_EXIT_OK,
       "date key \"20041399\" is not a real date"},
      {"feb.tvn", RECORD2 + offsetof(TransactionRecord, szDateKey), "20050229", TVN_EXIT_OK,
       "date key \"20050229\" is not a real date"},
      {"digits.tvn", RECORD2 + offsetof(TransactionRecord, szDateKey), "2004-2-9", TVN_EXIT_OK,
       "date key \"2004-2-9\" is not eight digits"},
      {"keyterm.tvn", RECORD2 + offsetof(TransactionRecord, szDateKey), "200402291", TVN_EXIT_OK,
       "date key has no terminator"},
      {"year.tvn", RECORD2 + offsetof(TransactionRecord, iYear), Bytes(&iWrongYear, 2), TVN_EXIT_OK,
       "date key \"20040229\" disagrees with year 2005 and day 60 (expected 2004 and 60)"},
      {"day.tvn", RECORD2 + offsetof(TransactionRecord, iDayOfYear), std::string("\x3D\x00", 2), TVN_EXIT_OK,
       "disagrees with year 2004 and day 61 (expected 2004 and 60)"},
      {"nodate.tvn", 3 * ACCOUNT_BLOCK_SIZE + offsetof(TransactionRecord, iYear), std::string("\xD4\x07", 2),
       TVN_EXIT_OK, "transaction 3 (byte 384): no date, but year 2004 and day 0 are set"},
      {"charge.tvn", RECORD2 + offsetof(TransactionRecord, dCharge), Bytes(&dNegative, 8), TVN_EXIT_OK,
       "charge is negative (-5.00)"},
      {"credit.tvn", RECORD2 + offsetof(TransactionRecord, dCredit), Bytes(&dNan, 8), TVN_EXIT_OK,
       "credit is not a number"},
      {"limit.tvn", offsetof(AccountHeader, dCreditLimit), Bytes(&dNegative, 8), TVN_EXIT_OK,
       "header: credit limit is negative"},
      {"stmt.tvn", offsetof(AccountHeader, szStatementDate), "20040231", TVN_EXIT_OK,
       "header: statement date key \"20040231\" is not a real date"},
      {"partial.tvn", 4 * ACCOUNT_BLOCK_SIZE, std::string(50, 'p'), TVN_EXIT_OK,
       "end of file: a partial block of 50 bytes"},
  };
  TempFolder folder;
  for (const Damage& d : cases) {
    std::string sPath = WriteGood(folder, d.szName);
    Patch(sPath, d.nOffset, d.sBytes.data(), d.sBytes.size());
    TvnRun run = RunTvn({"check", sPath});
    EXPECT_EQ(run.iExit, d.iExit) << d.szName << "\n" << run.sOut;
    // A refusal is blamed on the header, so that word must follow the path directly; for other
    // cases only the path is checked here.
    EXPECT_NE(run.sOut.find(sPath + ": " + (d.iExit == TVN_EXIT_OK ? "" : "header: ")), std::string::npos);
    EXPECT_NE(run.sOut.find(d.szFinding), std::string::npos) << d.szName << "\n" << run.sOut;
    // The singular "1 problem" also proves that one damage is not reported twice: the key
    // "20050229" is no real date and is not compared with the stored year 2004 as well.
    const char* szVerdict = d.iExit == TVN_EXIT_OK ? "1 problem; Tavrenn would open this file\n"
                                                   : "Tavrenn would refuse this file\n";
    EXPECT_NE(run.sOut.find(szVerdict), std::string::npos) << d.szName << "\n" << run.sOut;
  }
}

TEST(TvnCheck, FilesTooShortForAHeaderAreRefused) {
  TempFolder folder;
  struct Case {
    const char* szName;
    std::string sBytes;
    const char* szFinding;
  };
  // The sizes run up to one byte short of the 128-byte header. The last two begin with the right
  // type byte, 0xFD or 253, so only their length can refuse them.
  const Case cases[] = {
      {"empty.tvn", "", "file: is empty"},
      {"short.tvn", std::string("\xFD") + std::string(49, '\0'), "file: is only 50 bytes long"},
      {"header127.tvn", std::string("\xFD") + std::string(126, '\0'), "is only 127 bytes long"},
  };
  for (const Case& c : cases) {
    std::string sPath = folder.File(c.szName);
    WriteFileBytes(sPath, c.sBytes);
    TvnRun run = RunTvn({"check", sPath});
    EXPECT_EQ(run.iExit, TVN_EXIT_REFUSED) << c.szName;
    EXPECT_NE(run.sOut.find(c.szFinding), std::string::npos) << run.sOut;
    // Even with the type byte in place, a short file has no header to show.
    EXPECT_EQ(RunTvn({"show", sPath}).iExit, TVN_EXIT_REFUSED) << c.szName;
  }
  // The header alone is a valid account without transactions.
  std::string sHeader = folder.File("header.tvn");
  // One type byte and 127 zeros make exactly 128 bytes. An empty name, no statement date and a
  // zero limit are no problems either.
  WriteFileBytes(sHeader, std::string("\xFD") + std::string(127, '\0'));
  TvnRun run = RunTvn({"check", sHeader});
  EXPECT_EQ(run.iExit, TVN_EXIT_OK) << run.sOut;
  EXPECT_NE(run.sOut.find("0 transactions, 0 problems"), std::string::npos) << run.sOut;
}

TEST(TvnCheck, AFileTavrennRefusesIsRefusedByShowAndExportToo) {
  TempFolder folder;
  std::string sPath = folder.File("notes.txt");
  // At 300 bytes the file is long enough for a header, so it is refused for its first byte, not
  // its length.
  WriteFileBytes(sPath, std::string(300, 'x'));
  for (const char* szCommand : {"show", "export --csv", "export --qif"}) {
    std::vector<std::string> aArgs;
    // Splits at blanks, so "export --csv" becomes two arguments.
    std::istringstream words(szCommand);
    for (std::string s; words >> s;) aArgs.push_back(s);
    aArgs.push_back(sPath);
    TvnRun run = RunTvn(aArgs);
    EXPECT_EQ(run.iExit, TVN_EXIT_REFUSED) << szCommand;
    // Unlike check, which prints its verdict on standard output, these commands leave it empty, so
    // a redirected export holds no error text.
    EXPECT_EQ(run.sOut, "") << szCommand;
    EXPECT_EQ(run.sErr,
              "tvn: " + sPath + ": not a Tavrenn account file (Tavrenn would refuse it; see tvn check)\n");
  }
}

}  // namespace
