// One grid row of six cells showing one transaction.
#include "register/GridRow.h"

#include <charconv>
#include <cmath>
#include <cstring>

#include "platform/Platform.h"
#include "values/AmountText.h"
#include "values/DateValue.h"

namespace {

// Only the columns' kinds differ from row to row.
constexpr int aColumnKind[GRID_COLUMN_COUNT] = {CELL_KIND_PLAIN,  CELL_KIND_PLAIN,  CELL_KIND_DESCRIPTION,
                                                CELL_KIND_AMOUNT, CELL_KIND_AMOUNT, CELL_KIND_DISPLAY};

constexpr int CellId(int iRow, int iColumn) { return GRID_FIRST_CELL_ID + CellIndexOf(iRow, iColumn); }

// A field of a Transaction read from a file need not hold its terminator;
// the cell gets at most the field's own bytes.
template <std::size_t N>
void ShowField(GridCell& cell, const char (&field)[N]) {
  char szField[N + 1];
  std::memcpy(szField, field, N);
  szField[N] = '\0';
  cell.ShowText(szField);
}

constexpr double LARGEST_SHOWN_AMOUNT = 1e15;
constexpr int AMOUNT_FIELD_TEXT_SIZE = 32;
static_assert(AMOUNT_FIELD_TEXT_SIZE >= AMOUNT_TEXT_SIZE);

void ShowAmountField(GridCell& cell, double dValue) {
  if (dValue == 0.0) {
    cell.ShowText("");
    return;
  }
  // "%1.2f", without the locale's decimal point. A value so large that only
  // a damaged file can hold it would make a text longer than the cell: it
  // shows in the star form instead.
  char szAmount[AMOUNT_FIELD_TEXT_SIZE];
  if (std::fabs(dValue) < LARGEST_SHOWN_AMOUNT) {
    const std::to_chars_result result =
        std::to_chars(szAmount, szAmount + sizeof szAmount - 1, dValue, std::chars_format::fixed, 2);
    *result.ptr = '\0';
  } else {
    FormatAmountText(dValue, szAmount);
  }
  cell.ShowText(szAmount);
}

}  // namespace

GridRow::GridRow(int iRowNumber)
    : iFirstCellId(CellId(iRowNumber, 0)),
      iDateState(DATE_STATE_INVALID),
      iMove(ROW_MOVE_STAY),
      dCreditEntry(0.0),
      dChargeEntry(0.0),
      iRow(iRowNumber),
      iCol(COLUMN_DATE),
      iPrevCol(COLUMN_DATE),
      apCells{&aCells[0], &aCells[1], &aCells[2], &aCells[3], &aCells[4], &aCells[5]},
      bError(0),
      aCells{
          GridCell(CellId(iRowNumber, 0), aColumnKind[0]), GridCell(CellId(iRowNumber, 1), aColumnKind[1]),
          GridCell(CellId(iRowNumber, 2), aColumnKind[2]), GridCell(CellId(iRowNumber, 3), aColumnKind[3]),
          GridCell(CellId(iRowNumber, 4), aColumnKind[4]), GridCell(CellId(iRowNumber, 5), aColumnKind[5])} {}

const char* GridRow::StoredDateText(const Transaction& transaction) {
  char szKey[DATE_KEY_SIZE + 1];
  std::memcpy(szKey, transaction.szDateKey, DATE_KEY_SIZE);
  szKey[DATE_KEY_SIZE] = '\0';
  return szKey[0] == '\0' ? "" : DateReader.DateKeyToText(szKey);
}

bool GridRow::ShowsStoredDate(const Transaction& transaction, const char* szCellText) {
  return transaction.szDateKey[0] != '\0' && std::strcmp(szCellText, StoredDateText(transaction)) == 0;
}

void GridRow::ShowRecord(const Transaction& transaction) {
  ShowField(Cell(COLUMN_MARK), transaction.szMark);
  // DateKeyToText answers its shared buffer, which ShowText copies at once.
  Cell(COLUMN_DATE).ShowText(StoredDateText(transaction));
  ShowField(Cell(COLUMN_DESCRIPTION), transaction.szDescription);
  dChargeEntry = transaction.dCharge;
  dCreditEntry = transaction.dCredit;
  ShowAmountField(Cell(COLUMN_CREDIT), dCreditEntry);
  ShowAmountField(Cell(COLUMN_CHARGE), dChargeEntry);
}

void GridRow::ShowBalance(double dBalance) {
  char szAmount[AMOUNT_TEXT_SIZE];
  FormatAmountText(dBalance, szAmount);
  Cell(COLUMN_BALANCE).ShowText(szAmount);
}

void GridRow::Clear() {
  for (GridCell* pCell : apCells) pCell->ShowText("");
  iCol = COLUMN_DATE;
}

void GridRow::Focus(int iColumn) {
  if (iColumn != -1) iCol = iColumn;
  if (iCol < 0 || iCol >= GRID_COLUMN_COUNT) iCol = COLUMN_DATE;
  GridCell& cell = Cell(iCol);
  if (iCol >= COLUMN_CHARGE) cell.StripToNumber();
  HWND hWnd = cell.Window();
  if (hWnd != nullptr) SetFocus(hWnd);
  cell.SelectAll();
}

int GridRow::TakeError() {
  const int bWasError = bError;
  bError = 0;
  return bWasError;
}
