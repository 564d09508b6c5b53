// Searching the open account from the current row and showing the match.
#include "shell/FindCommands.h"

#include <cmath>

#include "common/ProgramGlobals.h"
#include "common/ResourceIds.h"
#include "register/RegisterGrid.h"
#include "register/model/Balances.h"
#include "register/model/RegisterState.h"
#include "shell/CommandActions.h"
#include "storage/AccountState.h"

// Searches the open account from the grid's current node and puts the cursor on the match. Find
// gives the dialog a copy of the last request and keeps it only on OK; Find Next and Find Previous
// then repeat that shared request, and run Find instead while there is none. A match goes through
// ShowTransactionAt, which changes the view and pages the grid as needed.
FindRequest LastFindRequest;
bool bHaveFindRequest = false;

namespace {

// Where the cursor lands: on what was looked for.
int ColumnFor(const SearchQuery& query, const Transaction& transaction) {
  switch (query.kind) {
    case SearchKind::Description:
      return 2;
    case SearchKind::Amount:
      // Compared in whole cents, so a charge of 12.34 matches 1234 despite binary rounding;
      // llround has no defined result for NaN or infinity, hence the check before it.
      return std::isfinite(transaction.dCharge) && std::llround(transaction.dCharge * 100.0) == query.iCents
                 ? 3
                 : 4;
    case SearchKind::Dates:
      return 1;
  }
  return 1;
}

bool IsShown(const Transaction& transaction) { return !bViewCurrent || !IsReconciled(transaction); }

void FindFromCurrent(HWND hWnd, bool bForward) {
  if (!bAccountOpen) return;
  TransactionNode* pFound =
      FindTransaction(TheTransactionList, TheRegisterGrid.CurrentNode(), LastFindRequest.query, bForward);
  if (pFound == nullptr) {
    MessageBoxA(hWnd, FIND_NO_MATCH_MESSAGE, FIND_CAPTION, MB_OK | MB_ICONINFORMATION);
    TheRegisterGrid.SetFocusCell(-1, -1);
    return;
  }
  ShowTransactionAt(hWnd, pFound, ColumnFor(LastFindRequest.query, *pFound->pTransaction));
}

}  // namespace

void ShowTransactionAt(HWND hWnd, TransactionNode* pNode, int iColumn) {
  // Done before the counting below, because IsShown depends on bViewCurrent.
  if (bViewCurrent && IsReconciled(*pNode->pTransaction)) ViewCommand(hWnd, CMD_VIEW_ALL);
  RecomputeBalances();
  int iIndex = 0;
  for (TransactionNode* p = TheTransactionList.pHead; p != nullptr && p != pNode; p = p->pNext) {
    if (IsShown(*p->pTransaction)) ++iIndex;
  }
  int iRow = iIndex - iFirstShown;
  // The range tests come first, as they keep iRow a valid index into apRowNode.
  if (iRow < 0 || iRow > iLastFilledRow || apRowNode[iRow] != pNode) {
    // Paged so that the match stands in the middle of the grid, or as far
    // down as the last page allows.
    const int iLastPage = iShownCount >= GRID_ROW_COUNT - 1 ? iShownCount - (GRID_ROW_COUNT - 1) : 0;
    iFirstShown = iIndex - GRID_ROW_COUNT / 2;
    // With 12 grid rows, 40 shown and the match at index 38, 32 is cut to 29 and the match lands
    // in row 9; index 2 gives -4, raised to 0.
    if (iFirstShown > iLastPage) iFirstShown = iLastPage;
    if (iFirstShown < 0) iFirstShown = 0;
    PositionFirstShown(iFirstShown);
    TheRegisterGrid.RefreshGrid(TheTransactionList.pFirstShown);
    iRow = iIndex - iFirstShown;
  }
  TheRegisterGrid.SetFocusCell(iRow, iColumn);
  TheRegisterGrid.UpdateScrollRange();
  TheRegisterGrid.UpdateScrollPos();
}

void FindCommand(HWND hWnd, WORD) {
  if (!bAccountOpen) return;
  FindRequest request = LastFindRequest;
  if (RunFindDialog(hWnd, &request) != IDOK) {
    TheRegisterGrid.SetFocusCell(-1, -1);
    return;
  }
  LastFindRequest = request;
  bHaveFindRequest = true;
  FindFromCurrent(hWnd, true);
}

void FindNextCommand(HWND hWnd, WORD iId) {
  if (!bHaveFindRequest) {
    FindCommand(hWnd, iId);
    return;
  }
  FindFromCurrent(hWnd, true);
}

void FindPreviousCommand(HWND hWnd, WORD iId) {
  if (!bHaveFindRequest) {
    FindCommand(hWnd, iId);
    return;
  }
  FindFromCurrent(hWnd, false);
}
