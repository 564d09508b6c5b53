// The register's scroll bar. Its arrows and page areas are the Up, Down,
// Page Up and Page Down keys of the focused cell; a dropped thumb shows the
// transaction at its position in the grid's first row (or, while the whole
// view fits the grid, puts the cursor on its row).
#include <algorithm>
#include <cstdint>

#include "register/BalancePass.h"
#include "register/ControlTable.h"
#include "register/EditingController.h"
#include "register/GridLayout.h"
#include "register/RegisterGrid.h"
#include "register/model/RegisterState.h"
#include "shell/MainHandlers.h"

namespace {

// The grid's first page: while fewer transactions than this are shown, the
// thumb only moves the cursor.
constexpr int FIRST_PAGE_ROWS = 18;

// The focused cell's index. The scroll bar never takes the focus, so it is a
// cell; should the keyboard be anywhere else, the current cell stands in.
int FocusedCellIndex() {
  const int iIndex = GetDlgCtrlID(GetFocus()) - GRID_FIRST_CELL_ID;
  if (iIndex >= 0 && iIndex < GRID_CELL_COUNT) return iIndex;
  return CellIndexOf(TheRegisterGrid.iCurRow, TheRegisterGrid.iCurCol);
}

void ScrollKey(std::int32_t iKey) {
  ProcessCellAction(CellAction{CELL_ACTION_KEY, 0, iKey, FocusedCellIndex()});
}

// The message holds the low 16 bits of the position; a long account's bar
// reaches beyond them, so the whole position is read from the bar, which
// still holds it while the drop is handled. A request the bar did not send
// (its track position says something else) is taken as it stands.
int DroppedPosition(WPARAM wParam) {
  const WORD wSent = HIWORD(wParam);
  SCROLLINFO info{};
  info.cbSize = sizeof(info);
  info.fMask = SIF_TRACKPOS;
  if (GetScrollInfo(hScrollBar, SB_CTL, &info) && static_cast<WORD>(info.nTrackPos) == wSent) {
    return info.nTrackPos;
  }
  return static_cast<std::int16_t>(wSent);
}

void ThumbDropped(int iPosition) {
  // One action of the user's: the check and the new page share one pass.
  BalancePass::Scope scope;
  // The bar's range is the view's transactions; a position outside it (no
  // scroll bar sends one) is taken as the nearest end.
  iPosition = std::clamp(iPosition, 0, std::max(0, iShownCount - 1));

  CellAction action{CELL_ACTION_POSITION, CELL_PHASE_THUMB, 0, iPosition};
  if (ProcessCellAction(action) == 0) return;

  action.iPhase = CELL_PHASE_CARRY_OUT;
  if (iPosition < FIRST_PAGE_ROWS && iShownCount < FIRST_PAGE_ROWS) {
    TheRegisterGrid.SetFocusCell(iPosition, COLUMN_DATE);
    action.iCell = CellIndexOf(iPosition, COLUMN_DATE);
  } else {
    iFirstShown = iPosition;
    PositionFirstShown(iPosition);
    TheRegisterGrid.RefreshGrid(TheTransactionList.pFirstShown);
    TheRegisterGrid.SetFocusCell(0, COLUMN_DATE);
    action.iCell = CellIndexOf(0, COLUMN_DATE);
  }
  ProcessCellAction(action);
}

}  // namespace

LRESULT OnMainScroll(WPARAM wParam) {
  switch (LOWORD(wParam)) {
    case SB_LINEUP:
      ScrollKey(CELL_KEY_UP);
      break;
    case SB_LINEDOWN:
      ScrollKey(CELL_KEY_DOWN);
      break;
    case SB_PAGEUP:
      ScrollKey(CELL_KEY_PAGE_UP);
      break;
    case SB_PAGEDOWN:
      ScrollKey(CELL_KEY_PAGE_DOWN);
      break;
    case SB_THUMBPOSITION:
      ThumbDropped(DroppedPosition(wParam));
      break;
    default:
      // Tracking, top, bottom and the end of a scroll: the grid moves only
      // when the thumb is let go.
      break;
  }
  return 0;
}

LRESULT OnMainWheel(WPARAM wParam) {
  // A fine-grained wheel (a touchpad) turns in parts of a notch; they add up
  // to whole lines, and a change of direction starts again.
  static int iPartTurn = 0;
  const int iTurn = static_cast<std::int16_t>(HIWORD(wParam));
  if ((iTurn > 0) != (iPartTurn > 0)) iPartTurn = 0;
  iPartTurn += iTurn;
  while (iPartTurn >= WHEEL_DELTA || iPartTurn <= -WHEEL_DELTA) {
    const bool bAway = iPartTurn > 0;
    iPartTurn += bAway ? -WHEEL_DELTA : WHEEL_DELTA;
    OnMainScroll(bAway ? SB_LINEUP : SB_LINEDOWN);
  }
  return 0;
}
