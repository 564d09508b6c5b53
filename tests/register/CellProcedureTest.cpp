// The cells' window procedure: which edits mark the account modified, what
// it keeps from the control, and that no key reaches past a row without a
// transaction.
#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <string>
#include <utility>
#include <vector>

#include "platform/gui/windows/WindowObject.h"
#include "register/ControlTable.h"
#include "register/RegisterGrid.h"
#include "register/RowChecks.h"
#include "storage/AccountState.h"
#include "support/register/RegisterFixture.h"

namespace {

using Cell = std::pair<int, int>;

class CellProcedureTest : public RegisterFixture {
 protected:
  QWidget* FocusedWidget() {
    WindowObject* pWindow = WindowFromHandle(GetFocus());
    return pWindow != nullptr ? pWindow->pWidget.data() : nullptr;
  }
};

TEST_F(CellProcedureTest, WhichEditsMarkTheAccountModified) {
  const struct Case {
    const char* szName;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char* szText;  // typed instead of the key when not null
    int bModified;
    const char* szCellAfter;
  } aCases[] = {
      {"a letter", Qt::Key_A, Qt::NoModifier, "a", 1, "a"},
      {"a digit", Qt::Key_7, Qt::NoModifier, "7", 1, "7"},
      {"a blank alone", Qt::Key_Space, Qt::NoModifier, " ", 0, " "},
      {"a letter of the code page above 127", Qt::Key_Eacute, Qt::NoModifier, "\xc3\xa9", 1, "\xe9"},
      {"Backspace", Qt::Key_Backspace, Qt::NoModifier, nullptr, 1, ""},
      {"Delete", Qt::Key_Delete, Qt::NoModifier, nullptr, 1, ""},
      {"a caret move", Qt::Key_Left, Qt::NoModifier, nullptr, 0, "Item 4"},
      {"Cut", Qt::Key_X, Qt::ControlModifier, nullptr, 1, ""},
  };
  for (const Case& c : aCases) {
    SCOPED_TRACE(c.szName);
    OpenAccount(NumberedTransactions(5));
    Key(Qt::Key_Tab);
    ASSERT_EQ(FocusedCell(), Cell(4, 2));
    bModified = 0;
    if (c.szText != nullptr) {
      QTest::sendKeyEvent(QTest::Click, FocusedWidget(), c.key, QString::fromUtf8(c.szText), c.modifiers);
      Pump();
    } else {
      Key(c.key, c.modifiers);
    }
    EXPECT_EQ(bModified, c.bModified);
    EXPECT_EQ(CellText(4, 2), c.szCellAfter);
    EXPECT_EQ(FocusedCell(), Cell(4, 2));
  }
}

TEST_F(CellProcedureTest, PasteMarksTheAccountModified) {
  OpenAccount(NumberedTransactions(5));
  Key(Qt::Key_Tab);
  QApplication::clipboard()->setText("Tea");
  bModified = 0;
  Key(Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(CellText(4, 2), "Tea");
  EXPECT_EQ(bModified, 1);
  Key(Qt::Key_Down);
  EXPECT_STREQ(SavedRecords()[4].szDescription, "Tea");
}

TEST_F(CellProcedureTest, TabAndEnterCharactersNeverReachTheText) {
  OpenAccount(NumberedTransactions(2));
  HWND hCell = ControlWindow(1 * 6 + 2);
  SendMessageA(hCell, EM_SETSEL, 0, -1);
  for (WPARAM ch : {WPARAM{9}, WPARAM{13}}) {
    EXPECT_EQ(SendMessageA(hCell, WM_CHAR, ch, 0), 0);
    EXPECT_EQ(CellText(1, 2), "Item 1") << "character " << ch;
  }
  EXPECT_EQ(bModified, 0);
}

// The right button asks whether the clicked row holds a date; with an edit
// waiting in the current row that question must not forget the edit.
TEST_F(CellProcedureTest, ARightClickElsewhereKeepsAnEditWaiting) {
  OpenAccount(NumberedTransactions(5));
  Retype("13/13/07");
  ASSERT_EQ(bModified, 1);
  pDriver->ExpectBox(IDOK, "Incorrect Date Format");
  SendMessageA(ControlWindow(10 * 6 + 2), WM_RBUTTONDOWN, 0, 0);
  Pump();
  EXPECT_EQ(bModified, 1);
  EXPECT_EQ(FocusedCell(), Cell(4, 1));
}

// A dropped blank line can leave the current row without a transaction
// until the register is shown again; a date typed there and a Tab must not
// reach for a node that is not there.
TEST_F(CellProcedureTest, KeysInARowWithoutATransactionBeep) {
  std::vector<Transaction> records = NumberedTransactions(3);
  for (Transaction& t : records) t.szMark[0] = 'R';
  OpenAccount(records);
  ASSERT_EQ(ListRecords().size(), 4u) << "View Current shows a blank line for the reconciled ones";
  ASSERT_EQ(CommitOrDiscardNewRow(), 1);
  ASSERT_EQ(apRowNode[0], nullptr);
  ASSERT_EQ(ListRecords().size(), 3u);
  const size_t nBeeps = pDriver->Beeps().size();
  Type("01/10/07");
  Key(Qt::Key_Tab);
  Key(Qt::Key_Down);
  EXPECT_EQ(pDriver->Beeps().size(), nBeeps + 2);
  EXPECT_EQ(ListRecords().size(), 3u);
  EXPECT_EQ(FocusedCell(), Cell(0, 1));
}

}  // namespace
