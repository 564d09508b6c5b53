// The grid of 19 rows by 6 cells and the totals row: a window onto the open
// account's list that starts at the view's iFirstShown-th transaction.
#pragma once

#include <array>

#include "register/GridRow.h"
#include "register/TotalsRow.h"
#include "register/model/RegisterState.h"

class RegisterGrid {
 public:
  RegisterGrid();
  RegisterGrid(const RegisterGrid&) = delete;
  RegisterGrid& operator=(const RegisterGrid&) = delete;

  // Orders the current row's transaction, then shows 19 rows from pStart
  // (the view's transactions, skipping reconciled ones in View Current) with
  // their balances, and the totals. When the view shows nothing a blank
  // transaction is appended and shown in row 0.
  void RefreshGrid(TransactionNode* pStart);
  // Recomputes the balances and shows them in the rows from pStart and in
  // the totals, leaving the other cells alone.
  void RefillBalances(TransactionNode* pStart);
  void RefreshTotals();
  // Empties every cell and box; for when no account is open.
  void ClearGrid();
  // Row and column -1 keep the current ones. A row below the last filled row
  // becomes the last filled row, column 1, and the focus stays where it is.
  void SetFocusCell(int iRow, int iColumn);
  void ResetColumns(int iRow);
  void UpdateScrollRange();
  void UpdateScrollPos();

  GridRow& CurrentRow() { return *apRows[iCurRow]; }
  GridRow& Row(int i) { return *apRows[i]; }
  // The node of the current row, or null.
  TransactionNode* CurrentNode() const { return apRowNode[iCurRow]; }
  // The current row shows the list's tail and the row under it (if any) shows
  // nothing.
  bool CurrentRowIsAtTail() const;
  // Shows each filled row's Transaction and balance again from its node,
  // after ordering has exchanged Transactions between nodes.
  void ReshowRows();
  // Removes a node from the list and from every row that showed it, so that
  // no row is left pointing at released memory.
  void UnlinkNode(TransactionNode* pNode);

  int iFirstCellId;
  int& iCurRow;  // kept with the register state, where ordering and saving read it
  int iCurCol;
  int iResult;
  TotalsRow* pTotals;
  GridRow* apRows[GRID_ROW_COUNT];

 private:
  TotalsRow totals;
  std::array<GridRow, GRID_ROW_COUNT> aRowStorage;
  bool bRefreshing;
};

// The program's one grid.
extern RegisterGrid TheRegisterGrid;
