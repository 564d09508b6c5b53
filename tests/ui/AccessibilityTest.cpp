// What a screen reader is told about the main window and a dialog, read
// through Qt's accessibility interfaces: every cell, total box, button and
// field has a role and a name that say what it is.
#include <QAccessible>
#include <QWidget>
#include <string>
#include <vector>

#include "AccountUiFixture.h"
#include "common/ProgramGlobals.h"
#include "common/ResourceIds.h"
#include "dialogs/FindDialog.h"
#include "platform/gui/windows/WindowObject.h"
#include "register/ControlTable.h"
#include "register/GridLayout.h"

namespace {

QAccessibleInterface* Accessible(HWND hWnd) {
  WindowObject* pObj = WindowFromHandle(hWnd);
  if (pObj == nullptr || pObj->pWidget == nullptr) return nullptr;
  return QAccessible::queryAccessibleInterface(pObj->pWidget.data());
}

// As a screen reader reads it out: the name, then the value when there is one.
std::string Announced(HWND hWnd) {
  QAccessibleInterface* p = Accessible(hWnd);
  if (p == nullptr) return "(no interface)";
  const QString sName = p->text(QAccessible::Name);
  const QString sValue = p->text(QAccessible::Value);
  return (sValue.isEmpty() ? sName : sName + ", " + sValue).toStdString();
}

class AccessibilityTest : public AccountUiFixture {};

TEST_F(AccessibilityTest, CellsAndTotalsAreNamedByRowColumnAndValue) {
  std::vector<Transaction> records = NumberedTransactions(2);
  records.push_back(MakeTransaction("", "20070103", "Groceries", 45.67, 0.0));
  OpenAccount(records);
  const int iRow = 2;
  const struct {
    int iColumn;
    const char* szAnnounced;
  } cells[] = {
      {COLUMN_MARK, "Row 3, Reconciled"},
      {COLUMN_DATE, "Row 3, Date, 01/03/07"},
      {COLUMN_DESCRIPTION, "Row 3, Transaction Description, Groceries"},
      {COLUMN_CHARGE, "Row 3, Charge, 45.67"},
      {COLUMN_CREDIT, "Row 3, Credit"},
  };
  for (const auto& c : cells) {
    HWND hCell = ahControlWnd[iRow * GRID_COLUMN_COUNT + c.iColumn];
    SCOPED_TRACE(c.szAnnounced);
    ASSERT_NE(Accessible(hCell), nullptr);
    EXPECT_EQ(Accessible(hCell)->role(), QAccessible::EditableText);
    EXPECT_EQ(Announced(hCell), c.szAnnounced);
  }
  // Every cell of the grid is named, the last row's too.
  EXPECT_EQ(Accessible(ahControlWnd[GRID_CELL_COUNT - 1])->text(QAccessible::Name).toStdString(),
            "Row 19, Balance");
  const std::string sNewBalance = "New Balance, " + TotalText(TOTALS_NEW_BALANCE_ID);
  EXPECT_EQ(Announced(ahControlWnd[GRID_CELL_COUNT + 0]).rfind("Opening Balance", 0), 0u);
  EXPECT_EQ(Announced(ahControlWnd[GRID_CELL_COUNT + 1]), sNewBalance);
  EXPECT_EQ(Announced(ahControlWnd[GRID_CELL_COUNT + 2]), "Limit, 5,000.00");
  EXPECT_EQ(Announced(ahControlWnd[GRID_CELL_COUNT + 3]).rfind("Available, ", 0), 0u);
  ASSERT_NE(Accessible(hScrollBar), nullptr);
  EXPECT_EQ(Accessible(hScrollBar)->role(), QAccessible::ScrollBar);
  EXPECT_EQ(Accessible(hScrollBar)->text(QAccessible::Name).toStdString(), "Transactions");

  // The value follows what the cell shows as the user types.
  Click(iRow, COLUMN_CHARGE);
  Retype("50.10");
  EXPECT_EQ(Announced(ahControlWnd[iRow * GRID_COLUMN_COUNT + COLUMN_CHARGE]), "Row 3, Charge, 50.10");
}

TEST_F(AccessibilityTest, DialogFieldsAreNamedByTheirLabelsAndButtonsByTheirText) {
  OpenAccount(NumberedTransactions(2));
  std::vector<std::string> aSeen;
  pDriver->NextDialog("Edit Credit Limit")
      .Call([&](HWND hDlg) {
        HWND hField = GetDlgItem(hDlg, 2120);
        ASSERT_NE(Accessible(hField), nullptr);
        EXPECT_EQ(Accessible(hField)->role(), QAccessible::EditableText);
        aSeen.push_back(Announced(hField));
        for (int iButton : {IDOK, IDCANCEL}) {
          QAccessibleInterface* p = Accessible(GetDlgItem(hDlg, iButton));
          ASSERT_NE(p, nullptr);
          EXPECT_EQ(p->role(), QAccessible::Button);
          aSeen.push_back(p->text(QAccessible::Name).toStdString());
        }
      })
      .Press(IDCANCEL);
  Command(CMD_CREDIT_LIMIT);
  EXPECT_EQ(aSeen, (std::vector<std::string>{"Credit Limit, 5,000.00", "OK", "Cancel"}));
}

// A screen reader follows the keyboard: the control with the focus says it
// is focused, and its window names it as its focused child; the others do
// not say so.
TEST_F(AccessibilityTest, TheFocusedControlIsTheOneReportedFocused) {
  OpenAccount(NumberedTransactions(3));
  const struct {
    int iRow, iColumn;
  } aCells[] = {{1, COLUMN_DESCRIPTION}, {2, COLUMN_CHARGE}, {0, COLUMN_MARK}};
  for (const auto& c : aCells) {
    SCOPED_TRACE(c.iRow * 10 + c.iColumn);
    Click(c.iRow, c.iColumn);
    HWND hCell = ahControlWnd[c.iRow * GRID_COLUMN_COUNT + c.iColumn];
    ASSERT_NE(Accessible(hCell), nullptr);
    EXPECT_TRUE(Accessible(hCell)->state().focused);
    EXPECT_TRUE(Accessible(hCell)->state().focusable);
    HWND hOther = ahControlWnd[c.iRow * GRID_COLUMN_COUNT + COLUMN_DATE];
    EXPECT_FALSE(Accessible(hOther)->state().focused);
    QAccessibleInterface* pWindow = Accessible(hMainWnd);
    ASSERT_NE(pWindow, nullptr);
    QAccessibleInterface* pFocused = pWindow->focusChild();
    ASSERT_NE(pFocused, nullptr);
    EXPECT_EQ(pFocused->object(), Accessible(hCell)->object());
  }
  // In a dialog, the button the Tab key reaches.
  bool bSeen = false;
  pDriver->NextDialog("Find")
      .Call([&](HWND hDlg) {
        for (int iId : {IDC_FIND_TEXT, IDOK, IDCANCEL}) {
          SetFocus(GetDlgItem(hDlg, iId));
          ProcessPendingEvents();
          EXPECT_TRUE(Accessible(GetDlgItem(hDlg, iId))->state().focused) << iId;
          EXPECT_FALSE(Accessible(GetDlgItem(hDlg, IDC_FIND_BY_DATES))->state().focused) << iId;
          QAccessibleInterface* pFocused = Accessible(hDlg)->focusChild();
          ASSERT_NE(pFocused, nullptr) << iId;
          EXPECT_EQ(pFocused->object(), Accessible(GetDlgItem(hDlg, iId))->object()) << iId;
        }
        bSeen = true;
      })
      .Press(IDCANCEL);
  Command(CMD_FIND);
  EXPECT_TRUE(bSeen);
}

}  // namespace
