// Tests of tvn export to CSV and QIF.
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

// The blank line at the end (what a save leaves after Delete Transaction on
// the last open line) is no transaction and is left out.
TEST(TvnExport, CsvInFileOrderWithRunningBalanceFromZero) {
  TempFolder folder;
  TvnRun run = RunTvn({"export", "--csv", WriteMixed(folder)});
  ASSERT_EQ(run.iExit, TVN_EXIT_OK) << run.sErr;
  EXPECT_EQ(run.sErr, "");
  EXPECT_EQ(run.sOut,
            "Date,Reconciled,Description,Charge,Credit,Balance\r\n"
            "2004-01-01,R,OPENING BALANCE,500.00,,500.00\r\n"
            "2004-01-15,,\"Books, \"\"used\"\"\",25.50,,525.50\r\n"
            "2004-01-20,R,Caf\xC3\xA9,,1000.00,-474.50\r\n");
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
  EXPECT_NE(run.sErr.find("transaction 2: its charge is not a number; it is left empty"), std::string::npos)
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
            "!Account\nNVisa\nTCCard\nL2000.00\n^\n"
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
  EXPECT_EQ(run.sOut, "!Account\nNx\nTCCard\nL0.00\n^\n!Type:CCard\nD03/01/2004\nT0.00\nPtwo lines\n^\n");
  EXPECT_NE(run.sErr.find("transaction 1 has no valid date"), std::string::npos) << run.sErr;
}

// A spreadsheet runs a cell that starts with = + - @ as a formula (and a
// tab or a return changes what it reads): such a description is written
// as text, with a "'" in front inside its quotes.
TEST(TvnExport, CsvDescriptionsThatLookLikeFormulasStayText) {
  struct Case {
    const char* szDescription;
    const char* szCell;
  };
  const Case cases[] = {
      {"=1+1", "\"'=1+1\""},
      {"+44 call", "\"'+44 call\""},
      {"-5 refund", "\"'-5 refund\""},
      {"@SUM(A1)", "\"'@SUM(A1)\""},
      {"\tTabbed", "\"'\tTabbed\""},
      {"\rReturn", "\"'?Return\""},
      {"=HYPERLINK(\"x\",\"y\")", "\"'=HYPERLINK(\"\"x\"\",\"\"y\"\")\""},
      {"a=1", "a=1"},
      {"Books", "Books"},
  };
  TempFolder folder;
  for (const Case& c : cases) {
    std::string sPath = WriteAccount(folder, "F.TVN", MakeStatementHeader("x", 0.0),
                                     {{"", "20040101", c.szDescription, 1.0, 0.0}});
    TvnRun run = RunTvn({"export", "--csv", sPath});
    ASSERT_EQ(run.iExit, TVN_EXIT_OK);
    EXPECT_EQ(run.sOut, std::string("Date,Reconciled,Description,Charge,Credit,Balance\r\n2004-01-01,,") +
                            c.szCell + ",1.00,,1.00\r\n")
        << c.szDescription;
  }
}

// An infinite amount is "too large" and a NaN "not a number" in every
// command; a balance that goes out of range by itself is named where it
// does.
TEST(TvnExport, DamagedAmountsAreNamedAlikeInEveryCommand) {
  TempFolder folder;
  std::string sPath = WriteAccount(folder, "D.TVN", MakeStatementHeader("x", 0.0),
                                   {{"", "20040101", "big", 0.0, 0.0}, {"", "20040102", "void", 0.0, 0.0}});
  const double dInf = HUGE_VAL;
  const double dNan = std::nan("");
  Patch(sPath, 1 * ACCOUNT_BLOCK_SIZE + offsetof(TransactionRecord, dCharge), &dInf, sizeof dInf);
  Patch(sPath, 2 * ACCOUNT_BLOCK_SIZE + offsetof(TransactionRecord, dCredit), &dNan, sizeof dNan);

  TvnRun csv = RunTvn({"export", "--csv", sPath});
  EXPECT_EQ(csv.sErr,
            "tvn: warning: transaction 1: its charge is too large; it is left empty\n"
            "tvn: warning: transaction 2: its credit is not a number; it is left empty\n");
  TvnRun qif = RunTvn({"export", "--qif", sPath});
  EXPECT_EQ(qif.sErr,
            "tvn: warning: transaction 1: its charge is too large; it is left out of the QIF file\n"
            "tvn: warning: transaction 2: its credit is not a number; it is left out of the QIF file\n");
  TvnRun journal = RunTvn({"export", "--journal", sPath});
  EXPECT_EQ(journal.sErr,
            "tvn: warning: transaction 1: its charge is too large; it is left out of the journal\n"
            "tvn: warning: transaction 2: its credit is not a number; it is left out of the journal\n");
  TvnRun check = RunTvn({"check", sPath});
  EXPECT_NE(check.sOut.find("transaction 1 (byte 128): charge is too large"), std::string::npos)
      << check.sOut;
  EXPECT_NE(check.sOut.find("transaction 2 (byte 256): credit is not a number"), std::string::npos)
      << check.sOut;
  // The register shows the star form for what has no digits to show.
  TvnRun show = RunTvn({"show", "--all", sPath});
  EXPECT_EQ(show.sOut.find("nan"), std::string::npos) << show.sOut;
  EXPECT_EQ(show.sOut.find("inf"), std::string::npos) << show.sOut;
  EXPECT_NE(show.sOut.find("*,***,***.**"), std::string::npos) << show.sOut;
}

TEST(TvnExport, CsvNamesABalanceThatGoesOutOfRangeByItself) {
  TempFolder folder;
  std::string sPath = WriteAccount(folder, "B.TVN", MakeStatementHeader("x", 0.0),
                                   {{"", "20040101", "huge", 1e308, 0.0},
                                    {"", "20040102", "huge again", 1e308, 0.0},
                                    {"", "20040103", "after", 1.0, 0.0}});
  TvnRun run = RunTvn({"export", "--csv", sPath});
  ASSERT_EQ(run.iExit, TVN_EXIT_OK);
  EXPECT_EQ(run.sErr, "tvn: warning: transaction 2: its running balance is too large; it is left empty\n");
  EXPECT_NE(run.sOut.find("2004-01-03,,after,1.00,,\r\n"), std::string::npos) << run.sOut;
}

// A QIF transaction is one signed amount: sides that are each numbers but
// out of range together leave it out, where the journal writes each side
// as a move of its own. A transaction without a date is left out of both.
TEST(TvnExport, QifNeedsTheNetAmountInRangeAndTheJournalEachSide) {
  TempFolder folder;
  std::string sPath = WriteAccount(folder, "N.TVN", MakeStatementHeader("x", 0.0),
                                   {{"", "20040101", "apart", 1e308, -1e308},
                                    {"", "", "undated", 1.0, 0.0},
                                    {"", "20040103", "after", 1.0, 0.0}});
  TvnRun qif = RunTvn({"export", "--qif", sPath});
  ASSERT_EQ(qif.iExit, TVN_EXIT_OK);
  EXPECT_EQ(qif.sErr,
            "tvn: warning: transaction 1: its amount is too large; it is left out of the QIF file\n"
            "tvn: warning: transaction 2 has no valid date and is left out of the QIF file\n");
  EXPECT_EQ(qif.sOut.find("apart"), std::string::npos) << qif.sOut;
  EXPECT_NE(qif.sOut.find("D01/03/2004\nT-1.00\nPafter\n^\n"), std::string::npos) << qif.sOut;
  TvnRun journal = RunTvn({"export", "--journal", sPath});
  ASSERT_EQ(journal.iExit, TVN_EXIT_OK);
  EXPECT_EQ(journal.sErr, "tvn: warning: transaction 2 has no valid date and is left out of the journal\n");
  EXPECT_NE(journal.sOut.find("2004-01-01 apart"), std::string::npos) << journal.sOut;
  EXPECT_NE(journal.sOut.find("2004-01-03 after"), std::string::npos) << journal.sOut;
}

TEST(TvnExport, QifStartsWithTheAccountAndLeavesOutBlankLines) {
  TempFolder folder;
  // Without a name of its own the account takes its file's name.
  std::string sPath =
      WriteAccount(folder, "CARD7.TVN", MakeStatementHeader("", 1500.0),
                   {{"R", "20040101", "OPENING BALANCE", 500.0, 0.0}, {"", "", "", 0.0, 0.0}});
  TvnRun run = RunTvn({"export", "--qif", sPath});
  ASSERT_EQ(run.iExit, TVN_EXIT_OK);
  EXPECT_EQ(run.sErr, "");
  EXPECT_EQ(run.sOut,
            "!Account\nNCARD7\nTCCard\nL1500.00\n^\n"
            "!Type:CCard\nD01/01/2004\nT-500.00\nCX\nPOPENING BALANCE\n^\n");
}

}  // namespace
