// The procedure of the register's cells: keys and clicks that leave a cell become actions.
#include "register/CellWndProc.h"

#include "register/EditingController.h"
#include "register/GridLayout.h"
#include "register/RegisterGrid.h"
#include "storage/AccountState.h"

WNDPROC pfnEditWndProc = nullptr;

namespace {

LRESULT PassOn(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  if (pfnEditWndProc == nullptr) return DefWindowProcA(hWnd, uMsg, wParam, lParam);
  return CallWindowProcA(pfnEditWndProc, hWnd, uMsg, wParam, lParam);
}

int HandOver(std::int32_t iKind, std::int32_t iPhase, std::int32_t iKey, int iIndex) {
  return ProcessCellAction(CellAction{iKind, iPhase, iKey, iIndex});
}

// The key that a key-down hands to the controller, or 0 for one it does not.
std::int32_t CellKeyOf(WPARAM wKey) {
  switch (wKey) {
    case VK_TAB:
      return CELL_KEY_TAB;
    case VK_RETURN:
      return CELL_KEY_ENTER;
    case VK_PRIOR:
      return CELL_KEY_PAGE_UP;
    case VK_NEXT:
      return CELL_KEY_PAGE_DOWN;
    case VK_UP:
      return CELL_KEY_UP;
    case VK_DOWN:
      return CELL_KEY_DOWN;
    default:
      return 0;
  }
}

// A character that changes the text as the user sees it. The blank alone
// does not count, nor do control characters; the code page's letters above
// 127 do, so that an edit made only of them is saved like any other.
bool IsEditingCharacter(WPARAM wChar) {
  if (wChar == VK_BACK) return true;
  if (wChar >= 33 && wChar <= 126) return true;
  return wChar >= 128 && wChar <= 255 && wChar != 160;
}

LRESULT OnButtonDown(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam, int iIndex) {
  const int iRow = RowOfCellIndex(iIndex);
  // Totals boxes and balance cells never take the cursor.
  if (iRow == GRID_TOTALS_ROW || ColumnOfCellIndex(iIndex) == COLUMN_BALANCE) return 0;
  if (HandOver(CELL_ACTION_POSITION, CELL_PHASE_CLICK, 0, iIndex) != 0) {
    HandOver(CELL_ACTION_POSITION, CELL_PHASE_CARRY_OUT, 0, iIndex);
    return PassOn(hWnd, uMsg, wParam, lParam);
  }
  TheRegisterGrid.SetFocusCell(-1, -1);
  if (uMsg != WM_RBUTTONDOWN) return 0;
  // The right button only asks whether the clicked row holds a date; that
  // question must not forget an edit still waiting to be saved.
  const int bWasModified = bModified;
  GridRow& row = TheRegisterGrid.Row(iRow);
  row.CheckDate();
  bModified = bWasModified;
  if (row.iDateState != DATE_STATE_EMPTY) return PassOn(hWnd, uMsg, wParam, lParam);
  return 0;
}

}  // namespace

LRESULT CellWndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  const int iIndex = GetDlgCtrlID(hWnd) - GRID_FIRST_CELL_ID;
  if (iIndex < 0 || iIndex >= GRID_CONTROL_COUNT) return PassOn(hWnd, uMsg, wParam, lParam);

  switch (uMsg) {
    case WM_KEYDOWN: {
      const std::int32_t iKey = CellKeyOf(wParam);
      if (iKey != 0) {
        HandOver(CELL_ACTION_KEY, 0, iKey, iIndex);
        // Tab and Enter go on to the control; the arrows and page keys
        // would only move its caret.
        if (iKey == CELL_KEY_TAB || iKey == CELL_KEY_ENTER) return PassOn(hWnd, uMsg, wParam, lParam);
        return 0;
      }
      if (wParam == VK_DELETE) bModified = 1;
      return PassOn(hWnd, uMsg, wParam, lParam);
    }
    case WM_CHAR:
      if (wParam == VK_TAB || wParam == VK_RETURN) return 0;
      if (IsEditingCharacter(wParam)) bModified = 1;
      return PassOn(hWnd, uMsg, wParam, lParam);
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
      return OnButtonDown(hWnd, uMsg, wParam, lParam, iIndex);
    case WM_CUT:
    case WM_PASTE:
      bModified = 1;
      HandOver(CELL_ACTION_KEY, 0, CELL_KEY_EDIT, iIndex);
      return PassOn(hWnd, uMsg, wParam, lParam);
    default:
      return PassOn(hWnd, uMsg, wParam, lParam);
  }
}
