// The four read-only boxes under the grid: new balance, opening balance,
// credit limit and available credit.
#pragma once

#include "register/GridCell.h"

class TotalsRow {
 public:
  TotalsRow();
  TotalsRow(const TotalsRow&) = delete;
  TotalsRow& operator=(const TotalsRow&) = delete;

  // The two balances as given, the limit and the available credit from the
  // open account's credit limit, each in display form with commas.
  void Show(double dNew, double dOpening);
  void Clear();

  // In this order: new balance (1145), opening balance (1144), limit (1146),
  // available (1147).
  GridCell* apCells[4];

 private:
  GridCell aCells[4];
};
