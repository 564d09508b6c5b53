// Where the panel's cells, total boxes, scroll bar and labels stand.
#include "shell/PanelLayout.h"

#include "common/ProgramGlobals.h"
#include "platform/PlatformAccessibility.h"
#include "records/TransactionRecord.h"
#include "register/CellWndProc.h"

const ControlRect ControlLayout[CONTROL_LAYOUT_COUNT] = {
    {3, 27, 22, 22},     // reconciled mark
    {24, 27, 67, 22},    // date
    {90, 27, 423, 22},   // description
    {512, 27, 81, 22},   // charge
    {592, 27, 81, 22},   // credit
    {672, 27, 91, 22},   // balance
    {125, 507, 92, 20},  // opening balance
    {675, 507, 92, 20},  // new balance
    {278, 507, 92, 20},  // limit
    {453, 507, 92, 20},  // available credit
    {764, 27, 23, 457},  // scroll bar
};

const LabelSpan LabelLayout[LABEL_LAYOUT_COUNT] = {
    {" R", 0, 21},
    {"Date", 21, 87},
    {"Transaction Description", 87, 509},
    {"Charge", 509, 589},
    {"Credit", 589, 669},
    {"Balance", 669, 759},
    {"Opening Balance ", 17, 122},
    {"New Balance ", 525, 672},
    {"Limit ", 225, 275},
    {"Available ", 375, 450},
};

int iPanelWidth = 0;
int iPanelLeft = 0;
int iMinTrackWidth = 0;
int iMinTrackHeight = 0;
bool bFirstPaint = true;

namespace {

// Column 0 shows the reconciled mark centred and always in capitals; dates
// and descriptions read from the left; amounts line up on the right. Every
// cell scrolls sideways, so that what it takes is set by what its field
// stores (below), not by the widths of the letters typed.
DWORD CellStyle(int iColumn) {
  DWORD dwStyle = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;
  if (iColumn == 0) return dwStyle | ES_CENTER | ES_UPPERCASE;
  if (iColumn >= 3) return dwStyle | ES_RIGHT;
  return dwStyle;
}

// The most a user can type into a cell of each column: the mark's one
// letter, a date (below), the description's 89
// characters, and an amount with room for its commas and a slip or two
// (a longer one is refused by its checks, never cut).
// A date cell takes "01/01/2024" whole, so that a date typed too long is
// refused with the date message; cut to eight characters it would quietly
// read as another date ("01/01/20").
constexpr int DATE_TYPING_LIMIT = 10;
constexpr int CELL_TYPING_LIMIT[GRID_COLUMN_COUNT] = {
    static_cast<int>(MARK_SIZE) - 1, DATE_TYPING_LIMIT, static_cast<int>(DESCRIPTION_SIZE) - 1, 14, 14, 14};

// What a screen reader announces for each column's cells, before the row
// and after it the cell's text ("Row 3, Charge", then "45.67").
constexpr const char* CELL_NAMES[GRID_COLUMN_COUNT] = {"Reconciled", "Date",   "Transaction Description",
                                                       "Charge",     "Credit", "Balance"};
// The total boxes, in the order they are made.
constexpr const char* TOTAL_NAMES[] = {"Opening Balance", "New Balance", "Limit", "Available"};

HMENU ControlIdAsMenu(int iId) { return reinterpret_cast<HMENU>(static_cast<std::intptr_t>(iId)); }

}  // namespace

void ComputePanelGeometry() {
  iPanelWidth = DEFAULT_WINDOW_WIDTH - 2 * GetSystemMetrics(SM_CXFRAME);
  iPanelLeft = (GetSystemMetrics(SM_CXSCREEN) - iPanelWidth) / 2;
  iMinTrackWidth = 790 + 2 * GetSystemMetrics(SM_CYFRAME);
  iMinTrackHeight = PANEL_HEIGHT + GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYMENU) +
                    2 * GetSystemMetrics(SM_CYFRAME);
}

ControlRect ControlRectOfSlot(int iSlot) {
  ControlRect rc;
  if (iSlot < GRID_CELL_COUNT) {
    rc = ControlLayout[iSlot % GRID_COLUMN_COUNT];
    rc.y += GRID_ROW_PITCH * (iSlot / GRID_COLUMN_COUNT);
  } else {
    rc = ControlLayout[6 + (iSlot - GRID_CELL_COUNT)];
  }
  rc.x += iPanelLeft;
  return rc;
}

void CreatePanelControls(HWND hWnd) {
  for (int iSlot = 0; iSlot < GRID_CELL_COUNT; ++iSlot) {
    ControlRect rc = ControlRectOfSlot(iSlot);
    ahControlWnd[iSlot] =
        CreateWindowExA(0, "edit", "", CellStyle(iSlot % GRID_COLUMN_COUNT), rc.x, rc.y, rc.iWidth,
                        rc.iHeight, hWnd, ControlIdAsMenu(GRID_FIRST_CELL_ID + iSlot), hInst, nullptr);
    if (ahControlWnd[iSlot] != nullptr) {
      SendMessageA(ahControlWnd[iSlot], EM_LIMITTEXT,
                   static_cast<WPARAM>(CELL_TYPING_LIMIT[iSlot % GRID_COLUMN_COUNT]), 0);
      char szName[64];
      wsprintfA(szName, "Row %d, %s", iSlot / GRID_COLUMN_COUNT + 1, CELL_NAMES[iSlot % GRID_COLUMN_COUNT]);
      SetWindowAccessibleNameA(ahControlWnd[iSlot], szName);
    }
  }
  for (int iSlot = GRID_CELL_COUNT; iSlot < GRID_CONTROL_COUNT; ++iSlot) {
    ControlRect rc = ControlRectOfSlot(iSlot);
    ahControlWnd[iSlot] = CreateWindowExA(
        0, "edit", "", WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_RIGHT, rc.x, rc.y, rc.iWidth,
        rc.iHeight, hWnd, ControlIdAsMenu(GRID_FIRST_CELL_ID + iSlot), hInst, nullptr);
    SetWindowAccessibleNameA(ahControlWnd[iSlot], TOTAL_NAMES[iSlot - GRID_CELL_COUNT]);
  }
  ControlRect rcBar = ControlRectOfSlot(GRID_CONTROL_COUNT);
  hScrollBar = CreateWindowExA(0, "scrollbar", "", WS_CHILD | WS_VISIBLE | SBS_VERT, rcBar.x, rcBar.y,
                               rcBar.iWidth, rcBar.iHeight, hWnd, ControlIdAsMenu(-1), hInst, nullptr);
  SetWindowAccessibleNameA(hScrollBar, "Transactions");
  SetScrollRange(hScrollBar, SB_CTL, 0, 0, FALSE);
  SetScrollPos(hScrollBar, SB_CTL, 0, TRUE);

  // From here on the register's cell procedure sees every message to the
  // cells and boxes first and passes the rest on to the edit procedure.
  if (ahControlWnd[0] != nullptr) {
    pfnEditWndProc = reinterpret_cast<WNDPROC>(GetWindowLongPtrA(ahControlWnd[0], GWL_WNDPROC));
  }
  for (HWND hCtl : ahControlWnd) {
    if (hCtl != nullptr) SetWindowLongA(hCtl, GWL_WNDPROC, reinterpret_cast<std::intptr_t>(&CellWndProc));
  }
}

void PlaceControls() {
  for (int iSlot = 0; iSlot <= GRID_CONTROL_COUNT; ++iSlot) {
    HWND hCtl = iSlot < GRID_CONTROL_COUNT ? ahControlWnd[iSlot] : hScrollBar;
    if (hCtl == nullptr) continue;
    ControlRect rc = ControlRectOfSlot(iSlot);
    MoveWindow(hCtl, rc.x, rc.y, rc.iWidth, rc.iHeight, TRUE);
  }
}
