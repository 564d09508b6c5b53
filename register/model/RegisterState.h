// The register's state that the list, the balances, the ordering, the grid,
// the commands and saving all read. It lives here, below the grid, so that
// ordering and saving reach the current row's node without the window code.
#pragma once

#include "register/model/TransactionList.h"
#include "register/model/ViewMode.h"

constexpr int GRID_ROW_COUNT = 19;

// The open account's transactions.
extern TransactionList TheTransactionList;

// The ViewMode: 1 View Current, 0 View All. 1 at start and after every open
// or create.
extern int bViewCurrent;
// Index, among the transactions the view shows, of the one in row 0.
extern int iFirstShown;
// The node shown in each grid row; null for an empty row.
extern TransactionNode* apRowNode[GRID_ROW_COUNT];
// Last row that shows a node; -1 while the grid is being filled.
extern int iLastFilledRow;
// The grid's current row (0 to 18). The grid keeps its current row here.
extern int iCurRow;

// Totals of the last RecomputeBalances().
extern double dOpeningBalance;
extern double dNewBalance;
extern int iShownCount;

// The node of the grid's current row, or null when the row is outside the
// grid or shows nothing.
TransactionNode* CurrentRowNode();

// PositionFirstShown on the open account's list in the current view.
void PositionFirstShown(int k);
