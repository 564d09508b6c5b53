// The grid of 19 rows and the totals: a window onto the open account's list.
#include "register/RegisterGrid.h"

#include <algorithm>
#include <utility>

#include "platform/Platform.h"
#include "register/BalancePass.h"
#include "register/ControlTable.h"
#include "register/model/Balances.h"
#include "register/model/DateOrdering.h"

// The grid's edit controls by control id minus 1030, and the scroll bar;
// the main window creates them and fills these in.
HWND ahControlWnd[GRID_CONTROL_COUNT] = {};
HWND hScrollBar = nullptr;

namespace {

template <std::size_t... I>
std::array<GridRow, sizeof...(I)> MakeRows(std::index_sequence<I...>) {
  return {GridRow(static_cast<int>(I))...};
}

// The next node at or after pNode that the current view shows.
TransactionNode* FirstShownFrom(TransactionNode* pNode) {
  if (bViewCurrent != 0) {
    while (pNode != nullptr && IsReconciled(*pNode->pTransaction)) pNode = pNode->pNext;
  }
  return pNode;
}

}  // namespace

RegisterGrid TheRegisterGrid;

RegisterGrid::RegisterGrid()
    : iFirstCellId(GRID_FIRST_CELL_ID),
      iCurRow(::iCurRow),
      iCurCol(COLUMN_DATE),
      iResult(1),
      pTotals(&totals),
      apRows{},
      aRowStorage(MakeRows(std::make_index_sequence<GRID_ROW_COUNT>{})),
      bRefreshing(false) {
  for (int i = 0; i < GRID_ROW_COUNT; ++i) apRows[i] = &aRowStorage[i];
  // Saving orders the current row's transaction after the rows were stored;
  // when that exchanges Transactions between nodes the rows must show their
  // nodes again, or the next store of a row would write one transaction's
  // texts over another's.
  SetOrderChangedHandler([] {
    BalancePass::Changed();
    TheRegisterGrid.ReshowRows();
  });
}

bool RegisterGrid::CurrentRowIsAtTail() const {
  if (iCurRow < 0 || iCurRow >= GRID_ROW_COUNT) return false;
  TransactionNode* pNode = apRowNode[iCurRow];
  if (pNode == nullptr || pNode != TheTransactionList.pTail) return false;
  return iCurRow == GRID_LAST_ROW || apRowNode[iCurRow + 1] == nullptr;
}

void RegisterGrid::RefreshGrid(TransactionNode* pStart) {
  TransactionList& list = TheTransactionList;
  bRefreshing = true;
  // Ordering may re-derive the first shown node; a refresh asked for from
  // the first shown node follows it.
  const bool bFromFirstShown = pStart == list.pFirstShown;
  SortList();
  if (bFromFirstShown) pStart = list.pFirstShown;

  ResetColumns(-1);
  iLastFilledRow = -1;
  std::fill(std::begin(apRowNode), std::end(apRowNode), nullptr);
  BalancePass::Run();

  TransactionNode* pNode = pStart;
  for (int i = 0; i < GRID_ROW_COUNT; ++i) {
    GridRow& row = *apRows[i];
    pNode = FirstShownFrom(pNode);
    if (pNode != nullptr) {
      apRowNode[i] = pNode;
      row.ShowRecord(*pNode->pTransaction);
      row.ShowBalance(pNode->dBalance);
      iLastFilledRow += 1;
      pNode = pNode->pNext;
      continue;
    }
    if (i > 0) {
      row.Clear();
      continue;
    }
    // The view shows nothing: a blank transaction gives the cursor a place.
    TransactionNode* pBlank = list.AppendTransaction();
    BalancePass::Changed();
    if (pBlank == nullptr) {
      row.Clear();
      continue;
    }
    apRowNode[0] = pBlank;
    BalancePass::Run();
    row.ShowRecord(*pBlank->pTransaction);
    row.ShowBalance(pBlank->dBalance);
    iLastFilledRow += 1;
    list.pFirstShown = pBlank;
    SetFocusCell(0, -1);
    iCurCol = COLUMN_DATE;
  }
  pTotals->Show(dNewBalance, dOpeningBalance);
  bRefreshing = false;
}

void RegisterGrid::RefillBalances(TransactionNode* pStart) {
  BalancePass::Run();
  TransactionNode* pNode = pStart;
  for (int i = 0; i < GRID_ROW_COUNT; ++i) {
    pNode = FirstShownFrom(pNode);
    apRowNode[i] = pNode;
    if (pNode == nullptr) continue;
    apRows[i]->ShowBalance(pNode->dBalance);
    pNode = pNode->pNext;
  }
  pTotals->Show(dNewBalance, dOpeningBalance);
}

void RegisterGrid::RefreshTotals() {
  BalancePass::Run();
  pTotals->Show(dNewBalance, dOpeningBalance);
}

void RegisterGrid::ReshowRows() {
  if (bRefreshing) return;
  for (int i = 0; i < GRID_ROW_COUNT; ++i) {
    TransactionNode* pNode = apRowNode[i];
    if (pNode == nullptr) continue;
    apRows[i]->ShowRecord(*pNode->pTransaction);
    apRows[i]->ShowBalance(pNode->dBalance);
  }
}

void RegisterGrid::UnlinkNode(TransactionNode* pNode) {
  if (pNode == nullptr) return;
  std::replace(std::begin(apRowNode), std::end(apRowNode), pNode, static_cast<TransactionNode*>(nullptr));
  TheTransactionList.Unlink(pNode);
  BalancePass::Changed();
}

void RegisterGrid::ClearGrid() {
  for (GridRow* pRow : apRows) pRow->Clear();
  ResetColumns(-1);
  pTotals->Clear();
  // The nodes are about to be released with the list.
  std::fill(std::begin(apRowNode), std::end(apRowNode), nullptr);
  iLastFilledRow = -1;
}

void RegisterGrid::SetFocusCell(int iRow, int iColumn) {
  if (iRow != -1) iCurRow = std::max(0, iRow);
  if (iCurRow > iLastFilledRow) {
    // Never a row outside the grid, even while it shows nothing.
    iCurRow = std::max(0, iLastFilledRow);
    iCurCol = COLUMN_DATE;
    return;
  }
  if (iColumn != -1) iCurCol = iColumn;
  apRows[iCurRow]->Focus(iColumn);
  // The current column names the cell that now has the focus, also when the
  // row's own column was kept: a click on the cell just left by Tab is then
  // a click on another cell, not on the current one.
  iCurCol = apRows[iCurRow]->iCol;
}

void RegisterGrid::ResetColumns(int iRow) {
  if (iRow >= 0 && iRow < GRID_ROW_COUNT) iCurRow = iRow;
  for (GridRow* pRow : apRows) pRow->iCol = COLUMN_DATE;
}

void RegisterGrid::UpdateScrollRange() {
  if (hScrollBar == nullptr) return;
  const int iLast = std::max(0, iShownCount - 1);
  SetScrollRange(hScrollBar, SB_CTL, 0, iLast, FALSE);
  SetScrollPos(hScrollBar, SB_CTL, iLast, TRUE);
}

void RegisterGrid::UpdateScrollPos() {
  if (hScrollBar == nullptr) return;
  const int iPos = iShownCount < GRID_PAGE_ROWS ? iCurRow : iFirstShown + iCurRow;
  SetScrollPos(hScrollBar, SB_CTL, iPos, TRUE);
}
