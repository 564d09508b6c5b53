// The statement cycle in the real main window on a fixed day: set through
// Options > Statement Cycle..., the line of figures in the totals area, the
// shaded date cells of the next statement, and nothing of it without a cycle.
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "common/ProgramGlobals.h"
#include "common/ResourceIds.h"
#include "dialogs/BalanceAccount.h"
#include "dialogs/DialogSpec.h"
#include "dialogs/StatementCycleDialog.h"
#include "register/ControlTable.h"
#include "shell/CycleDisplay.h"
#include "storage/CycleSettingsFile.h"
#include "storage/StatementHistory.h"
#include "support/register/RegisterFixture.h"

namespace {

void SetToday(int iYear, int iMonth, int iDay) {
  SYSTEMTIME today{};
  today.wYear = static_cast<WORD>(iYear);
  today.wMonth = static_cast<WORD>(iMonth);
  today.wDay = static_cast<WORD>(iDay);
  today.wHour = 12;
  SetLocalTimeForTesting(&today);
}

// Reconciled up to the statement of 15 December (1,000.00 owed), then a
// payment, a refund and a charge after it.
std::vector<Transaction> December() {
  return {MakeTransaction("R", "20261120", "OPENING BALANCE", 400.0, 0.0),
          MakeTransaction("R", "20261203", "Groceries", 600.0, 0.0),
          MakeTransaction("", "20261216", "Refund", 0.0, 10.0),
          MakeTransaction("", "20261218", "Payment - thank you", 0.0, 300.0),
          MakeTransaction("", "20261220", "Fuel", 50.0, 0.0)};
}

class StatementCycleTest : public RegisterFixture {
 protected:
  void SetUp() override {
    RegisterFixture::SetUp();
    SetToday(2026, 12, 21);
  }
  void TearDown() override {
    SetLocalTimeForTesting(nullptr);
    RegisterFixture::TearDown();
  }
  void SetCycle(int iClosing, int iDueDay, int iDaysAfter) {
    CycleSettings cycle;
    cycle.iClosingDay = iClosing;
    cycle.iDueDay = iDueDay;
    cycle.iDueDaysAfter = iDaysAfter;
    cycle.dMinimumPercent = 2.0;
    cycle.dMinimumFloor = 25.0;
    ASSERT_TRUE(WriteCycleSettings(sAccountPath.c_str(), cycle));
    RefreshCycleDisplay();
  }
  // Which of the shown rows have their date cell shaded.
  std::string ShadedRows() const {
    std::string s;
    for (int iRow = 0; iRow < 19; ++iRow) {
      const LRESULT lBrush =
          SendMessageA(hMainWnd, WM_CTLCOLOREDIT, 0, reinterpret_cast<LPARAM>(ControlWindow(6 * iRow + 1)));
      s += lBrush != 0 ? 'S' : '.';
    }
    return s.substr(0, s.find_last_of('S') + 1);
  }
  void SavePicture(const std::string& sName) const {
    const char* szFolder = std::getenv("TAVRENN_TEST_PICTURES");
    const std::string sFolder = szFolder != nullptr ? szFolder : "/tmp/tavrenn-ui-images";
    mkdir(sFolder.c_str(), 0700);
    EXPECT_TRUE(SaveWindowImage(hMainWnd, (sFolder + "/" + sName + ".png").c_str()));
  }
};

TEST_F(StatementCycleTest, WithoutACycleNothingShows) {
  OpenAccount(December());
  EXPECT_EQ(CycleLineText(), "");
  EXPECT_EQ(ShadedRows(), "");
  // The other cells never ask for a colour of their own either.
  EXPECT_EQ(SendMessageA(hMainWnd, WM_CTLCOLOREDIT, 0, reinterpret_cast<LPARAM>(ControlWindow(2))), 0);
}

TEST_F(StatementCycleTest, SetThroughTheMenuThenBalancedTheLineShowsTheStatementDue) {
  OpenAccount(December());
  Redisplay(0);  // View All: rows 0 to 4 are the five transactions
  pDriver->NextDialog(CYCLE_CAPTION)
      .ExpectText(IDC_CYCLE_CLOSING, "")
      .SetText(IDC_CYCLE_CLOSING, "32")
      .Press(IDOK)
      .AfterBox()
      .SetText(IDC_CYCLE_CLOSING, "15")
      .Press(IDC_CYCLE_BY_DAY)
      .SetText(IDC_CYCLE_DUE_DAY, "10")
      .SetText(IDC_CYCLE_PERCENT, "2")
      .SetText(IDC_CYCLE_FLOOR, "25.00")
      .Press(IDOK);
  pDriver->ExpectBox(IDOK, CYCLE_CAPTION, CYCLE_CLOSING_MESSAGE);
  Command(CMD_STATEMENT_CYCLE);
  EXPECT_TRUE(pDriver->AllScriptsUsed());
  EXPECT_TRUE(pDriver->AllBoxesShown());
  CycleSettings cycle;
  ASSERT_TRUE(ReadCycleSettings(sAccountPath.c_str(), cycle));
  EXPECT_EQ(cycle.iClosingDay, 15);
  EXPECT_EQ(cycle.iDueDay, 10);

  // No statement recorded yet.
  EXPECT_EQ(CycleLineText(), "No statement recorded yet.   Next closing 01/15/27, 25 days from now.");
  EXPECT_EQ(ShadedRows(), "..SSS") << "the three after 15 December belong to the next statement";

  // Balancing records the statement of 15 December.
  pDriver->ExpectBox(IDYES, "Balance Account", BALANCE_MARKS_QUESTION);
  pDriver->NextDialog("Balance Account").SetText(IDC_ENTRY_FIELD, "1,000.00").Press(IDOK);
  pDriver->ExpectBox(IDOK, "Balance Account", "Your account balanced.");
  Command(CMD_BALANCE_ACCOUNT);
  StatementRecord statement;
  ASSERT_TRUE(StatementHistory(sAccountPath.c_str()).Latest(statement));
  EXPECT_EQ(statement.sClosingKey, "20261215");
  EXPECT_EQ(CycleLineText(),
            "Statement 12/15/26: 1,000.00   Paid since: 310.00   Still due: 690.00   Minimum: 0.00   "
            "Due 01/10/27, 20 days left.");
  Pump();
  SavePicture("statement-cycle");

  // A payment typed now counts at once.
  Click(5, 1);
  Type("12/21/26");
  Key(Qt::Key_Tab);
  Type("Payment");
  Key(Qt::Key_Tab);
  Key(Qt::Key_Tab);
  Type("690");
  Key(Qt::Key_Return);
  Pump();
  EXPECT_EQ(CycleLineText(),
            "Statement 12/15/26: 1,000.00   Paid since: 1,000.00   Still due: 0.00   Minimum: 0.00   "
            "Due 01/10/27, paid.");

  // No Cycle takes it all away again.
  pDriver->NextDialog(CYCLE_CAPTION).ExpectText(IDC_CYCLE_CLOSING, "15").Press(IDC_CYCLE_NONE);
  Command(CMD_STATEMENT_CYCLE);
  EXPECT_EQ(CycleLineText(), "");
  EXPECT_EQ(ShadedRows(), "");
  EXPECT_FALSE(std::ifstream(sAccountPath + ".cycle").good());
}

TEST_F(StatementCycleTest, FiguresOnFixedDaysAcrossMonthEndsAndFebruary) {
  struct Case {
    int iYear, iMonth, iDay;  // today
    int iClosing, iDueDay, iDaysAfter;
    const char* szStatement;  // recorded closing date, nullptr: none
    double dBalance;
    const char* szLine;
  };
  const Case aCases[] = {
      // The due date in the next month, seen on the last day of the month.
      {2026, 12, 31, 15, 10, 0, "20261215", 1000.0,
       "Statement 12/15/26: 1,000.00   Paid since: 310.00   Still due: 690.00   Minimum: 0.00   "
       "Due 01/10/27, 10 days left."},
      // February: closing on the 31st is its last day; 25 days after it.
      {2027, 3, 1, 31, 0, 25, "20270131", 100.0,
       "Statement 01/31/27: 100.00   Paid since: 0.00   Still due: 100.00   Minimum: 25.00   "
       "Due 02/25/27, 4 days late."},
      {2027, 2, 25, 31, 0, 25, "20270131", 2000.0,
       "Statement 01/31/27: 2,000.00   Paid since: 0.00   Still due: 2,000.00   Minimum: 40.00   "
       "Due 02/25/27, today."},
      // No statement: the next closing across the end of February.
      {2027, 2, 28, 31, 10, 0, nullptr, 0.0,
       "No statement recorded yet.   Next closing 03/31/27, 31 days from now."},
      {2027, 3, 30, 31, 10, 0, nullptr, 0.0, "No statement recorded yet.   Next closing 03/31/27, tomorrow."},
  };
  for (const Case& c : aCases) {
    SCOPED_TRACE(c.szLine);
    SetToday(c.iYear, c.iMonth, c.iDay);
    const bool bDecember = c.iYear == 2026;
    OpenAccount(bDecember
                    ? December()
                    : std::vector<Transaction>{MakeTransaction("R", "20270120", "Rent", c.dBalance, 0.0)});
    std::remove((sAccountPath + ".statements").c_str());
    SetCycle(c.iClosing, c.iDueDay, c.iDaysAfter);
    if (c.szStatement != nullptr) {
      ASSERT_TRUE(
          StatementHistory(sAccountPath.c_str()).Append({c.szStatement, c.dBalance, STATEMENT_FROM_IMPORT}));
    }
    EXPECT_EQ(CycleLineText(), c.szLine);
  }
}

}  // namespace
