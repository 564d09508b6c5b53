// The mouse wheel over the register: a notch is a line of the scroll bar,
// taken through the same moves and the same check of the row being left,
// wherever over the grid the wheel is turned.
#include <QApplication>
#include <QWheelEvent>
#include <QWidget>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "register/ControlTable.h"
#include "register/model/RegisterState.h"
#include "support/FocusedTyping.h"
#include "support/register/RegisterFixture.h"

namespace {

using Cell = std::pair<int, int>;

class MouseWheelTest : public RegisterFixture {
 protected:
  // The wheel turned over a widget; a notch is 120, positive away from the user.
  void Wheel(QWidget* pWidget, int iTurn) {
    ASSERT_NE(pWidget, nullptr);
    const QPointF pt(4, pWidget->height() / 2);
    QWheelEvent ev(pt, pWidget->mapToGlobal(pt), QPoint(), QPoint(0, iTurn), Qt::NoButton, Qt::NoModifier,
                   Qt::NoScrollPhase, false);
    QApplication::sendEvent(pWidget, &ev);
    Pump();
  }
  QWidget* CellWidget(int iRow, int iColumn) { return WidgetOf(ahControlWnd[iRow * 6 + iColumn]); }

  struct Where {
    Cell focus;
    int iFirst;
    int iPos;
    bool operator==(const Where&) const = default;
  };
  Where Now() { return {FocusedCell(), iFirstShown, ScrollPos()}; }
};

TEST_F(MouseWheelTest, ANotchOverTheGridIsALineOfTheScrollBar) {
  // Turns as a wheel sends them, and the scroll bar's lines they stand for:
  // whole notches, several at once, and halves that add up to a notch.
  struct Turn {
    int iTurn;
    int iCode;
    int iLines;
  };
  const Turn aTurns[] = {{360, SB_LINEUP, 3},  {-120, SB_LINEDOWN, 1}, {60, SB_LINEUP, 0},
                         {60, SB_LINEUP, 1},   {1920, SB_LINEUP, 16},  {-240, SB_LINEDOWN, 2},
                         {-30, SB_LINEDOWN, 0}};
  const std::vector<Transaction> records = NumberedTransactions(40);

  OpenAccount(records);
  const Where opened = Now();
  ASSERT_EQ(opened.focus, Cell(17, 1));
  ASSERT_EQ(opened.iFirst, 22);
  std::vector<Where> byBar;
  for (const Turn& turn : aTurns) {
    for (int i = 0; i < turn.iLines; ++i) Scroll(turn.iCode);
    byBar.push_back(Now());
  }
  ASSERT_EQ(byBar.back().iFirst, 20) << "the turns reach the top of the grid and scroll it";

  // Over a cell of another row, over the description, over a total box:
  // the wheel turns the register wherever it is over the window.
  OpenAccount(records);
  const std::vector<std::pair<int, int>> aOver = {{3, 2}, {10, 4}, {17, 1}, {0, 5}, {19, 0}, {8, 0}, {2, 3}};
  for (std::size_t i = 0; i < std::size(aTurns); ++i) {
    SCOPED_TRACE("turn " + std::to_string(i));
    Wheel(CellWidget(aOver[i].first, aOver[i].second), aTurns[i].iTurn);
    const Where now = Now();
    EXPECT_EQ(now.focus, byBar[i].focus);
    EXPECT_EQ(now.iFirst, byBar[i].iFirst);
    EXPECT_EQ(now.iPos, byBar[i].iPos);
  }
}

TEST_F(MouseWheelTest, TheRowBeingLeftIsCheckedFirst) {
  OpenAccount(NumberedTransactions(40));
  const std::string sOpened = SavedBytes();
  Retype("13/45/07");
  ExpectMessage(
      "Incorrect Date Format",
      "Enter a valid date in the following format MM/DD/YY (i.e. 12/31/04) or delete this transaction.");
  Wheel(CellWidget(5, 2), 120);
  EXPECT_TRUE(pDriver->AllBoxesShown());
  EXPECT_EQ(FocusedCell(), Cell(17, 1)) << "the cursor stays in the row it could not leave";
  EXPECT_EQ(iFirstShown, 22);
  EXPECT_EQ(SavedBytes(), sOpened);
}

}  // namespace
