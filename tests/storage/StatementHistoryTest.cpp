// The statements recorded beside an account: appended, replaced by date,
// the latest found, and damaged or foreign lines survived.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "storage/StatementHistory.h"
#include "support/TempFolder.h"

namespace {

// Binary mode hands back the line endings as stored, so expectations can compare exact bytes. A
// file that cannot be opened gives an empty string, the same as an empty file, so this helper
// cannot prove that a file is absent.
std::string ReadText(const std::string& sPath) {
  std::ifstream in(sPath, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// File order and date order differ on purpose here: the last line written closes first, so a
// Latest that simply took the last line would fail.
TEST(StatementHistory, AppendsInOrderAndFindsTheLatestByClosingDate) {
  TempFolder folder;
  const std::string sAccount = folder.File("CARD1.TVN");
  StatementHistory history(sAccount.c_str());
  EXPECT_EQ(history.Path(), sAccount + ".statements");
  StatementRecord latest;
  EXPECT_FALSE(history.Latest(latest));
  EXPECT_TRUE(history.All().empty());

  ASSERT_TRUE(history.Append({"20261115", 1234.5, STATEMENT_FROM_BALANCE}));
  // The balance is stored with two decimals: -20.004 is written as -20.00 and reads back as -20.0,
  // not as the value passed in.
  ASSERT_TRUE(history.Append({"20261215", -20.004, STATEMENT_FROM_IMPORT}));
  // Recorded later but closing earlier: not the latest.
  ASSERT_TRUE(history.Append({"20261015", 99.0, STATEMENT_FROM_IMPORT}));
  EXPECT_EQ(ReadText(history.Path()),
            "statement=20261115;1234.50;balance\n"
            "statement=20261215;-20.00;import\n"
            "statement=20261015;99.00;import\n");

  ASSERT_TRUE(history.Latest(latest));
  EXPECT_EQ(latest.sClosingKey, "20261215");
  EXPECT_DOUBLE_EQ(latest.dBalance, -20.0);
  EXPECT_EQ(latest.sSource, "import");

  // The bound is inclusive. 20261214 is one day short of 20261215 and falls back to 20261115,
  // while 20261115 finds itself. 20261014 lies before the earliest closing date, 20261015, so
  // there is nothing to return.
  ASSERT_TRUE(history.LatestOnOrBefore("20261214", latest));
  EXPECT_EQ(latest.sClosingKey, "20261115");
  ASSERT_TRUE(history.LatestOnOrBefore("20261115", latest));
  EXPECT_EQ(latest.sClosingKey, "20261115");
  EXPECT_FALSE(history.LatestOnOrBefore("20261014", latest));

  // Another instance over the same account reads the same file.
  EXPECT_EQ(StatementHistory(sAccount.c_str()).All().size(), 3u);
}

TEST(StatementHistory, SameClosingDateReplacesTheEarlierStatement) {
  TempFolder folder;
  StatementHistory history(folder.File("CARD1.TVN").c_str());
  ASSERT_TRUE(history.Append({"20261115", 10.0, STATEMENT_FROM_IMPORT}));
  ASSERT_TRUE(history.Append({"20261215", 20.0, STATEMENT_FROM_IMPORT}));
  // The replacement does not take the old line's place: the first 20261115 goes and the new one is
  // added at the end, which leaves 20261215 first.
  ASSERT_TRUE(history.Append({"20261115", 11.0, STATEMENT_FROM_BALANCE}));
  const std::vector<StatementRecord> a = history.All();
  ASSERT_EQ(a.size(), 2u);
  EXPECT_EQ(a[0].sClosingKey, "20261215");
  EXPECT_EQ(a[1].sClosingKey, "20261115");
  EXPECT_DOUBLE_EQ(a[1].dBalance, 11.0);
  EXPECT_EQ(a[1].sSource, "balance");
}

TEST(StatementHistory, RefusesWhatWouldNotReadBack) {
  TempFolder folder;
  StatementHistory history(folder.File("CARD1.TVN").c_str());
  ASSERT_TRUE(history.Append({"20261115", 10.0, STATEMENT_FROM_IMPORT}));
  const std::string sBefore = ReadText(history.Path());
  // In turn: a seven-digit key, a key with dashes, month 13, day 00, a source holding the field
  // separator, a source whose line break would start a second statement, and an infinite balance.
  // The last three carry the date already recorded, so an Append that dropped the old statement
  // before refusing the new one would change the file.
  const StatementRecord aBad[] = {
      {"2026111", 1.0, "import"},        {"2026-11-15", 1.0, "import"}, {"20261315", 1.0, "import"},
      {"20261100", 1.0, "import"},       {"20261115", 1.0, "im;port"},  {"20261115", 1.0, "a\nstatement=x"},
      {"20261115", 1.0 / 0.0, "import"},
  };
  for (const StatementRecord& bad : aBad) {
    EXPECT_FALSE(history.Append(bad)) << bad.sClosingKey << " " << bad.sSource;
  }
  EXPECT_EQ(ReadText(history.Path()), sBefore);
}

TEST(StatementHistory, DamagedAndForeignLinesAreSkippedAndForeignKeysKept) {
  TempFolder folder;
  const std::string sAccount = folder.File("CARD1.TVN");
  StatementHistory history(sAccount.c_str());
  // The temporary stream is flushed and closed at the end of this statement, so the file is
  // complete before All reads it. The second line has no fields and the third has a balance that
  // is no number.
  std::ofstream(history.Path(), std::ios::binary) << "statement=20261115;12.00;balance\n"
                                                     "statement=garbage\n"
                                                     "statement=20261215;abc;import\n"
                                                     "note=kept\n";
  std::vector<StatementRecord> a = history.All();
  ASSERT_EQ(a.size(), 1u);
  EXPECT_EQ(a[0].sClosingKey, "20261115");

  ASSERT_TRUE(history.Append({"20270115", 5.0, STATEMENT_FROM_BALANCE}));
  const std::string sText = ReadText(history.Path());
  // The foreign line must survive the Append. Whether the damaged statement lines stay in the file
  // is not asserted.
  EXPECT_NE(sText.find("note=kept\n"), std::string::npos);
  EXPECT_NE(sText.find("statement=20270115;5.00;balance\n"), std::string::npos);

  // A file that is no companion file at all still lets a statement be recorded.
  std::ofstream(history.Path(), std::ios::binary) << "not a companion file";
  EXPECT_TRUE(history.All().empty());
  ASSERT_TRUE(history.Append({"20270215", 6.0, STATEMENT_FROM_IMPORT}));
  a = history.All();
  ASSERT_EQ(a.size(), 1u);
  EXPECT_EQ(a[0].sClosingKey, "20270215");
}

}  // namespace

namespace {

// An Append taken back: the replaced statement comes back where it stood,
// a file the Append made goes, and a statement recorded since is kept.
TEST(StatementHistory, AnAppendTakenBackLeavesTheFileAsItWas) {
  TempFolder folder;
  StatementHistory history(folder.File("CARD1.TVN").c_str());
  StatementAppended first;
  ASSERT_TRUE(history.Append({"20261115", 10.0, STATEMENT_FROM_BALANCE}, &first));
  EXPECT_FALSE(first.bFileExisted);
  ASSERT_TRUE(history.Append({"20261215", 20.0, STATEMENT_FROM_BALANCE}));
  const std::string sBefore = ReadText(history.Path());
  StatementAppended again;
  // Replacing moves 20261115 behind 20261215, so TakeBack has to restore the line's position as
  // well as its text for the byte comparison to hold.
  ASSERT_TRUE(history.Append({"20261115", 12.0, STATEMENT_FROM_IMPORT}, &again));
  EXPECT_EQ(again.sReplaced, "20261115;10.00;balance");
  ASSERT_TRUE(history.TakeBack(again));
  EXPECT_EQ(ReadText(history.Path()), sBefore);

  // Balanced again by hand since: that statement is the one to keep.
  ASSERT_TRUE(history.Append({"20261115", 12.0, STATEMENT_FROM_IMPORT}, &again));
  // The record in again now describes a 12.00 statement that is no longer in the file. TakeBack
  // still reports success but leaves the 13.00 one alone.
  ASSERT_TRUE(history.Append({"20261115", 13.0, STATEMENT_FROM_BALANCE}));
  const std::string sSince = ReadText(history.Path());
  ASSERT_TRUE(history.TakeBack(again));
  EXPECT_EQ(ReadText(history.Path()), sSince);

  TempFolder other;
  StatementHistory fresh(other.File("CARD2.TVN").c_str());
  ASSERT_TRUE(fresh.Append({"20261115", 10.0, STATEMENT_FROM_IMPORT}, &first));
  ASSERT_TRUE(fresh.TakeBack(first));
  // Opening the file tells a removed file from an emptied one, which ReadText would not.
  EXPECT_FALSE(std::ifstream(fresh.Path()).good());
}

}  // namespace
