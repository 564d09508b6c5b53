#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "TvnFixture.h"

namespace {

std::string WriteMixed(const TempFolder& folder) {
  return WriteAccount(folder, "CARD1.TVN", MakeStatementHeader("Visa", 2000.0),
                      {{"R", "20040101", "OPENING BALANCE", 500.0, 0.0},
                       {"", "20040115", "Books, \"used\"", 25.5, 0.0},
                       {"R", "20040120", "Caf\xE9", 0.0, 1000.0},
                       {"", "", "", 0.0, 0.0}});
}

TEST(TvnExport, CsvInFileOrderWithRunningBalanceFromZero) {
  TempFolder folder;
  TvnRun run = RunTvn({"export", "--csv", WriteMixed(folder)});
  ASSERT_EQ(run.iExit, TVN_EXIT_OK) << run.sErr;
  EXPECT_EQ(run.sErr, "");
  EXPECT_EQ(run.sOut,
            "Date,Reconciled,Description,Charge,Credit,Balance\r\n"
            "2004-01-01,R,OPENING BALANCE,500.00,,500.00\r\n"
            "2004-01-15,,\"Books, \"\"used\"\"\",25.50,,525.50\r\n"
            "2004-01-20,R,Caf\xC3\xA9,,1000.00,-474.50\r\n"
            ",,,,,-474.50\r\n");
}

TEST(TvnExport, CsvOfAnAccountWithoutTransactionsIsTheHeaderAlone) {
  TempFolder folder;
  TvnRun run =
      RunTvn({"export", "--csv", WriteAccount(folder, "EMPTY.TVN", MakeStatementHeader("x", 0.0), {})});
  ASSERT_EQ(run.iExit, TVN_EXIT_OK);
  EXPECT_EQ(run.sOut, "Date,Reconciled,Description,Charge,Credit,Balance\r\n");
}

TEST(TvnExport, CsvLeavesDamagedValuesEmptyAndSaysSo) {
  TempFolder folder;
  std::string sPath =
      WriteAccount(folder, "BAD.TVN", MakeStatementHeader("x", 0.0),
                   {{"", "20041399", "bad date", 1.0, 0.0}, {"", "20040101", "nan", 0.0, 0.0}});
  double dNan = std::nan("");
  Patch(sPath, 2 * ACCOUNT_BLOCK_SIZE + offsetof(TransactionRecord, dCharge), &dNan, sizeof dNan);
  TvnRun run = RunTvn({"export", "--csv", sPath});
  ASSERT_EQ(run.iExit, TVN_EXIT_OK);
  EXPECT_EQ(run.sOut,
            "Date,Reconciled,Description,Charge,Credit,Balance\r\n"
            ",,bad date,1.00,,1.00\r\n"
            "2004-01-01,,nan,,,\r\n");
  EXPECT_NE(run.sErr.find("transaction 1 has a damaged date"), std::string::npos) << run.sErr;
  EXPECT_NE(run.sErr.find("transaction 2 holds an amount that is not a number"), std::string::npos)
      << run.sErr;
}

TEST(TvnExport, QifCreditCardAccount) {
  TempFolder folder;
  TvnRun run = RunTvn({"export", "--qif", WriteMixed(folder)});
  ASSERT_EQ(run.iExit, TVN_EXIT_OK) << run.sErr;
  EXPECT_EQ(run.sErr, "");
  // Charges are negative and payments positive; reconciled ones are "X";
  // the blank line is left out.
  EXPECT_EQ(run.sOut,
            "!Type:CCard\n"
            "D01/01/2004\nT-500.00\nCX\nPOPENING BALANCE\n^\n"
            "D01/15/2004\nT-25.50\nPBooks, \"used\"\n^\n"
            "D01/20/2004\nT1000.00\nCX\nPCaf\xC3\xA9\n^\n");
}

TEST(TvnExport, QifLeavesOutWhatCannotBeImportedAndKeepsLinesWhole) {
  TempFolder folder;
  std::string sPath = WriteAccount(folder, "Q.TVN", MakeStatementHeader("x", 0.0),
                                   {{"", "", "no date", 5.0, 0.0}, {"", "20040301", "two\nlines", 0.0, 0.0}});
  TvnRun run = RunTvn({"export", "--qif", sPath});
  ASSERT_EQ(run.iExit, TVN_EXIT_OK);
  EXPECT_EQ(run.sOut, "!Type:CCard\nD03/01/2004\nT0.00\nPtwo lines\n^\n");
  EXPECT_NE(run.sErr.find("transaction 1 has no valid date"), std::string::npos) << run.sErr;
}

}  // namespace
