// Where the main window puts its 118 edit controls and its scroll bar, with
// which ids, styles and fonts.
#include <QLineEdit>

#include "ShellFixture.h"
#include "common/ProgramGlobals.h"
#include "platform/gui/windows/WindowObject.h"
#include "register/CellWndProc.h"
#include "register/ControlTable.h"
#include "resources/FontSet.h"
#include "shell/PanelLayout.h"

namespace {

// The layout of row 0 and the boxes, relative to the panel's left edge.
struct Expected {
  const char* szWhat;
  int x;
  // The grid adds 24 to this for each row below row 0; the boxes use it as it is.
  int y;
  int iWidth;
  int iHeight;
  // Compared as a whole, so a style bit too many fails as well as a missing one.
  DWORD dwStyle;
  Qt::Alignment alignment;
};

constexpr DWORD CELL = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP;
// The grid's cells scroll sideways; what they take is their field's size.
constexpr DWORD GRID_CELL = CELL | ES_AUTOHSCROLL;
// Neighbouring columns share a one-pixel border: the mark ends at 3 + 22 = 25 and the date starts
// at 24. A changed width therefore moves the x of the columns to its right. The index is the
// column number within a row's six slots.
const Expected kColumns[] = {
    {"mark", 3, 27, 22, 22, GRID_CELL | ES_CENTER | ES_UPPERCASE, Qt::AlignHCenter},
    {"date", 24, 27, 67, 22, GRID_CELL, Qt::AlignLeft},
    {"description", 90, 27, 423, 22, GRID_CELL, Qt::AlignLeft},
    {"charge", 512, 27, 81, 22, GRID_CELL | ES_RIGHT, Qt::AlignRight},
    {"credit", 592, 27, 81, 22, GRID_CELL | ES_RIGHT, Qt::AlignRight},
    {"balance", 672, 27, 91, 22, GRID_CELL | ES_RIGHT, Qt::AlignRight},
};
// Slots 114 to 117, ids 1144 to 1147.
const Expected kBoxes[] = {
    {"opening balance", 125, 507, 92, 20, CELL | ES_RIGHT, Qt::AlignRight},
    {"new balance", 675, 507, 92, 20, CELL | ES_RIGHT, Qt::AlignRight},
    {"limit", 278, 507, 92, 20, CELL | ES_RIGHT, Qt::AlignRight},
    {"available", 453, 507, 92, 20, CELL | ES_RIGHT, Qt::AlignRight},
};

// Yields no alignment when the handle has no window or its widget is not a line edit, which
// matches none of the expected values, so the comparison fails instead of crashing. The mask drops
// the vertical part, which the tables do not list.
Qt::Alignment HorizontalAlignment(HWND hCtl) {
  WindowObject* pWindow = WindowFromHandle(hCtl);
  auto* pEdit = pWindow == nullptr ? nullptr : qobject_cast<QLineEdit*>(pWindow->pWidget.data());
  if (pEdit == nullptr) return Qt::Alignment();
  return pEdit->alignment() & Qt::AlignHorizontal_Mask;
}

// A handle without a window gives 0, which cannot pass for a real style here because every
// expected one contains WS_CHILD.
DWORD StyleOf(HWND hCtl) {
  WindowObject* pWindow = WindowFromHandle(hCtl);
  return pWindow == nullptr ? 0 : pWindow->dwStyle;
}

class ControlLayoutTest : public ShellFixture {
 protected:
  // Does not pump, so each test begins before the first paint; those that need the painted or
  // sized window call Pump themselves.
  void SetUp() override {
    ShellFixture::SetUp();
    ASSERT_EQ(StartProgram(), 1);
  }

  // Every cell and box at the layout's place for a panel edge.
  void ExpectEveryControlAt(int iLeft) {
    for (int iRow = 0; iRow < GRID_ROW_COUNT; ++iRow) {
      for (int iColumn = 0; iColumn < GRID_COLUMN_COUNT; ++iColumn) {
        const Expected& e = kColumns[iColumn];
        // Slots run row by row: row 18, column 5 is slot 113, the last before the boxes.
        const int iSlot = 6 * iRow + iColumn;
        SCOPED_TRACE(testing::Message() << "row " << iRow << " " << e.szWhat);
        ASSERT_NE(ahControlWnd[iSlot], nullptr);
        EXPECT_EQ(ChildRect(ahControlWnd[iSlot]),
                  (ClientRect{iLeft + e.x, e.y + 24 * iRow, e.iWidth, e.iHeight}));
      }
    }
    // The boxes follow slot order, not their order on screen: the new balance, at x 675, comes
    // before the limit at 278.
    for (int i = 0; i < 4; ++i) {
      const Expected& e = kBoxes[i];
      SCOPED_TRACE(e.szWhat);
      ASSERT_NE(ahControlWnd[114 + i], nullptr);
      EXPECT_EQ(ChildRect(ahControlWnd[114 + i]), (ClientRect{iLeft + e.x, e.y, e.iWidth, e.iHeight}));
    }
    EXPECT_EQ(ChildRect(hScrollBar), (ClientRect{iLeft + 764, 27, 23, 457}));
  }
};

TEST_F(ControlLayoutTest, RestoredWindowHasEveryControlAtThePanelsLeftEdge) {
  // Showing the window normal reports a restored size: the panel stands at 0.
  Pump();
  EXPECT_EQ(iPanelLeft, 0);
  ExpectEveryControlAt(0);
  // The last row and the scroll bar end where the layout says.
  EXPECT_EQ(ChildRect(ahControlWnd[6 * 18 + 5]).y + 22, 481);
  // The bar ends three pixels below the last row, whose cells start at 27 + 24 * 18 = 459 and end
  // at 481.
  EXPECT_EQ(ChildRect(hScrollBar).y + 457, 484);
}

TEST_F(ControlLayoutTest, MaximizedSizeMovesEveryControlToTheCentredPanel) {
  Pump();
  // The message carries a size of 0 by 0, so the centre cannot be taken from it.
  SendMessageA(hMainWnd, WM_SIZE, SIZE_MAXIMIZED, 0);
  // The panel is 800 wide less a frame on both sides, centred on the screen. With a screen of 1024
  // and a frame of 4 that gives (1024 - 792) / 2 = 116.
  const int iCentred = (GetSystemMetrics(SM_CXSCREEN) - (800 - 2 * GetSystemMetrics(SM_CXFRAME))) / 2;
  EXPECT_EQ(iPanelLeft, iCentred);
  ExpectEveryControlAt(iCentred);
  // Going back must return the controls to 0, not shift them from where they stood.
  SendMessageA(hMainWnd, WM_SIZE, SIZE_RESTORED, 0);
  ExpectEveryControlAt(0);
}

TEST_F(ControlLayoutTest, ControlsCarryTheirIdsStylesAndAlignment) {
  for (int iSlot = 0; iSlot < 118; ++iSlot) {
    // Slot 7 gives column 1, the date; slot 115 gives box 1, the new balance.
    const Expected& e = iSlot < 114 ? kColumns[iSlot % 6] : kBoxes[iSlot - 114];
    SCOPED_TRACE(testing::Message() << "slot " << iSlot << " " << e.szWhat);
    HWND hCtl = ahControlWnd[iSlot];
    ASSERT_NE(hCtl, nullptr);
    EXPECT_EQ(GetDlgCtrlID(hCtl), 1030 + iSlot);
    EXPECT_EQ(GetParent(hCtl), hMainWnd);
    EXPECT_EQ(StyleOf(hCtl), e.dwStyle);
    EXPECT_EQ(HorizontalAlignment(hCtl), e.alignment);
  }
  ASSERT_NE(hScrollBar, nullptr);
  EXPECT_EQ(GetDlgCtrlID(hScrollBar), -1);
  EXPECT_EQ(GetParent(hScrollBar), hMainWnd);
  EXPECT_EQ(StyleOf(hScrollBar), WS_CHILD | WS_VISIBLE | SBS_VERT);
  // Start values outside the expected range, so a call that writes nothing does not pass as a
  // range of 0 to 0.
  int iMin = -1;
  int iMax = -1;
  GetScrollRange(hScrollBar, SB_CTL, &iMin, &iMax);
  EXPECT_EQ(iMin, 0);
  EXPECT_EQ(iMax, 0);
  EXPECT_EQ(GetScrollPos(hScrollBar, SB_CTL), 0);
}

TEST_F(ControlLayoutTest, EveryEditControlGoesThroughTheCellProcedure) {
  ASSERT_NE(pfnEditWndProc, nullptr);
  // The kept procedure has to be the edit control's earlier one; if it were CellWndProc, the loop
  // below could not tell a replaced procedure from the original.
  EXPECT_NE(pfnEditWndProc, &CellWndProc);
  for (int iSlot = 0; iSlot < 118; ++iSlot) {
    SCOPED_TRACE(iSlot);
    EXPECT_EQ(reinterpret_cast<WNDPROC>(GetWindowLongPtrA(ahControlWnd[iSlot], GWL_WNDPROC)), &CellWndProc);
  }
  // The scroll bar keeps its own procedure.
  EXPECT_NE(reinterpret_cast<WNDPROC>(GetWindowLongPtrA(hScrollBar, GWL_WNDPROC)), &CellWndProc);
}

TEST_F(ControlLayoutTest, MarkColumnTurnsATypedLetterIntoACapital) {
  // Row 4, column 0. The character goes straight to the kept edit procedure, past CellWndProc, so
  // the capital comes from the control's own style. The exact match needs an empty cell.
  HWND hMark = ahControlWnd[std::size_t{6} * 4];
  CallWindowProcA(pfnEditWndProc, hMark, WM_CHAR, 'r', 1);
  char szText[8] = {};
  GetWindowTextA(hMark, szText, sizeof szText);
  EXPECT_STREQ(szText, "R");
  // A description keeps what was typed.
  HWND hDescription = ahControlWnd[6 * 4 + 2];
  CallWindowProcA(pfnEditWndProc, hDescription, WM_CHAR, 'r', 1);
  GetWindowTextA(hDescription, szText, sizeof szText);
  EXPECT_STREQ(szText, "r");
}

TEST_F(ControlLayoutTest, FirstPaintGivesEveryControlTheCellFontAndLaterPaintsLeaveFontsAlone) {
  // Has to run before Pump, since the first paint hands out the font; it proves that the font seen
  // afterwards came from there.
  for (int iSlot = 0; iSlot < 118; ++iSlot) {
    EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageA(ahControlWnd[iSlot], WM_GETFONT, 0, 0)), nullptr) << iSlot;
  }
  Pump();
  ASSERT_FALSE(bFirstPaint);
  for (int iSlot = 0; iSlot < 118; ++iSlot) {
    EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageA(ahControlWnd[iSlot], WM_GETFONT, 0, 0)),
              TheFontSet.CellFont())
        << iSlot;
  }
  // Another font given to a cell survives the next paint.
  SendMessageA(ahControlWnd[7], WM_SETFONT, reinterpret_cast<WPARAM>(TheFontSet.EmphasisFont()), FALSE);
  // Without an invalid area Pump would have nothing to paint, and the font would survive untested.
  InvalidateRect(hMainWnd, nullptr, TRUE);
  Pump();
  EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageA(ahControlWnd[7], WM_GETFONT, 0, 0)),
            TheFontSet.EmphasisFont());
}

}  // namespace
