// The journal export read by the two plain-text accounting programs that
// Debian packages, run here on what tvn writes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "TvnFixture.h"
#include "platform/Platform.h"
#include "support/ChildProcess.h"

namespace {

std::string OnPath(const std::string& sProgram) {
  const char* szPath = std::getenv("PATH");
  std::istringstream folders(szPath != nullptr ? szPath : "/usr/bin:/bin");
  for (std::string sFolder; std::getline(folders, sFolder, ':');) {
    std::string sCandidate = sFolder;
    sCandidate.append("/").append(sProgram);
    if (GetFileAttributesA(sCandidate.c_str()) != INVALID_FILE_ATTRIBUTES) return sCandidate;
  }
  return std::string();
}

// What the program wrote (standard output and error together); the test
// fails when it does not end with 0.
std::string RunProgram(std::vector<std::string> aArgs) {
  std::string sProgram = OnPath(aArgs[0]);
  if (sProgram.empty()) {
    ADD_FAILURE() << aArgs[0] << " is not installed (scripts/install-deps.sh installs it)";
    return std::string();
  }
  aArgs[0] = sProgram;
  ChildResult result = RunChild(aArgs, {{"LEDGER_FILE", ""}, {"HOME", "/nonexistent"}}, 60, true);
  EXPECT_TRUE(result.bStarted);
  EXPECT_EQ(result.iExitCode, 0) << aArgs[0] << ":\n" << result.sStandardError;
  return result.sStandardError;
}

// The first number of the output, "-442.5  Liabilities:Visa" giving -442.5.
double FirstNumber(const std::string& sOutput) {
  std::istringstream in(sOutput);
  double dValue = 0.0;
  in >> dValue;
  EXPECT_FALSE(in.fail()) << sOutput;
  return dValue;
}

std::string ShownTotal(const std::string& sShow, const std::string& sLabel) {
  std::size_t nAt = sShow.find(sLabel + ": ");
  if (nAt == std::string::npos) return std::string();
  std::size_t nFrom = nAt + sLabel.size() + 2;
  std::string sValue = sShow.substr(nFrom, sShow.find('\n', nFrom) - nFrom);
  std::string sDigits;
  for (char c : sValue) {
    if (c != ',') sDigits += c;
  }
  return sDigits;
}

std::size_t LineCount(const std::string& sText) {
  std::size_t n = 0;
  for (char c : sText) n += c == '\n' ? 1 : 0;
  return n;
}

struct Figures {
  double dBalance;
  double dCleared;
  std::size_t nPostings;
};

Figures LedgerFigures(const std::string& sJournal, const std::string& sAccount) {
  const std::string sQuery = "^" + sAccount + "$";
  Figures f{};
  f.dBalance =
      FirstNumber(RunProgram({"ledger", "--args-only", "-f", sJournal, "bal", "--no-total", sQuery}));
  f.dCleared = FirstNumber(
      RunProgram({"ledger", "--args-only", "-f", sJournal, "bal", "--cleared", "--no-total", sQuery}));
  f.nPostings = LineCount(
      RunProgram({"ledger", "--args-only", "-f", sJournal, "reg", "--format", "%(amount)\n", sQuery}));
  return f;
}

Figures HledgerFigures(const std::string& sJournal, const std::string& sAccount) {
  const std::string sQuery = "acct:^" + sAccount + "$";
  Figures f{};
  f.dBalance = FirstNumber(RunProgram({"hledger", "-f", sJournal, "bal", "-N", "--flat", sQuery}));
  f.dCleared = FirstNumber(RunProgram({"hledger", "-f", sJournal, "bal", "-C", "-N", "--flat", sQuery}));
  // A header line, then one line per posting.
  f.nPostings = LineCount(RunProgram({"hledger", "-f", sJournal, "reg", "-O", "csv", sQuery})) - 1;
  return f;
}

TEST(TvnJournal, LedgerAndHledgerReadItWithTheRegistersBalances) {
  TempFolder folder;
  // A negative statement balance (a credit to start with), descriptions the
  // readers would take apart (a ";", a code in brackets, none at all, a
  // ":" in the card's name), a line with a charge and a credit, a reconciled
  // line after open ones, amounts of three decimals, and the blank line.
  AccountHeader header = MakeStatementHeader("Visa: Gold", 2000.0);
  std::string sPath = WriteAccount(folder, "CARD1.TVN", header,
                                   {{"R", "20040101", "OPENING BALANCE", 0.0, 120.0},
                                    {"", "20040115", "Books; \"used\"", 25.5, 0.0},
                                    {"R", "20040120", "Caf\xE9", 0.0, 100.0},
                                    {"", "20040121", "(12) =1+1", 10.0, 0.0},
                                    {"", "20040122", "both", 10.0, 3.0},
                                    {"", "20040123", "", 7.25, 0.0},
                                    {"R", "20040124", "Refund  later", 0.0, 0.5},
                                    {"", "20040125", "odd cents", 0.006, 0.004},
                                    {"", "", "", 0.0, 0.0}});
  TvnRun show = RunTvn({"show", sPath});
  ASSERT_EQ(show.iExit, TVN_EXIT_OK) << show.sErr;
  const double dOpening = std::stod(ShownTotal(show.sOut, "Opening Balance"));
  const double dNewBalance = std::stod(ShownTotal(show.sOut, "New Balance"));
  ASSERT_DOUBLE_EQ(dOpening, -220.5);

  struct Case {
    std::vector<std::string> aOptions;
    std::string sAccount;
  };
  const Case cases[] = {
      {{}, "Liabilities:Visa Gold"},
      {{"--account", "Liabilities:Cards:My Visa"}, "Liabilities:Cards:My Visa"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> aArgs = {"export", "--journal"};
    aArgs.insert(aArgs.end(), c.aOptions.begin(), c.aOptions.end());
    aArgs.push_back(sPath);
    TvnRun run = RunTvn(aArgs);
    ASSERT_EQ(run.iExit, TVN_EXIT_OK) << run.sErr;
    EXPECT_EQ(run.sErr, "");
    std::string sJournal = folder.File("card1.journal");
    std::ofstream(sJournal, std::ios::binary) << run.sOut;

    // A debt is negative in these programs: the card's account ends at
    // minus the New Balance, and its cleared part at minus the Opening
    // Balance. Eight transactions, the blank line left out; a line with a
    // charge and a credit moves the card's account twice.
    for (const Figures& f : {LedgerFigures(sJournal, c.sAccount), HledgerFigures(sJournal, c.sAccount)}) {
      EXPECT_NEAR(f.dBalance, -dNewBalance, 0.005) << c.sAccount << "\n" << run.sOut;
      EXPECT_NEAR(f.dCleared, -dOpening, 0.005) << c.sAccount;
      EXPECT_EQ(f.nPostings, 10u) << c.sAccount;
    }
    // The descriptions come through whole (the ";" as ",").
    std::string sPayees = RunProgram({"hledger", "-f", sJournal, "payees"});
    for (const char* szPayee : {"Books, \"used\"", "(12) =1+1", "Caf\xC3\xA9", "OPENING BALANCE"}) {
      EXPECT_NE(sPayees.find(szPayee), std::string::npos) << szPayee << "\n" << sPayees;
    }
    std::string sLedgerPayees = RunProgram({"ledger", "--args-only", "-f", sJournal, "payees"});
    EXPECT_NE(sLedgerPayees.find("(12) =1+1"), std::string::npos) << sLedgerPayees;
  }
}

TEST(TvnJournal, OpeningBalanceAgainstEquityAndReconciledAsCleared) {
  TempFolder folder;
  std::string sPath = WriteAccount(folder, "CARD2.TVN", MakeStatementHeader("Visa", 2000.0),
                                   {{"R", "20040101", "OPENING BALANCE", 500.0, 0.0},
                                    {"", "20040115", "Groceries", 25.5, 0.0},
                                    {"", "20040116", "Payment", 0.0, 100.0}});
  TvnRun run = RunTvn({"export", "--journal", sPath});
  ASSERT_EQ(run.iExit, TVN_EXIT_OK);
  EXPECT_EQ(run.sOut,
            "; Visa: the transactions of a Tavrenn account, written by tvn\n"
            "\n"
            "2004-01-01 * OPENING BALANCE\n"
            "    Liabilities:Visa                         -500.00\n"
            "    Equity:Opening Balances                   500.00\n"
            "\n"
            "2004-01-15 Groceries\n"
            "    Liabilities:Visa                          -25.50\n"
            "    Expenses:Unknown                           25.50\n"
            "\n"
            "2004-01-16 Payment\n"
            "    Liabilities:Visa                          100.00\n"
            "    Assets:Payments                          -100.00\n");
}

}  // namespace
