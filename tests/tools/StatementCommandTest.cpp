// tvn import and tvn reconcile against statement files of each format.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "storage/CompanionFile.h"
#include "tests/import/StatementFixtures.h"
#include "tests/tools/TvnFixture.h"

namespace {

// Gives each test its own folder with one account: 500.00 reconciled and two open charges. Cafe
// Luna is also on the April statement, so an import should match it; Bus pass is not, and must
// stay out of the statement's balance.
class StatementCommand : public testing::Test {
 protected:
  void SetUp() override {
    sAccount = WriteAccount(folder, "CARD1.TVN", MakeStatementHeader("Visa", 5000),
                            {{"R", "20240331", "OPENING BALANCE", 500.0, 0},
                             {"", "20240402", "Cafe Luna", 45.10, 0},
                             {"", "20240425", "Bus pass", 30.00, 0}});
  }
  std::string Statement(const char* szName, const std::string& sText) {
    std::string sPath = folder.File(szName);
    WriteFileBytes(sPath, sText);
    return sPath;
  }
  TempFolder folder;
  std::string sAccount;
};

TEST_F(StatementCommand, ImportAddsTheNewLinesOnceAndReconcilesEachFormat) {
  struct Case {
    const char* szFile;
    std::string sText;
    std::vector<std::string> aOptions;
  };
  // The two OFX files carry their own closing balance. The QIF and CSV files are given it as an
  // option, the last one in the joined form with an equals sign.
  const std::vector<Case> aCases = {
      {"april.ofx", OfxSgmlStatement(), {}},
      {"april-xml.qfx", OfxXmlStatement(), {}},
      {"april.qif", QifStatement(), {"--closing", "344.10"}},
      {"april.csv", CsvSignedStatement(), {"--closing", "344.10"}},
      {"april-split.txt", CsvSplitStatement(), {"--closing=344.10"}},
  };
  for (const Case& c : aCases) {
    SCOPED_TRACE(c.szFile);
    // googletest calls SetUp once per test, so the account is rewritten by hand for each format.
    // The folder stays the same, which is why the import memory beside the account has to go as
    // well: with it, the next format's lines could count as imported before. For the first format
    // there is nothing to remove, so the result is ignored.
    SetUp();
    std::remove(CompanionPath(sAccount.c_str(), "import").c_str());
    const std::string sStatement = Statement(c.szFile, c.sText);
    std::vector<std::string> aArgs = {"import", "--reconcile"};
    aArgs.insert(aArgs.end(), c.aOptions.begin(), c.aOptions.end());
    aArgs.push_back(sAccount);
    aArgs.push_back(sStatement);
    TvnRun run = RunTvn(aArgs);
    ASSERT_EQ(run.iExit, 0) << run.sOut << run.sErr;
    EXPECT_NE(run.sOut.find("3 to add, 1 matched"), std::string::npos) << run.sOut;
    EXPECT_NE(run.sOut.find("Your account balanced."), std::string::npos) << run.sOut;
    // Seven blocks of 128 bytes: the header, the three transactions of the fixture and the three
    // added ones.
    EXPECT_EQ(ReadFileBytes(sAccount).size(), 128u * 7);
    // The second import of the same file adds nothing and leaves the file.
    const std::string sBefore = ReadFileBytes(sAccount);
    // Removes "--reconcile", which stands right after the command name; the other options and both
    // paths stay. All four lines must now be known, the matched one as well as the three added.
    aArgs.erase(aArgs.begin() + 1);
    run = RunTvn(aArgs);
    ASSERT_EQ(run.iExit, 0) << run.sErr;
    EXPECT_NE(run.sOut.find("0 to add, 0 matched, 0 differing, 4 imported before"), std::string::npos)
        << run.sOut;
    EXPECT_EQ(ReadFileBytes(sAccount), sBefore);
  }
}

TEST_F(StatementCommand, DryRunAndReconcileChangeNothing) {
  const std::string sStatement = Statement("april.ofx", OfxSgmlStatement());
  const std::string sBefore = ReadFileBytes(sAccount);
  TvnRun run = RunTvn({"import", "--dry-run", "--reconcile", sAccount, sStatement});
  EXPECT_EQ(run.iExit, 0) << run.sErr;
  EXPECT_NE(run.sOut.find("Dry run"), std::string::npos);
  run = RunTvn({"reconcile", sAccount, sStatement});
  // Exit code 1 means the account did not balance, as opposed to 2 for bad arguments or files. The
  // register has 500.00 + 45.10 = 545.10 towards a closing balance of 344.10, hence the difference
  // of -201.00. Had the dry run written its lines, there would be no difference left.
  EXPECT_EQ(run.iExit, 1);
  // Three lines the register lacks, named one by one.
  EXPECT_NE(run.sOut.find("The difference is -201.00."), std::string::npos) << run.sOut;
  EXPECT_NE(run.sOut.find("PAYMENT THANK YOU 200.00 credit, which the register does not hold"),
            std::string::npos);
  EXPECT_EQ(ReadFileBytes(sAccount), sBefore);
  CompanionEntries entries;
  EXPECT_EQ(ReadCompanion(CompanionPath(sAccount.c_str(), "import"), entries), CompanionRead::Missing);
}

TEST_F(StatementCommand, ABalancedImportIsRecordedWithTheAccountsStatements) {
  const std::string sStatement = Statement("april.ofx", OfxSgmlStatement());
  ASSERT_EQ(RunTvn({"import", "--reconcile", sAccount, sStatement}).iExit, 0);
  CompanionEntries entries;
  ASSERT_EQ(ReadCompanion(CompanionPath(sAccount.c_str(), "statements"), entries), CompanionRead::Read);
  // rfind with position 0 tests for a prefix. It ends at "344.1", so the check holds whether or
  // not the amount is written with a trailing zero.
  EXPECT_EQ(CompanionValue(entries, "statement").rfind("20240430;344.1", 0), 0u)
      << CompanionValue(entries, "statement");
}

TEST_F(StatementCommand, ReconcileBalancesOnceTheLinesAreThere) {
  const std::string sStatement = Statement("april.ofx", OfxSgmlStatement());
  // Imports without reconciling, so the balance found next can only come from lines that this run
  // saved in the account file.
  ASSERT_EQ(RunTvn({"import", sAccount, sStatement}).iExit, 0);
  TvnRun run = RunTvn({"reconcile", sAccount, sStatement});
  EXPECT_EQ(run.iExit, 0) << run.sOut;
  EXPECT_NE(run.sOut.find("Your account balanced."), std::string::npos);
}

TEST_F(StatementCommand, ACsvNeedsTheMappingItsHeaderDoesNotGiveAndRemembersIt) {
  const std::string sStatement =
      Statement("x.csv", "Date,Description,Amount\n04/13/2024,CAFE,45.10\n04/15/2024,SHOP,-3.00\n");
  // A single Amount column does not say whether a positive number is a charge or a payment, so the
  // import has to stop and name the option that settles it.
  TvnRun run = RunTvn({"import", sAccount, sStatement});
  EXPECT_EQ(run.iExit, 2);
  EXPECT_NE(run.sErr.find("--csv-mapping with charge="), std::string::npos) << run.sErr;
  run = RunTvn({"import", "--csv-mapping", "charge=positive", sAccount, sStatement});
  ASSERT_EQ(run.iExit, 0) << run.sErr;
  CompanionEntries entries;
  ASSERT_EQ(ReadCompanion(CompanionPath(sAccount.c_str(), "import"), entries), CompanionRead::Read);
  EXPECT_NE(CompanionValue(entries, "csv-mapping").find("charge=positive"), std::string::npos);
  // The remembered mapping serves the next file of the same bank.
  const std::string sNext =
      Statement("y.csv", "Date,Description,Amount\n05/13/2024,BAKERY,7.00\n05/14/2024,X,1.00\n");
  // No mapping is given this time. That 7.00 is still read as a charge shows that the sign rule
  // came from the memory beside the account.
  run = RunTvn({"import", sAccount, sNext});
  ASSERT_EQ(run.iExit, 0) << run.sErr;
  EXPECT_NE(run.sOut.find("add  05/13/24 BAKERY 7.00 charge"), std::string::npos) << run.sOut;
}

TEST_F(StatementCommand, BadArgumentsAndBadStatementsExitWithTwoAndChangeNothing) {
  const std::string sBefore = ReadFileBytes(sAccount);
  // The length is given because the text starts with a zero byte, at which a plain C string would
  // end: four control bytes and six letters make ten.
  const std::string sBinary = Statement("x.ofx", std::string("\0\1\2\3binary", 10));
  const std::string sQif = Statement("x.qif", QifStatement());
  const std::vector<std::vector<std::string>> aRuns = {
      {"import", sAccount},
      {"import", "--frobnicate", sAccount, sQif},
      {"reconcile", "--dry-run", sAccount, sQif},
      {"import", sAccount, folder.File("missing.ofx")},
      {"import", sAccount, sBinary},
      {"reconcile", sAccount, sQif},  // a QIF file has no closing balance
      {"import", "--closing", "lots", sAccount, sQif},
      {"import", folder.File("missing.TVN"), sQif},
  };
  for (const auto& aArgs : aRuns) {
    TvnRun run = RunTvn(aArgs);
    EXPECT_EQ(run.iExit, 2) << aArgs[1] << " " << run.sErr;
    // Exactly one newline means a one-line message for each failure.
    EXPECT_EQ(std::count(run.sErr.begin(), run.sErr.end(), '\n'), 1) << run.sErr;
  }
  EXPECT_EQ(ReadFileBytes(sAccount), sBefore);
}

TEST_F(StatementCommand, ADamagedMemoryFileIsReportedAndDoesNotStopTheImport) {
  // The 31 bytes are 18 for the first line and 13 for the damaged one, including its zero byte.
  // The intact entry F1 must still count, which is why one line is reported below as imported
  // before.
  WriteFileBytes(CompanionPath(sAccount.c_str(), "import"),
                 std::string("imported=fitid:F1\ngarbage\0line\n", 31));
  const std::string sStatement = Statement("april.ofx", OfxSgmlStatement());
  TvnRun run = RunTvn({"import", sAccount, sStatement});
  EXPECT_EQ(run.iExit, 0) << run.sErr;
  EXPECT_NE(run.sErr.find("is damaged"), std::string::npos);
  EXPECT_NE(run.sOut.find("1 imported before"), std::string::npos) << run.sOut;
}

TEST_F(StatementCommand, HelpDescribesBothCommands) {
  TvnRun run = RunTvn({"--help"});
  EXPECT_NE(run.sOut.find("import [--reconcile] [--dry-run]"), std::string::npos);
  EXPECT_NE(run.sOut.find("reconcile [--csv-mapping M]"), std::string::npos);
}

}  // namespace
