// Printing the register to a PDF file offscreen, the print dialog answered by
// the test, and reading the pages back with pdftotext.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QAbstractButton>
#include <QImage>
#include <QMetaObject>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "common/ProgramGlobals.h"
#include "dialogs/DialogSpec.h"
#include "platform/Platform.h"
#include "platform/gui/windows/WindowObject.h"
#include "register/model/CreditLimit.h"
#include "register/model/RegisterState.h"
#include "shell/PrintLayout.h"
#include "shell/PrintRegister.h"
#include "shell/ShellFixture.h"
#include "storage/AccountState.h"
#include "support/AccountFixture.h"
#include "support/ScriptedDriver.h"
#include "support/TempFolder.h"
#include "values/DateValue.h"

namespace {

// The scripted driver, answering the print dialog as well: a PDF file, or
// the user's Cancel.
class PrintDriver : public ScriptedDriver {
 public:
  std::string sPdfPath;  // empty: Cancel
  // Counts dialogs answered with Cancel too, since it goes up before the answer is chosen. The
  // driver lives for a whole test, so a test that loops over cases must set it back to 0 itself.
  int nPrintDialogs = 0;
  // The page numbers in the order the job reported them, the first page being 1. It stays empty
  // when the job ends before a page is begun.
  std::vector<int> aPages;
  // Called from inside the running job, after the page has been added to aPages, so a test can act
  // while the Printing notice is up. Left unset, it does nothing.
  std::function<void(int iPage)> fnOnPage;

  // The caller's buffer must hold the path and its closing null. With cchMax 260 a path of 259
  // characters fits, and one of 260 is answered with Cancel rather than cut short.
  int OnPrintDialog(HWND, LPSTR lpszPdfPath, int cchMax) override {
    ++nPrintDialogs;
    if (sPdfPath.empty() || static_cast<int>(sPdfPath.size()) >= cchMax) return IDCANCEL;
    // The added 1 copies the closing null along with the path.
    std::memcpy(lpszPdfPath, sPdfPath.c_str(), sPdfPath.size() + 1);
    return IDOK;
  }
  void OnPrintPage(HDC, int iPage) override {
    aPages.push_back(iPage);
    if (fnOnPage) fnOnPage(iPage);
  }
};

// Runs a shell command and hands back what it wrote to standard output, or "" when the pipe can't
// be opened. The exit status is dropped, so callers judge by the output or by the file the command
// should have made. Paths must be quoted by the caller, because the shell splits the command at
// blanks.
std::string RunCommand(const std::string& sCommand) {
  std::string sOut;
  FILE* pPipe = popen(sCommand.c_str(), "r");
  if (pPipe == nullptr) return sOut;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, pPipe)) > 0) sOut.append(buf, n);
  // Waits for the command to end, so a file it writes, such as the PNG of pdftoppm, is finished
  // when this function returns.
  pclose(pPipe);
  return sOut;
}

// The pages' text, laid out as printed; pages are separated by form feeds.
std::vector<std::string> PdfPages(const std::string& sPath) {
  // The "-" sends the text to standard output. For a PDF that is missing or unreadable the text is
  // empty and so is the page list, which is why the tests check the number of pages before they
  // index it.
  const std::string sText = RunCommand("pdftotext -layout '" + sPath + "' - 2>/dev/null");
  std::vector<std::string> aPages;
  std::string sPage;
  for (char c : sText) {
    // A form feed closes a page, even a blank one: "A\fB\f" gives the two pages "A" and "B".
    if (c == '\f') {
      aPages.push_back(sPage);
      sPage.clear();
    } else {
      sPage += c;
    }
  }
  // Text after the last form feed counts as a page when it holds more than blanks and line ends.
  // So "A\fB" gives two pages as well, while a stray newline at the end doesn't add a third.
  if (!sPage.empty() && sPage.find_first_not_of(" \n") != std::string::npos) aPages.push_back(sPage);
  return aPages;
}

// With TAVRENN_PRINT_PAGES set, the printed file is kept there to be looked at.
void KeepForLooking(const std::string& sPath, const std::string& sName) {
  const char* szFolder = std::getenv("TAVRENN_PRINT_PAGES");
  if (szFolder == nullptr || szFolder[0] == '\0') return;
  std::filesystem::create_directories(szFolder);
  // Without the overwrite option copy_file throws when the file is there already, as it is on a
  // second run into the same folder.
  std::filesystem::copy_file(sPath, std::string(szFolder) + "/" + sName,
                             std::filesystem::copy_options::overwrite_existing);
}

// Does for a window what KeepForLooking does for a file, under the same variable. Waiting events
// are handled before the picture is taken, so a caller that wants an event to arrive later must
// queue it after this call.
void KeepWindowForLooking(HWND hWnd, const std::string& sName) {
  const char* szFolder = std::getenv("TAVRENN_PRINT_PAGES");
  if (szFolder == nullptr || szFolder[0] == '\0') return;
  std::filesystem::create_directories(szFolder);
  ProcessPendingEvents();
  SaveWindowImage(hWnd, (std::string(szFolder) + "/" + sName).c_str());
}

// A handle without a window object or widget counts as disabled, so a test that expects an enabled
// control also fails when the control is missing.
bool IsEnabled(HWND hWnd) {
  const WindowObject* p = WindowFromHandle(hWnd);
  return p != nullptr && p->pWidget != nullptr && p->pWidget->isEnabled();
}

// A newline at the very end adds no empty line, but blank lines between others are kept:
// "a\n\nb\n" gives "a", "" and "b". Line numbers therefore follow the order on the paper.
std::vector<std::string> Lines(const std::string& sText) {
  std::vector<std::string> aLines;
  std::istringstream in(sText);
  for (std::string s; std::getline(in, s);) aLines.push_back(s);
  return aLines;
}

// The words of a line, blanks of any length between them.
std::vector<std::string> Words(const std::string& sLine) {
  std::vector<std::string> aWords;
  std::istringstream in(sLine);
  // Reading with >> skips runs of white space, so a blank line gives an empty list and the width
  // of a column doesn't matter to a comparison.
  for (std::string s; in >> s;) aWords.push_back(s);
  return aWords;
}

// The printed line that holds the description, or "" when none does.
std::string LineOf(const std::vector<std::string>& aLines, const std::string& sDescription) {
  for (const std::string& s : aLines) {
    // The first line that contains the text wins, and case counts: "Opening Balance" finds the
    // totals line and passes over the "OPENING BALANCE" transaction.
    if (s.find(sDescription) != std::string::npos) return s;
  }
  return "";
}

bool Exists(const std::string& sPath) { return std::filesystem::exists(sPath); }

std::string TodayText() {
  char szKey[DATE_KEY_SIZE];
  DateReader.GetTodayKey(szKey);
  return DateReader.DateKeyToText(szKey);
}

// Every name in the folder, hidden ones too (a spool file left behind would
// show here).
std::vector<std::string> FolderNames(const std::string& sFolder) {
  // The iterator gives the names in no fixed order. The tests compare against a single name, so
  // they need no sorting; a test with two names would.
  std::vector<std::string> aNames;
  for (const auto& entry : std::filesystem::directory_iterator(sFolder)) {
    aNames.push_back(entry.path().filename().string());
  }
  return aNames;
}

// Gives a test a temporary home, an empty output folder and a fresh driver. A test fills the
// account with OpenAccount, queues its answers with ChooseAll, ChooseRange, ExpectPrinting or the
// driver itself, and then calls PrintRegisterCommand. The answers have to be queued first, because
// the dialogs open and close within that one call.
class PrintTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsurePlatformGui();
    home.UseAsHome();
    RegisterDialogSpecs();
    DateReader.SetDateFormat(0);
    pDriver = std::make_unique<PrintDriver>();
    sOut = home.File("out");
    std::filesystem::create_directory(sOut);
    sPdf = sOut + "/register.pdf";
  }
  void TearDown() override {
    // An expected box or dialog that did not appear fails the test here, even if the test's own
    // checks passed. Both questions must be asked before the driver is let go.
    EXPECT_TRUE(pDriver->AllBoxesShown()) << "a message the test expected was not shown";
    EXPECT_TRUE(pDriver->AllScriptsUsed()) << "a dialog the test expected did not open";
    pDriver.reset();
    // The transaction list, the open flag, the credit limit and the date format are globals that
    // outlive the fixture. Left as they were, they would carry one test's account into the next.
    TheTransactionList.FreeAll();
    bAccountOpen = 0;
    TheCreditLimit.SetLimit(0.0);
    DateReader.SetDateFormat(0);
  }

  // Sets up the account in memory through the globals, without a file. The old list is freed
  // first, so a test can call it again for each case of a loop. Records are appended in the order
  // given and not sorted here, which lets a test store them out of date order.
  void OpenAccount(const std::vector<Transaction>& aRecords, double dLimit = 2000.0) {
    TheTransactionList.FreeAll();
    for (const Transaction& t : aRecords) {
      TransactionNode* pNode = TheTransactionList.AppendTransaction();
      ASSERT_NE(pNode, nullptr);
      *pNode->pTransaction = t;
    }
    // The limit is set in two places, the header and TheCreditLimit, and both must get the same
    // figure.
    TheAccountHeader = MakeHeader("Household Visa", dLimit);
    TheCreditLimit.SetLimit(dLimit);
    bAccountOpen = 1;
  }

  // The Print Range dialog with All, then OK.
  void ChooseAll() { pDriver->NextDialog(PRINT_RANGE_CAPTION).Press(IDOK); }
  // The Print Range dialog with a range typed in, then OK.
  DialogScript& ChooseRange(const std::string& sFrom, const std::string& sTo) {
    // The range button is pressed before the dates are typed because the date fields are disabled
    // while All is chosen. The script is returned so that a caller can add what follows a refused
    // OK, for example AfterBox and then Cancel.
    return pDriver->NextDialog(PRINT_RANGE_CAPTION)
        .Press(IDC_PRINT_RANGE)
        .SetText(IDC_RANGE_FROM, sFrom)
        .SetText(IDC_RANGE_TO, sTo)
        .Press(IDOK);
  }
  // A script without steps: it doesn't press anything, but the check in TearDown then fails if the
  // notice did not open.
  void ExpectPrinting() { pDriver->NextDialog("Printing"); }

  TempFolder home;
  std::unique_ptr<PrintDriver> pDriver;
  std::string sOut;  // the folder the PDF goes to, empty otherwise
  std::string sPdf;
};

// An account as a new one starts, with transactions on both sides of the
// statement: balances 500.00, 525.50, 425.50, 465.50, 440.50, 1,690.50.
std::vector<Transaction> SmallAccount() {
  // The last two arguments are charge and credit; a charge raises the balance and a credit lowers
  // it. So 500.00 + 25.50 = 525.50, less 100.00 is 425.50, plus 40.00 is 465.50, less 25.00 is
  // 440.50, plus 1,250.00 is 1,690.50. Many tests below rest on these figures and dates, so a
  // change here has to be carried through to them.
  return {
      MakeTransaction("R", "20070101", "OPENING BALANCE", 500.00, 0),
      MakeTransaction("R", "20070103", "Grocer on the corner", 25.50, 0),
      MakeTransaction("", "20070110", "Payment, thank you", 0, 100.00),
      MakeTransaction("", "20070115", "Bookshop", 40.00, 0),
      MakeTransaction("", "20070201", "Refund for the kettle", 0, 25.00),
      MakeTransaction("", "20070214", "Flowers & dinner", 1250.00, 0),
  };
}

TEST_F(PrintTest, AllPrintsEveryTransactionInDateOrderWithRunningBalanceAndTotals) {
  // Stored out of order on purpose: the paper is in date order all the same.
  std::vector<Transaction> aRecords = SmallAccount();
  // Puts the refund of February 1 ahead of the bookshop of January 15.
  std::swap(aRecords[3], aRecords[4]);
  OpenAccount(aRecords);
  pDriver->sPdfPath = sPdf;
  ChooseAll();
  ExpectPrinting();

  PrintRegisterCommand();

  ASSERT_TRUE(Exists(sPdf));
  KeepForLooking(sPdf, "small-account.pdf");
  const std::vector<std::string> aPages = PdfPages(sPdf);
  ASSERT_EQ(aPages.size(), 1u);
  const std::vector<std::string> aLines = Lines(aPages[0]);
  EXPECT_NE(aPages[0].find("Household Visa"), std::string::npos);
  EXPECT_NE(aPages[0].find("Printed " + TodayText()), std::string::npos);
  EXPECT_NE(aPages[0].find("All transactions"), std::string::npos);
  EXPECT_NE(aPages[0].find("Page 1 of 1"), std::string::npos);
  const std::vector<std::string> aHeadings = {"R",      "Date",   "Transaction", "Description",
                                              "Charge", "Credit", "Balance"};
  bool bHeadings = false;
  // The headings are compared word by word, so the spacing that pdftotext puts between columns has
  // no effect.
  for (const std::string& s : aLines) bHeadings = bHeadings || Words(s) == aHeadings;
  EXPECT_TRUE(bHeadings) << aPages[0];

  struct Row {
    const char* szDescription;
    std::vector<std::string> aExpected;  // the words of its line
  };
  const Row aRows[] = {
      {"OPENING BALANCE", {"R", "01/01/07", "OPENING", "BALANCE", "500.00", "500.00"}},
      {"Grocer", {"R", "01/03/07", "Grocer", "on", "the", "corner", "25.50", "525.50"}},
      {"Payment", {"01/10/07", "Payment,", "thank", "you", "100.00", "425.50"}},
      {"Bookshop", {"01/15/07", "Bookshop", "40.00", "465.50"}},
      {"Refund", {"02/01/07", "Refund", "for", "the", "kettle", "25.00", "440.50"}},
      {"Flowers", {"02/14/07", "Flowers", "&", "dinner", "1,250.00", "1,690.50"}},
  };
  size_t iLastLine = 0;
  for (const Row& row : aRows) {
    SCOPED_TRACE(row.szDescription);
    size_t iLine = 0;
    while (iLine < aLines.size() && aLines[iLine].find(row.szDescription) == std::string::npos) ++iLine;
    ASSERT_LT(iLine, aLines.size()) << aPages[0];
    EXPECT_GT(iLine, iLastLine) << "printed out of date order";
    iLastLine = iLine;
    // The whole line has to match, so an "R" on an unmarked transaction, or a charge printed
    // without its balance, would show.
    EXPECT_EQ(Words(aLines[iLine]), row.aExpected);
  }
  // Charges are 500.00 + 25.50 + 40.00 + 1,250.00 = 1,815.50 and credits 100.00 + 25.00 = 125.00;
  // their difference is the new balance, 1,690.50. The opening balance of 525.50 is the sum of the
  // two transactions marked "R". Available is the limit less the new balance: 2,000.00 - 1,690.50
  // = 309.50.
  const struct {
    const char* szLabel;
    std::vector<std::string> aExpected;
  } aTotals[] = {
      {"Totals of the lines printed", {"Totals", "of", "the", "lines", "printed", "1,815.50", "125.00"}},
      {"Opening Balance", {"Opening", "Balance", "525.50"}},
      {"New Balance", {"New", "Balance", "1,690.50"}},
      {"Limit", {"Limit", "2,000.00"}},
      {"Available", {"Available", "309.50"}},
  };
  for (const auto& total : aTotals) {
    SCOPED_TRACE(total.szLabel);
    EXPECT_EQ(Words(LineOf(aLines, total.szLabel)), total.aExpected);
  }
  EXPECT_TRUE(pDriver->Boxes().empty());
  // The spool file became the PDF; nothing else is left beside it.
  EXPECT_EQ(FolderNames(sOut), std::vector<std::string>{"register.pdf"});
}

// Paper has no pixels: a printed page is drawn in real lines and letters,
// as sharp at twice the resolution as at the usual one. Both pictures of
// the page are kept with the test run's other pictures.
TEST_F(PrintTest, APrintedPageIsAsSharpAtTwiceTheResolution) {
  OpenAccount(SmallAccount());
  pDriver->sPdfPath = sPdf;
  ChooseAll();
  ExpectPrinting();
  PrintRegisterCommand();
  ASSERT_TRUE(Exists(sPdf));
  const char* szPictures = std::getenv("TAVRENN_TEST_PICTURES");
  // Without the variable the pictures go to the test's own output folder and disappear with it.
  const std::string sFolder = szPictures != nullptr ? szPictures : sOut;
  std::filesystem::create_directories(sFolder);
  QImage aPages[2];
  for (int iTimes = 1; iTimes <= 2; ++iTimes) {
    const std::string sName = sFolder + "/printed-page-at-" + std::to_string(iTimes) + "x";
    // Renders page 1 at 96 and then at 192 dots per inch. With -singlefile the output is named
    // exactly sName plus ".png"; otherwise a page number would be added and the load below would
    // miss it.
    RunCommand("pdftoppm -png -singlefile -f 1 -l 1 -r " + std::to_string(96 * iTimes) + " '" + sPdf + "' '" +
               sName + "' 2>&1");
    aPages[iTimes - 1] = QImage(QString::fromStdString(sName + ".png"));
    ASSERT_FALSE(aPages[iTimes - 1].isNull()) << sName;
  }
  // One pixel of slack, because each size is rounded to whole pixels on its own.
  EXPECT_NEAR(aPages[1].width(), 2 * aPages[0].width(), 1);
  EXPECT_NEAR(aPages[1].height(), 2 * aPages[0].height(), 1);
  // The text is letters, not a picture of them: its outline has no more
  // shades of grey at twice the resolution than at the usual one.
  const auto Greys = [](const QImage& page) {
    int n = 0;
    for (int y = 0; y < page.height(); ++y) {
      for (int x = 0; x < page.width(); ++x) {
        const int g = qGray(page.pixel(x, y));
        // Adds 1 for a pixel that is neither nearly black nor nearly white, which is what the
        // smoothed edge of a letter is made of.
        n += g > 40 && g < 215;
      }
    }
    return n;
  };
  // At twice the resolution an outline is twice as long in pixels but its smoothed edge stays as
  // thin, so the greys about double. An enlarged picture has edges twice as wide too, and the
  // greys would grow about fourfold. Three lies between: from 10,000 greys, 20,000 passes and
  // 40,000 fails.
  EXPECT_LT(Greys(aPages[1]), 3 * Greys(aPages[0])) << "the ink's edges are no wider at twice the resolution";
}

TEST_F(PrintTest, PrintRangeOpensOnAllWithTheAccountsFirstAndLastDatesOffered) {
  struct State {
    bool bAll;
    bool bDatesEnabled;
  };
  // Filled by the look steps while PrintRegisterCommand runs: once as the dialog opens, once after
  // the range is chosen and once after going back to All.
  std::vector<State> aSeen;
  auto look = [&aSeen](HWND hDlg) {
    aSeen.push_back(
        {IsDlgButtonChecked(hDlg, IDC_PRINT_ALL) == BST_CHECKED &&
             IsDlgButtonChecked(hDlg, IDC_PRINT_RANGE) != BST_CHECKED,
         IsEnabled(GetDlgItem(hDlg, IDC_RANGE_FROM)) && IsEnabled(GetDlgItem(hDlg, IDC_RANGE_TO))});
  };
  // Day first, so the last date, February 14, is offered as 14/02/07. This shows that the fields
  // follow the current format; the first date, 01/01/07, would read the same either way.
  DateReader.SetDateFormat(1);
  OpenAccount(SmallAccount());
  pDriver->NextDialog(PRINT_RANGE_CAPTION)
      .ExpectText(IDC_RANGE_FROM, "01/01/07")
      .ExpectText(IDC_RANGE_TO, "14/02/07")
      .ExpectText(2504, "Print Range")
      .Call(look)
      .Call([](HWND hDlg) { KeepWindowForLooking(hDlg, "print-range.png"); })
      .Press(IDC_PRINT_RANGE)
      .Call(look)
      .Call([](HWND hDlg) { EXPECT_EQ(GetFocus(), GetDlgItem(hDlg, IDC_RANGE_FROM)); })
      .Press(IDC_PRINT_ALL)
      .Call(look)
      .Press(IDCANCEL);

  PrintRegisterCommand();

  // Stops here if a step was skipped, since the lines below index three entries.
  ASSERT_EQ(aSeen.size(), 3u);
  EXPECT_TRUE(aSeen[0].bAll);
  EXPECT_FALSE(aSeen[0].bDatesEnabled);
  EXPECT_FALSE(aSeen[1].bAll);
  EXPECT_TRUE(aSeen[1].bDatesEnabled);
  EXPECT_TRUE(aSeen[2].bAll);
  EXPECT_FALSE(aSeen[2].bDatesEnabled);
  EXPECT_EQ(pDriver->nPrintDialogs, 0);
}

TEST_F(PrintTest, RangeKeepsItsDatesInTheCurrentFormatAndBalancesCountFromTheStart) {
  struct Case {
    const char* szName;
    int iFormat;
    const char* szFrom;
    const char* szTo;
    const char* szRangeLine;
    std::vector<std::string> aPrinted;  // descriptions' first words, in order
  };
  // The dates are typed loosely on purpose: 1/3/07 is printed as 01/03/07 and 2/14/7 as 02/14/07,
  // and both ends belong to the range. Dates typed in reverse are swapped. In the last case
  // 07/01/02 is February 1 and 07/28/02 is February 28, so the refund and the flowers are printed.
  const Case aCases[] = {
      {"January, month first",
       0,
       "1/3/07",
       "01/15/07",
       "Transactions from 01/03/07 to 01/15/07",
       {"Grocer", "Payment,", "Bookshop"}},
      {"one day", 0, "02/14/07", "2/14/7", "Transactions from 02/14/07 to 02/14/07", {"Flowers"}},
      {"typed the wrong way round",
       0,
       "02/01/07",
       "01/15/07",
       "Transactions from 01/15/07 to 02/01/07",
       {"Bookshop", "Refund"}},
      {"day first",
       1,
       "10/01/07",
       "14/02/07",
       "Transactions from 10/01/07 to 14/02/07",
       {"Payment,", "Bookshop", "Refund", "Flowers"}},
      {"year first",
       2,
       "07/01/01",
       "07/01/03",
       "Transactions from 07/01/01 to 07/01/03",
       {"OPENING", "Grocer"}},
      {"year, day, month",
       3,
       "07/01/02",
       "07/28/02",
       "Transactions from 07/01/02 to 07/28/02",
       {"Refund", "Flowers"}},
  };
  for (const Case& c : aCases) {
    SCOPED_TRACE(c.szName);
    // Removes the PDF of the case before. Otherwise a case that printed nothing would be judged by
    // the older file.
    std::filesystem::remove(sPdf);
    DateReader.SetDateFormat(c.iFormat);
    OpenAccount(SmallAccount());
    pDriver->sPdfPath = sPdf;
    ChooseRange(c.szFrom, c.szTo);
    ExpectPrinting();

    PrintRegisterCommand();

    const std::vector<std::string> aPages = PdfPages(sPdf);
    ASSERT_EQ(aPages.size(), 1u);
    EXPECT_NE(aPages[0].find(c.szRangeLine), std::string::npos) << aPages[0];
    // The transaction lines are those whose second word is a date.
    std::vector<std::string> aFirstWords;
    for (const std::string& s : Lines(aPages[0])) {
      std::vector<std::string> w = Words(s);
      // The mark is dropped so that the date comes first on marked and unmarked lines alike.
      if (!w.empty() && w[0] == "R") w.erase(w.begin());
      // Eight characters with slashes at places 2 and 5 fit a date in any of the four formats used
      // here. The heading "Transactions from ..." isn't taken for a transaction, because its first
      // word is no date.
      if (w.size() >= 2 && w[0].size() == 8 && w[0][2] == '/' && w[0][5] == '/') aFirstWords.push_back(w[1]);
    }
    EXPECT_EQ(aFirstWords, c.aPrinted);
    // Whatever the range, the balance after a transaction is the account's.
    const std::string sFlowers = LineOf(Lines(aPages[0]), "Flowers");
    // Not every range takes in this transaction, so its balance is checked where it is printed. In
    // the one-day case it is the sole line, and still shows 1,690.50 and not its own 1,250.00.
    if (!sFlowers.empty()) {
      EXPECT_EQ(Words(sFlowers).back(), "1,690.50");
    }
    const std::string sBookshop = LineOf(Lines(aPages[0]), "Bookshop");
    if (!sBookshop.empty()) {
      EXPECT_EQ(Words(sBookshop).back(), "465.50");
    }
    // The account's totals are printed with any range.
    EXPECT_EQ(Words(LineOf(Lines(aPages[0]), "New Balance")).back(), "1,690.50");
  }
}

TEST_F(PrintTest, RefusedRangeDatesShowTheirMessageAndKeepTheDialogOpen) {
  const std::string sFromMessage =
      "Enter a valid \"Range From\" date in the following format MM/DD/YY (i.e. 12/31/04).";
  const std::string sToMessage =
      "Enter a valid \"Range To\" date in the following format MM/DD/YY (i.e. 12/31/04).";
  struct Case {
    const char* szName;
    const char* szFrom;
    const char* szTo;
    std::vector<std::string> aMessages;
  };
  // From is checked before To, so when both are wrong there is one message, about From, and the
  // dialog waits again.
  const Case aCases[] = {
      {"month 13 in From", "13/01/07", "01/31/07", {sFromMessage}},
      {"February 30 in To", "01/01/07", "2/30/07", {sToMessage}},
      {"empty From", "", "01/31/07", {sFromMessage}},
      {"letters in To", "01/01/07", "1/1/o7", {sToMessage}},
      {"both refused, From first", "1-1-07", "99/99/99", {sFromMessage}},
  };
  for (const Case& c : aCases) {
    SCOPED_TRACE(c.szName);
    OpenAccount(SmallAccount());
    pDriver->sPdfPath = sPdf;
    // The driver keeps its boxes and beeps from case to case, so a case is judged by how many were
    // added. The count must be taken before the command runs.
    const int nBoxesBefore = static_cast<int>(pDriver->Boxes().size());
    const int nBeepsBefore = static_cast<int>(pDriver->Beeps().size());
    for (const std::string& sMessage : c.aMessages)
      pDriver->ExpectBox(IDOK, "Incorrect Date Format", sMessage);
    // After the message the dialog is still open, and is cancelled.
    ChooseRange(c.szFrom, c.szTo).AfterBox().Press(IDCANCEL);

    PrintRegisterCommand();

    EXPECT_EQ(static_cast<int>(pDriver->Boxes().size()) - nBoxesBefore, static_cast<int>(c.aMessages.size()));
    // One beep goes with one message.
    EXPECT_EQ(static_cast<int>(pDriver->Beeps().size()) - nBeepsBefore, static_cast<int>(c.aMessages.size()));
    EXPECT_EQ(pDriver->nPrintDialogs, 0);
    EXPECT_FALSE(Exists(sPdf));
  }
}

TEST_F(PrintTest, ARefusedDateCanBeMendedAndThenPrints) {
  OpenAccount(SmallAccount());
  pDriver->sPdfPath = sPdf;
  pDriver->ExpectBox(IDOK, "Incorrect Date Format",
                     "Enter a valid \"Range To\" date in the following format MM/DD/YY (i.e. 12/31/04).");
  // Day 32 is refused at the first OK. After the message the script retypes To alone; the From
  // date typed earlier must still be there for the second OK to print.
  ChooseRange("01/10/07", "01/32/07").AfterBox().SetText(IDC_RANGE_TO, "01/31/07").Press(IDOK);
  ExpectPrinting();

  PrintRegisterCommand();

  const std::vector<std::string> aPages = PdfPages(sPdf);
  ASSERT_EQ(aPages.size(), 1u);
  EXPECT_NE(aPages[0].find("Transactions from 01/10/07 to 01/31/07"), std::string::npos);
  // The payment of January 10 lies on the first day of the range and is printed; the grocer of
  // January 3 lies before it and is not.
  EXPECT_NE(aPages[0].find("Payment"), std::string::npos);
  EXPECT_EQ(aPages[0].find("Grocer"), std::string::npos);
}

TEST_F(PrintTest, ARangeWithoutTransactionsIsRefusedWithAMessage) {
  OpenAccount(SmallAccount());
  pDriver->sPdfPath = sPdf;
  pDriver->ExpectBox(IDOK, PRINT_RANGE_CAPTION, NOTHING_IN_RANGE_MESSAGE);
  // Both dates are valid, but the last transaction is from February 14. The dialog stays open
  // after the message, so the script has to cancel it.
  ChooseRange("03/01/07", "03/31/07").AfterBox().Press(IDCANCEL);

  PrintRegisterCommand();

  EXPECT_EQ(pDriver->nPrintDialogs, 0);
  EXPECT_FALSE(Exists(sPdf));
}

TEST_F(PrintTest, CancelBeforeThePagesPrintsNothing) {
  struct Case {
    const char* szName;
    bool bCancelRange;        // Cancel in Print Range
    bool bCancelPrintDialog;  // Cancel in the system's print dialog
  };
  const Case aCases[] = {
      {"Print Range cancelled", true, false},
      {"print dialog cancelled", false, true},
  };
  for (const Case& c : aCases) {
    SCOPED_TRACE(c.szName);
    OpenAccount(SmallAccount());
    // An empty path makes the driver answer Cancel. When Print Range is the one cancelled, a
    // usable path is set, so a job that went ahead all the same would leave a file to be found.
    pDriver->sPdfPath = c.bCancelPrintDialog ? "" : sPdf;
    const int nDialogsBefore = static_cast<int>(pDriver->Dialogs().size());
    if (c.bCancelRange) {
      pDriver->NextDialog(PRINT_RANGE_CAPTION).Press(IDCANCEL);
    } else {
      ChooseAll();
    }

    PrintRegisterCommand();

    EXPECT_EQ(pDriver->nPrintDialogs, c.bCancelRange ? 0 : 1);
    // Set back for the next case, which expects its own count.
    pDriver->nPrintDialogs = 0;
    // Only the Print Range dialog opened: no Printing notice, no message.
    EXPECT_EQ(static_cast<int>(pDriver->Dialogs().size()) - nDialogsBefore, 1);
    EXPECT_TRUE(pDriver->Boxes().empty());
    EXPECT_FALSE(Exists(sPdf));
    EXPECT_TRUE(pDriver->aPages.empty());
  }
}

// Long enough for several pages.
std::vector<Transaction> LongAccount(int n) {
  std::vector<Transaction> aRecords;
  for (int i = 0; i < n; ++i) {
    char szKey[DATE_KEY_SIZE];
    char szDescription[32];
    // Uses 28 days in a month so that the dates are valid in February too, and rise with i. Item
    // 27 falls on 20070128, item 28 on 20070201 and item 129 on 20070518. From n = 337 on, the
    // month would pass 12.
    std::snprintf(szKey, sizeof szKey, "2007%02d%02d", 1 + i / 28, 1 + i % 28);
    std::snprintf(szDescription, sizeof szDescription, "Item %03d", i);
    // The charge is i + 1, so the balance after item i is the sum of 1 to i + 1, and a line that
    // is missing or doubled upsets the balances after it.
    aRecords.push_back(MakeTransaction("", szKey, szDescription, 1.0 + i, 0));
  }
  return aRecords;
}

TEST_F(PrintTest, ManyTransactionsFillNumberedPagesWithTheTotalsOnTheLast) {
  const int n = 130;
  OpenAccount(LongAccount(n), 100000.0);
  pDriver->sPdfPath = sPdf;
  ChooseAll();
  ExpectPrinting();

  PrintRegisterCommand();

  KeepForLooking(sPdf, "long-account.pdf");
  const std::vector<std::string> aPages = PdfPages(sPdf);
  ASSERT_GE(aPages.size(), 2u);
  // The driver must have been told of as many pages as the PDF holds.
  EXPECT_EQ(pDriver->aPages.size(), aPages.size());
  // This and the balance run on across the pages, so a transaction lost or repeated at a page
  // break is noticed on the next page.
  int iNext = 0;
  double dBalance = 0;
  for (size_t iPage = 0; iPage < aPages.size(); ++iPage) {
    SCOPED_TRACE("page " + std::to_string(iPage + 1));
    const std::string sFooter = "Page " + std::to_string(iPage + 1) + " of " + std::to_string(aPages.size());
    EXPECT_NE(aPages[iPage].find(sFooter), std::string::npos);
    EXPECT_NE(aPages[iPage].find("Household Visa"), std::string::npos);
    EXPECT_NE(aPages[iPage].find("Transaction Description"), std::string::npos);
    // Compares two yes-or-no answers: the totals must be on the last page and on no other.
    EXPECT_EQ(aPages[iPage].find("New Balance") != std::string::npos, iPage + 1 == aPages.size());
    for (const std::string& sLine : Lines(aPages[iPage])) {
      const std::vector<std::string> w = Words(sLine);
      // An item's line reads date, "Item", number, charge, balance; it has no mark in front.
      // Headings, footers and totals are passed over.
      if (w.size() < 3 || w[1] != "Item") continue;
      char szNumber[8];
      std::snprintf(szNumber, sizeof szNumber, "%03d", iNext);
      EXPECT_EQ(w[2], szNumber) << "every transaction once, in order";
      dBalance += 1.0 + iNext;
      char szBalance[32];
      std::snprintf(szBalance, sizeof szBalance, "%.2f", dBalance);
      std::string sBalance = szBalance;
      // Puts the comma before the last six characters, three digits and the cents: 1035.00, the
      // balance after item 044, becomes 1,035.00. One comma is enough, as the last balance is
      // 8,515.00.
      if (dBalance >= 1000) sBalance.insert(sBalance.size() - 6, ",");
      EXPECT_EQ(w.back(), sBalance);
      ++iNext;
    }
  }
  // Without this, transactions missing from the end would go unnoticed, since the loop checks the
  // lines it finds.
  EXPECT_EQ(iNext, n);
}

TEST_F(PrintTest, CancelOnThePrintingNoticeDropsTheJobAndKeepsAnOlderFile) {
  OpenAccount(LongAccount(130));
  {
    // The inner block closes the stream, so the old text is on disk before the job starts.
    std::ofstream old(sPdf);
    old << "the register printed last week";
  }
  pDriver->sPdfPath = sPdf;
  ChooseAll();
  ExpectPrinting();
  // After the first page a person clicks Cancel; the click is only queued
  // here, so it reaches the notice the way a real one does, while the job
  // lets the notice's messages through.
  pDriver->fnOnPage = [this](int iPage) {
    if (iPage != 1) return;
    // The notice is the dialog opened last, after Print Range; the next line makes sure of it
    // before the handle is used.
    HWND hNotice = pDriver->Dialogs().back().hDlg;
    ASSERT_EQ(pDriver->Dialogs().back().sCaption, "Printing");
    char szLine[64] = {};
    GetDlgItemTextA(hNotice, IDC_PRINTING_LINE, szLine, sizeof szLine);
    EXPECT_STREQ(szLine, "page 1 of 3");
    // Taken before the click is queued, because taking the picture handles waiting events and
    // could deliver the click here, inside the callback.
    KeepWindowForLooking(hNotice, "printing-notice.png");
    WindowObject* pButton = WindowFromHandle(GetDlgItem(hNotice, IDCANCEL));
    ASSERT_NE(pButton, nullptr);
    auto* pWidget = qobject_cast<QAbstractButton*>(pButton->pWidget.data());
    ASSERT_NE(pWidget, nullptr);
    QMetaObject::invokeMethod(pWidget, "click", Qt::QueuedConnection);
  };

  PrintRegisterCommand();

  // Page 2 was not begun: the click was seen between the pages.
  EXPECT_EQ(pDriver->aPages, std::vector<int>{1});
  EXPECT_TRUE(pDriver->Boxes().empty()) << "a cancelled job is no failure";
  std::ifstream in(sPdf);
  std::string sContent((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(sContent, "the register printed last week");
  // Nor is the spool file left beside it.
  EXPECT_EQ(FolderNames(sOut), std::vector<std::string>{"register.pdf"});
}

TEST_F(PrintTest, AFileThatCannotBeWrittenIsReportedWithTheAccountName) {
  OpenAccount(SmallAccount());
  // The folder does not exist, so the file can't be created. The print dialog still answers OK,
  // and the failure comes up in the job itself.
  pDriver->sPdfPath = home.File("no such folder/register.pdf");
  ChooseAll();
  ExpectPrinting();
  pDriver->ExpectBox(IDOK, PRINT_ERROR_CAPTION, "Unable to print account Household Visa.");

  PrintRegisterCommand();

  EXPECT_FALSE(Exists(pDriver->sPdfPath));
}

TEST_F(PrintTest, LongDescriptionsAreCutShortWithinTheirColumn) {
  const std::string sLong =
      "Hotel on the lake front, three nights with breakfast and the boat trip to the island";
  // With a single transaction the charge and the balance are the same 612.40, which is why the
  // last two words are equal below.
  OpenAccount({MakeTransaction("", "20070105", sLong.c_str(), 612.40, 0)});
  pDriver->sPdfPath = sPdf;
  ChooseAll();
  ExpectPrinting();

  PrintRegisterCommand();

  const std::vector<std::string> aPages = PdfPages(sPdf);
  ASSERT_EQ(aPages.size(), 1u);
  const std::vector<std::string> w = Words(LineOf(Lines(aPages[0]), "Hotel on the lake"));
  // Guards the index w.size() - 2; a description that wasn't found gives no words at all.
  ASSERT_GE(w.size(), 4u);
  EXPECT_EQ(w.front(), "01/05/07");
  EXPECT_EQ(w[w.size() - 2], "612.40");
  EXPECT_EQ(w.back(), "612.40");
  const std::string sDescription = LineOf(Lines(aPages[0]), "Hotel on the lake");
  EXPECT_NE(sDescription.find("..."), std::string::npos);
  // "island" is the last word of the description, so its absence shows that the end was cut, while
  // both amounts after it are still whole.
  EXPECT_EQ(sDescription.find("island"), std::string::npos);
}

}  // namespace
