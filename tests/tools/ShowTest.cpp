// Tests of tvn show in both views.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "TvnFixture.h"
#include "common/ErrorReporter.h"
#include "register/model/Balances.h"
#include "storage/AccountRecords.h"
#include "tools/tvn/ToolText.h"
#include "values/AmountText.h"

namespace {

// As std::getline works, a final newline adds no empty entry: "a\nb\n" gives two lines. The line
// counts asserted below depend on that.
std::vector<std::string> Lines(const std::string& sText) {
  std::vector<std::string> aLines;
  std::istringstream in(sText);
  for (std::string sLine; std::getline(in, sLine);) aLines.push_back(sLine);
  return aLines;
}

std::vector<std::string> LastFour(const std::string& sText) {
  std::vector<std::string> aLines = Lines(sText);
  // Shorter output comes back whole, since end() - 4 would step before begin(). The comparison
  // with four expected lines then fails and shows what was there.
  if (aLines.size() < 4) return aLines;
  return std::vector<std::string>(aLines.end() - 4, aLines.end());
}

// The opening balance of a new account and two open transactions.
std::string WriteCard(const TempFolder& folder) {
  return WriteAccount(folder, "CARD1.TVN", MakeStatementHeader("Visa", 2000.0),
                      {{"R", "20040101", "OPENING BALANCE", 500.0, 0.0},
                       {"", "20040115", "Groceries", 25.5, 0.0},
                       {"", "20041231", "Payment, thank you", 0.0, 100.0}});
}

// The reconciled line has no row here, yet its 500.00 still counts: the first visible row shows
// 500.00 + 25.50 = 525.50. The limit of 2,000.00 less the new balance of 425.50 leaves 1,574.50.
TEST(TvnShow, ViewCurrentHidesReconciledAndCountsFromTheOpeningBalance) {
  TempFolder folder;
  TvnRun run = RunTvn({"show", WriteCard(folder)});
  ASSERT_EQ(run.iExit, TVN_EXIT_OK) << run.sErr;
  EXPECT_EQ(run.sErr, "");
  EXPECT_EQ(run.sOut,
            " R  Date      Transaction Description         Charge         Credit        Balance\n"
            "    01/15/04  Groceries                        25.50                        525.50\n"
            "    12/31/04  Payment, thank you                             100.00         425.50\n"
            "Opening Balance: 500.00\n"
            "New Balance: 425.50\n"
            "Limit: 2,000.00\n"
            "Available: 1,574.50\n");
}

TEST(TvnShow, ViewAllShowsEveryTransactionCountedFromZero) {
  TempFolder folder;
  TvnRun run = RunTvn({"show", "--all", WriteCard(folder)});
  ASSERT_EQ(run.iExit, TVN_EXIT_OK) << run.sErr;
  std::vector<std::string> aLines = Lines(run.sOut);
  // A heading, three transactions and four totals make eight lines. ASSERT ends the test on any
  // other count, before the fixed indexes below could run past the vector.
  ASSERT_EQ(aLines.size(), 8u);
  EXPECT_EQ(aLines[1], "R   01/01/04  OPENING BALANCE                 500.00                        500.00");
  EXPECT_EQ(aLines[3].substr(aLines[3].size() - 6), "425.50");
  EXPECT_EQ(LastFour(run.sOut), (std::vector<std::string>{"Opening Balance: 500.00", "New Balance: 425.50",
                                                          "Limit: 2,000.00", "Available: 1,574.50"}));
}

TEST(TvnShow, DatesInEachFormat) {
  TempFolder folder;
  std::string sPath = WriteCard(folder);
  // In 31 December 2004 the month, day and year are three different numbers, so each order gives
  // its own text and swapped fields cannot pass. The index is the format number.
  const char* aExpected[] = {"12/31/04", "31/12/04", "04/12/31", "04/31/12"};
  for (int iFormat = 0; iFormat < 4; ++iFormat) {
    TvnRun run = RunTvn({"show", "--date-format", std::to_string(iFormat), sPath});
    ASSERT_EQ(run.iExit, TVN_EXIT_OK) << run.sErr;
    // Entry 0 is the heading and entry 1 is Groceries, so entry 2 is the payment of 31 December.
    // Its date fills the eight characters from column 4.
    EXPECT_EQ(Lines(run.sOut)[2].substr(4, 8), aExpected[iFormat]) << iFormat;
    TvnRun joined = RunTvn({"show", "--date-format=" + std::to_string(iFormat), sPath});
    EXPECT_EQ(joined.sOut, run.sOut);
  }
}

TEST(TvnShow, NothingToShowGivesTheBlankLineTheGridAppends) {
  TempFolder folder;
  struct Case {
    const char* szName;
    std::vector<FixtureRecord> aRecords;
    std::vector<const char*> aOptions;
    const char* szBalance;  // the blank line's balance
    const char* szOpening;
  };
  // MakeStatementHeader puts a statement balance of 500.00 in all three headers, yet the two
  // accounts without records expect 0.00: that field must not become the opening balance. In the
  // first case the only record is reconciled and hidden, and its 500.00 remains as the opening
  // balance.
  const Case cases[] = {
      {"ALLREC.TVN", {{"R", "20040101", "OPENING BALANCE", 500.0, 0.0}}, {}, "500.00", "500.00"},
      {"HEADER.TVN", {}, {}, "0.00", "0.00"},
      {"HEADER2.TVN", {}, {"--all"}, "0.00", "0.00"},
  };
  for (const Case& c : cases) {
    std::string sPath = WriteAccount(folder, c.szName, MakeStatementHeader("x", 100.0), c.aRecords);
    std::vector<std::string> aArgs = {"show"};
    for (const char* szOption : c.aOptions) aArgs.emplace_back(szOption);
    aArgs.push_back(sPath);
    TvnRun run = RunTvn(aArgs);
    ASSERT_EQ(run.iExit, TVN_EXIT_OK) << c.szName << run.sErr;
    std::vector<std::string> aLines = Lines(run.sOut);
    ASSERT_EQ(aLines.size(), 6u) << c.szName << "\n" << run.sOut;
    const std::string& sBlank = aLines[1];
    // The first character that is not a space must directly follow the last space, so the row
    // holds a single word. A date or description in front of the balance would move the first
    // position to the left.
    EXPECT_EQ(sBlank.find_first_not_of(' '), sBlank.rfind(' ') + 1) << "only the balance: " << sBlank;
    EXPECT_EQ(sBlank.substr(sBlank.rfind(' ') + 1), c.szBalance) << c.szName;
    EXPECT_EQ(aLines[2], std::string("Opening Balance: ") + c.szOpening) << c.szName;
  }
}

TEST(TvnShow, DisplayFormsCommasAndStars) {
  TempFolder folder;
  std::string sPath = WriteAccount(folder, "BIG.TVN", MakeStatementHeader("Big", 0.0),
                                   {{"R", "20040101", "OPENING BALANCE", 9000000.0, 0.0},
                                    {"", "20040102", "Car", 1234.5, 0.0},
                                    {"", "20040103", "House", 2000000.0, 0.0}});
  // 9,000,000.00 + 1,234.50 = 9,001,234.50 can still be displayed, but a further 2,000,000.00
  // makes 11,001,234.50, which turns into stars. With a limit of zero the available credit is that
  // amount negated, hence the minus sign before its stars. The command still exits with OK.
  TvnRun run = RunTvn({"show", sPath});
  ASSERT_EQ(run.iExit, TVN_EXIT_OK);
  std::vector<std::string> aLines = Lines(run.sOut);
  ASSERT_EQ(aLines.size(), 7u);
  EXPECT_NE(aLines[1].find("1,234.50"), std::string::npos) << aLines[1];
  EXPECT_NE(aLines[1].find("9,001,234.50"), std::string::npos) << aLines[1];
  EXPECT_NE(aLines[2].find("2,000,000.00"), std::string::npos) << aLines[2];
  EXPECT_EQ(aLines[2].substr(aLines[2].size() - 12), "*,***,***.**");
  EXPECT_EQ(LastFour(run.sOut),
            (std::vector<std::string>{"Opening Balance: 9,000,000.00", "New Balance: *,***,***.**",
                                      "Limit: 0.00", "Available: -*,***,***.**"}));
  // The available credit's own note reaches the user, as the program's box would.
  EXPECT_EQ(run.sErr, "tvn: warning: The available credit will be too large to display correctly.\n");
}

TEST(TvnShow, TextsAreUtf8AndControlCharactersCannotReachTheTerminal) {
  TempFolder folder;
  // In Windows-1252, byte E9 is an e with an acute accent and byte 80 is the euro sign; they are
  // expected below as UTF-8. Escape and bell each become a question mark, while "[2J" stays as
  // ordinary text.
  std::string sPath = WriteAccount(folder, "TEXT.TVN", MakeStatementHeader("x", 0.0),
                                   {{"", "20040102", "Caf\xE9 \x80 5\x1B[2J\x07", 1.0, 0.0}});
  TvnRun run = RunTvn({"show", sPath});
  ASSERT_EQ(run.iExit, TVN_EXIT_OK);
  EXPECT_NE(run.sOut.find("Caf\xC3\xA9 \xE2\x82\xAC 5?[2J?"), std::string::npos) << run.sOut;
  EXPECT_EQ(run.sOut.find('\x1B'), std::string::npos);
  EXPECT_EQ(run.sOut.find('\x07'), std::string::npos);
}

// show writes its rows straight from the file; their balances and totals
// are the register's own, which the balance pass over the loaded list gives.
TEST(TvnShow, RowsWrittenAsTheyAreFormedCarryTheRegistersBalances) {
  TempFolder folder;
  const std::vector<std::vector<FixtureRecord>> accounts = {
      // Reconciled lines after open ones: View Current counts from the final
      // opening balance.
      {{"R", "20040101", "OPENING BALANCE", 500.0, 0.0},
       {"", "20040102", "a", 10.0, 0.0},
       {"R", "20040103", "late", 0.0, 40.0},
       {"", "20040104", "b", 0.1, 0.2},
       {"R", "20040105", "later", 0.3, 0.0}},
      // A mark that is neither "R" nor empty, a credit balance, and a sum
      // that comes close to zero.
      {{"", "20040101", "x", 0.1, 0.0},
       {"X", "20040102", "odd", 5.0, 0.0},
       {"", "20040103", "y", 0.2, 0.0},
       {"", "20040104", "z", 0.0, 0.3},
       {"", "20040105", "credit", 0.0, 1000.0}},
      // Only reconciled lines, then the blank line at the end.
      {{"R", "20040101", "OPENING BALANCE", 5.0, 0.0}, {"", "", "", 0.0, 0.0}},
  };
  int iAccount = 0;
  for (const std::vector<FixtureRecord>& records : accounts) {
    std::string sPath = WriteAccount(folder, ("A" + std::to_string(++iAccount) + ".TVN").c_str(),
                                     MakeStatementHeader("x", 50.0), records);
    // Each view reads the file into a fresh list, because the balances are stored in the nodes and
    // those of one view must not carry over into the other.
    for (bool bAll : {false, true}) {
      TransactionList list;
      DataFile file;
      ASSERT_EQ(ReadAccountRecords(file, sPath.c_str(), static_cast<int>(records.size()), list),
                ACCOUNT_READ_OK);
      CreditLimit limit;
      // Must equal the limit written into the header above, or the Available lines could not
      // agree.
      limit.SetLimit(50.0);
      BalanceTotals totals;
      struct : ErrorReporter {
        void Report(const char*) override {}
      } quiet;
      // Sets the balances in the nodes, the totals and the available credit, so it has to run
      // before the expected texts are built. For the first account in View Current, the reconciled
      // lines give 500.00 - 40.00 + 0.30 = 460.30, and the open rows then show 470.30 and 470.20.
      RecomputeBalances(list, bAll ? VIEW_ALL : VIEW_CURRENT, limit, quiet, totals);
      std::vector<std::string> aExpected;
      for (TransactionNode* p = list.pHead; p != nullptr; p = p->pNext) {
        if (bAll || !IsReconciled(*p->pTransaction)) aExpected.push_back(BoxAmount(p->dBalance));
      }
      if (aExpected.empty()) aExpected.push_back(BoxAmount(totals.dOpeningBalance));

      std::vector<std::string> aArgs = {"show"};
      if (bAll) aArgs.push_back("--all");
      aArgs.push_back(sPath);
      TvnRun run = RunTvn(aArgs);
      ASSERT_EQ(run.iExit, TVN_EXIT_OK) << run.sErr;
      std::vector<std::string> aLines = Lines(run.sOut);
      // The five other lines are the heading and the four totals.
      ASSERT_EQ(aLines.size(), aExpected.size() + 5) << run.sOut;
      for (std::size_t i = 0; i < aExpected.size(); ++i) {
        const std::string& sRow = aLines[i + 1];
        EXPECT_EQ(sRow.substr(sRow.find_last_of(' ') + 1), aExpected[i]) << iAccount << " " << bAll << "\n"
                                                                         << run.sOut;
      }
      EXPECT_EQ(LastFour(run.sOut)[0], "Opening Balance: " + BoxAmount(totals.dOpeningBalance));
      EXPECT_EQ(LastFour(run.sOut)[1], "New Balance: " + BoxAmount(totals.dNewBalance));
      EXPECT_EQ(LastFour(run.sOut)[3], "Available: " + BoxAmount(limit.GetAvailable()));
    }
  }
}

// Amounts are written for every row; their quick form must be the "%1.2f"
// with commas that the register shows, to the last cent, halves included.
TEST(TvnShow, AmountTextsAreTheRegistersForEveryValue) {
  auto Reference = [](double d) {
    // Large enough for any finite double: the largest has 309 digits before the point, to which
    // come a sign, the point, two decimals and the terminator.
    char szText[400];
    std::snprintf(szText, sizeof szText, "%1.2f", d);
    std::string sText = szText;
    // The commas go into the same buffer, so it needs room to grow. Two more characters are enough
    // for nine digits before the point, and the values below have at most eight. The last resize
    // cuts off whatever room was not used.
    sText.resize(sText.size() + 2);
    InsertThousandsCommas(sText.data());
    sText.resize(std::strlen(sText.c_str()));
    return sText;
  };
  // 0.125 and 0.375 are exact halves of a cent in binary, while 1.005 and 2.675 are stored
  // slightly below the half they seem to be. 5e-324 prints as 0.00 but is not zero, so its cell
  // must not be empty.
  std::vector<double> aValues = {
      0.125, 0.375,      0.005,   0.015,  1.005,     2.675,       1.115,      -0.001,      -0.005,
      -0.0,  0.994999,   999.995, 1000.0, 999999.99, 1234567.891, 9999999.99, 9999999.995, -9999999.99,
      1e7,   12345678.9, 5e-324,  0.1,    0.7,       100.0,       1e-7};
  // The fixed seed gives the same values on every run, so a failure can be repeated. The
  // multiplication wraps modulo 2 to the 64th, and the shift drops the low bits, which are the
  // least random in such a generator.
  std::uint64_t x = 12345;
  for (int i = 0; i < 200000; ++i) {
    x = x * 6364136223846793005ULL + 1442695040888963407ULL;
    double dCents = static_cast<double>((x >> 20) % 2000000000ULL) - 1e9;
    // A dCents of 1235 gives 12.35, 1.235 and 12.355: whole cents, tenths of a cent and halves of
    // a cent.
    aValues.push_back(dCents / 100.0);
    aValues.push_back(dCents / 1000.0);
    aValues.push_back((dCents + 0.5) / 100.0);
  }
  for (double d : aValues) {
    std::string sBox;
    AppendAmount(sBox, d, false, 13);
    std::string sBoxExpected = BoxAmount(d);
    // Shorter texts are padded on the left to 13 characters, longer ones stay whole. The size test
    // is needed because 13 - size() is unsigned and would wrap to a huge count.
    ASSERT_EQ(sBox, std::string(sBoxExpected.size() < 13 ? 13 - sBoxExpected.size() : 0, ' ') + sBoxExpected)
        << d;
    if (!std::isfinite(d)) continue;
    // A cell leaves zero empty, and -0.0 compares equal to zero, so it is empty too.
    ASSERT_EQ(CellAmount(d), d == 0.0 ? std::string() : Reference(d)) << d;
    // Above this limit the box shows stars instead of digits, so the plain reference no longer
    // applies; the cell form has no such limit.
    if (std::fabs(d) <= MAX_DISPLAY_AMOUNT) ASSERT_EQ(BoxAmount(d), Reference(d)) << d;
    std::string sCell;
    AppendAmount(sCell, d, true, 13);
    std::string sExpected = d == 0.0 ? std::string() : Reference(d);
    ASSERT_EQ(sCell, std::string(sExpected.size() < 13 ? 13 - sExpected.size() : 0, ' ') + sExpected) << d;
  }
}

}  // namespace
