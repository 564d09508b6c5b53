#include "Platform.h"
#include "register/RegisterGrid.h"
#include "register/RegisterMessages.h"
#include "register/RowChecks.h"
#include "register/model/Balances.h"
#include "shell/MainWindow.h"
#include "shell/ShellGlobals.h"
#include "storage/AccountState.h"

namespace {

constexpr const char* OPENING_TOO_LARGE = "The opening balance will be too large to display correctly.";

void ShowBalanceMessage(const char* szText) {
  MessageBoxA(hMainWnd, szText, DATA_ENTRY_ERROR_CAPTION, MB_OK | MB_ICONINFORMATION);
}

}  // namespace

int FinishCellEdit() {
  if (!bAccountOpen) return 1;

  // A refused store has shown its own message; what counts below is whether
  // the balances can still be shown and whether every row stores.
  TransactionNode* pNode = Grid.CurrentNode();
  if (!Grid.CurrentRow().IsEmpty() && pNode != nullptr) Grid.CurrentRow().Store(*pNode->pTransaction);

  const BalanceResult result = RecomputeBalances();
  if (result == BALANCE_OPENING_OUT_OF_RANGE) ShowBalanceMessage(OPENING_TOO_LARGE);
  if (result == BALANCE_ENDING_OUT_OF_RANGE) ShowBalanceMessage(ENDING_OVERFLOW_MESSAGE);
  // The available-credit overflow has been reported by the credit limit.
  if (result != BALANCE_OK) {
    Grid.SetFocusCell(-1, -1);
    return 0;
  }

  if (!bModified) return 1;
  if (!CommitAllRows()) {
    Grid.CurrentRow().iDateState = DATE_STATE_INVALID;
    return 0;
  }
  if (Grid.CurrentRow().TakeError()) {
    Grid.SetFocusCell(-1, -1);
    return 0;
  }
  SaveAccount();
  return 1;
}
