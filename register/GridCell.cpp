// One register cell: its text shown, formatted and read, and the command its key gives.
#include "register/GridCell.h"

#include <cstring>

#include "platform/Platform.h"
#include "register/ControlTable.h"
#include "register/FixedField.h"
#include "values/AmountText.h"

namespace {

// InsertThousandsCommas needs room for two more characters.
constexpr std::size_t COMMA_ROOM = 2;

}  // namespace

GridCell::GridCell(int iControlId, int iCellKind)
    : iId(iControlId),
      szText{},
      iIndex(iControlId - GRID_FIRST_CELL_ID),
      iCommand(0),
      iKind(iCellKind),
      bBadAmount(0) {}

HWND GridCell::Window() const { return ControlWindow(iIndex); }

void GridCell::Show() {
  const bool bFormatted = iKind == CELL_KIND_DISPLAY || (iKind == CELL_KIND_AMOUNT && szText[0] != '\0');
  // Only the program's own display forms are formatted, and they are short;
  // a longer text keeps its place rather than running past the buffer.
  if (bFormatted && std::strlen(szText) + COMMA_ROOM < CELL_TEXT_SIZE) InsertThousandsCommas(szText);
  HWND hWnd = Window();
  if (hWnd != nullptr) SetWindowTextA(hWnd, szText);
}

void GridCell::ShowText(const char* szNewText) {
  StoreField(szText, szNewText != nullptr ? szNewText : "");
  Show();
}

void GridCell::GetText(char* szDest) {
  std::memset(szText, 0, sizeof szText);
  HWND hWnd = Window();
  if (hWnd != nullptr) GetWindowTextA(hWnd, szText, CELL_TEXT_SIZE);
  szText[CELL_TEXT_SIZE - 1] = '\0';
  bBadAmount = 0;
  if (iKind == CELL_KIND_AMOUNT) {
    // Both checks run: the range check also strips the text to the bare
    // number that the caller reads.
    const int bBadChars = CellAmountHasBadChars(szText);
    const int bOutOfRange = CellAmountOutOfRange(szText);
    if (bBadChars != 0 || bOutOfRange != 0) bBadAmount = 1;
  }
  if (szDest != nullptr) std::memcpy(szDest, szText, CELL_TEXT_SIZE);
}

int GridCell::TakeBadAmount() {
  const int bWasBad = bBadAmount;
  bBadAmount = 0;
  return bWasBad;
}

void GridCell::StripToNumber() {
  if (iKind != CELL_KIND_AMOUNT) return;
  HWND hWnd = Window();
  // The focus can come back to a cell the user has typed in without leaving
  // it (after a dialog or a message box): what the control holds is the
  // amount, not the text the cell last showed.
  if (hWnd != nullptr) GetWindowTextA(hWnd, szText, CELL_TEXT_SIZE);
  StripToDigitsAndPoint(szText);
  if (hWnd != nullptr) SetWindowTextA(hWnd, szText);
}

void GridCell::SelectAll() {
  HWND hWnd = Window();
  if (hWnd != nullptr) SendMessageA(hWnd, EM_SETSEL, 0, -1);
}

void GridCell::TakeAction(const CellAction& action) {
  iCommand = CELL_COMMAND_NONE;
  if (action.iKind != CELL_ACTION_KEY) return;
  switch (action.iKey) {
    case CELL_KEY_TAB:
      iCommand = CELL_COMMAND_NEXT;
      break;
    case CELL_KEY_ENTER:
      iCommand = CELL_COMMAND_ENTER;
      break;
    case CELL_KEY_UP:
      iCommand = CELL_COMMAND_UP;
      break;
    case CELL_KEY_DOWN:
      iCommand = CELL_COMMAND_DOWN;
      break;
    case CELL_KEY_PAGE_DOWN:
      iCommand = CELL_COMMAND_PAGE_DOWN;
      break;
    case CELL_KEY_PAGE_UP:
      iCommand = CELL_COMMAND_PAGE_UP;
      break;
    default:
      break;
  }
}
