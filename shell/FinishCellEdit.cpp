// Stores the current row and saves the account before a menu command runs.
#include "common/ProgramGlobals.h"
#include "platform/Platform.h"
#include "register/BalancePass.h"
#include "register/EditingController.h"
#include "register/GridRow.h"
#include "register/RegisterGrid.h"
#include "register/RegisterMessages.h"
#include "register/RowChecks.h"
#include "register/model/Balances.h"
#include "shell/MainWindow.h"
#include "storage/AccountState.h"

namespace {

constexpr const char* OPENING_TOO_LARGE = "The opening balance will be too large to display correctly.";

void ShowBalanceMessage(const char* szText) {
  MessageBoxA(hMainWnd, szText, DATA_ENTRY_ERROR_CAPTION, MB_OK | MB_ICONINFORMATION);
}

}  // namespace

int FinishCellEdit() {
  if (!bAccountOpen) return 1;
  // The check and the command's own redisplay share one pass. Whatever
  // writes the list (the register, an import, Undo, a restored backup) says
  // so to the pass, so the balances it reads are those of the list as it is.
  BalancePass::Scope scope;

  // A refused store has shown its own message.
  TransactionNode* pNode = TheRegisterGrid.CurrentNode();
  bool bRefused = false;
  if (!TheRegisterGrid.CurrentRow().IsEmpty() && pNode != nullptr) {
    GridRow& row = TheRegisterGrid.CurrentRow();
    bRefused = row.Store(*pNode->pTransaction, TheEditingController.LeavingColumn(row)) != STORE_DONE;
  }

  const auto result = static_cast<BalanceResult>(BalancePass::Run());
  // A refused store has told the user already, a balance beyond the limit
  // among its reasons; saying it again would add nothing.
  if (!bRefused && result == BALANCE_OPENING_OUT_OF_RANGE) ShowBalanceMessage(OPENING_TOO_LARGE);
  if (!bRefused && result == BALANCE_ENDING_OUT_OF_RANGE) ShowBalanceMessage(ENDING_OVERFLOW_MESSAGE);
  // The available-credit overflow has been reported by the credit limit. It
  // does not stop the command: the rows and their balances can all be shown
  // and saved, only the one box cannot, and stopping would leave an account
  // whose limit is damaged in its file with no way to correct the limit or
  // even to close the window.
  if (result == BALANCE_OPENING_OUT_OF_RANGE || result == BALANCE_ENDING_OUT_OF_RANGE) {
    TheRegisterGrid.SetFocusCell(-1, -1);
    return 0;
  }

  if (!bModified) return 1;
  // After a failed save every row is stored already and only the save is
  // owed; the blank line that waits for the next entry is not refused for
  // its empty date.
  if (bUnsaved != 0 && !bRefused && TheRegisterGrid.CurrentRow().IsEmpty()) {
    TheRegisterGrid.CurrentRow().CheckDate();
    if (TheRegisterGrid.CurrentRow().iDateState == DATE_STATE_EMPTY) {
      SaveAccount();
      return 1;
    }
  }
  // Storing every row would only refuse the same row again and show the
  // user the same message a second time.
  if (bRefused) {
    TheRegisterGrid.CurrentRow().TakeError();
    TheRegisterGrid.CurrentRow().iDateState = DATE_STATE_INVALID;
    TheRegisterGrid.SetFocusCell(-1, -1);
    return 0;
  }
  if (!CommitAllRows()) {
    TheRegisterGrid.CurrentRow().iDateState = DATE_STATE_INVALID;
    return 0;
  }
  if (TheRegisterGrid.CurrentRow().TakeError()) {
    TheRegisterGrid.SetFocusCell(-1, -1);
    return 0;
  }
  SaveAccount();
  return 1;
}
