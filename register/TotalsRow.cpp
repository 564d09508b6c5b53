// The four total boxes under the grid.
#include "register/TotalsRow.h"

#include "common/RegisterEvents.h"
#include "register/model/CreditLimit.h"
#include "values/AmountText.h"

namespace {

// Turns amounts into text in a local buffer and puts them into the boxes. Show and Clear both fill
// every box first and call NotifyRegisterShown once at the end.
void ShowAmount(GridCell& cell, double dValue) {
  char szAmount[AMOUNT_TEXT_SIZE];
  FormatAmountText(dValue, szAmount);
  cell.ShowText(szAmount);
}

}  // namespace

// apCells is declared before aCells and so is initialized first; this works because only addresses
// are taken here.
TotalsRow::TotalsRow()
    : apCells{&aCells[0], &aCells[1], &aCells[2], &aCells[3]},
      aCells{GridCell(TOTALS_NEW_BALANCE_ID, CELL_KIND_DISPLAY),
             GridCell(TOTALS_OPENING_BALANCE_ID, CELL_KIND_DISPLAY),
             GridCell(TOTALS_LIMIT_ID, CELL_KIND_DISPLAY), GridCell(TOTALS_AVAILABLE_ID, CELL_KIND_DISPLAY)} {
}

void TotalsRow::Show(double dNew, double dOpening) {
  ShowAmount(*apCells[0], dNew);
  ShowAmount(*apCells[1], dOpening);
  ShowAmount(*apCells[2], TheCreditLimit.GetLimit());
  // Read as it stands, so the balance pass must run before Show.
  ShowAmount(*apCells[3], TheCreditLimit.GetAvailable());
  NotifyRegisterShown();
}

void TotalsRow::Clear() {
  for (GridCell* pCell : apCells) pCell->ShowText("");
  NotifyRegisterShown();
}
