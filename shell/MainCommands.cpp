// The main window's command table: for each menu entry and accelerator, the
// register check that must pass first, and what it does afterwards.
#include <cstring>

#include "common/ProgramGlobals.h"
#include "common/ResourceIds.h"
#include "dialogs/AccountOperations.h"
#include "register/RowChecks.h"
#include "shell/CommandActions.h"
#include "shell/FindCommands.h"
#include "shell/MainHandlers.h"
#include "shell/MainWindow.h"
#include "shell/ReportsCommand.h"
#include "shell/StatementCycleCommand.h"
#include "storage/AccountState.h"

namespace {

// The check on the grid's current row that stands before a command. Both
// checks are followed by FinishCellEdit; a command without a check skips
// both, since it must work whatever the row holds.
enum class RowCheck {
  None,
  // The commands that leave the register as it is shown: an empty blank
  // last line is dropped first, and the row must have a valid date.
  CommitOrDiscard,
  // The commands that work on the register as it stands: only a last line
  // with text but no date stops them, and nothing runs without an account.
  NewRowComplete,
};

struct MainCommand {
  WORD iId;
  RowCheck check;
  void (*pfnAction)(HWND hWnd, WORD iId);
};

constexpr MainCommand COMMANDS[] = {
    {CMD_ABOUT, RowCheck::NewRowComplete, AboutCommand},
    {CMD_CLOSE, RowCheck::None, CloseCommand},
    {CMD_NEW_ACCOUNT, RowCheck::CommitOrDiscard, CreateAccountCommand},
    {CMD_OPEN_ACCOUNT, RowCheck::CommitOrDiscard, OpenAccountCommand},
    {CMD_IMPORT_STATEMENT, RowCheck::CommitOrDiscard, ImportStatementCommand},
    {CMD_DELETE_ACCOUNT, RowCheck::NewRowComplete, DeleteAccountCommand},
    {CMD_RESTORE_BACKUP, RowCheck::CommitOrDiscard, RestoreBackupCommand},
    {CMD_PRINT, RowCheck::CommitOrDiscard, PrintCommand},
    {CMD_NEW_TRANSACTION, RowCheck::NewRowComplete, NewTransactionCommand},
    {CMD_DELETE_TRANSACTION, RowCheck::None, DeleteTransactionCommand},
    {CMD_BALANCE_ACCOUNT, RowCheck::NewRowComplete, BalanceAccountCommand},
    {CMD_VIEW_ALL, RowCheck::CommitOrDiscard, ViewCommand},
    {CMD_VIEW_CURRENT, RowCheck::CommitOrDiscard, ViewCommand},
    {CMD_INSERT_DATE, RowCheck::None, InsertDateCommand},
    {CMD_CREDIT_LIMIT, RowCheck::CommitOrDiscard, CreditLimitCommand},
    {CMD_CALCULATOR, RowCheck::NewRowComplete, CalculatorCommand},
    {CMD_EXIT, RowCheck::NewRowComplete, ExitCommand},
    // A row being typed is committed, as a step of its own, before a step is
    // taken back.
    {CMD_UNDO, RowCheck::CommitOrDiscard, UndoCommand},
    {CMD_REDO, RowCheck::CommitOrDiscard, UndoCommand},
    {CMD_DATE_FORMAT_FIRST + 0, RowCheck::CommitOrDiscard, DateFormatCommand},
    {CMD_DATE_FORMAT_FIRST + 1, RowCheck::CommitOrDiscard, DateFormatCommand},
    {CMD_DATE_FORMAT_FIRST + 2, RowCheck::CommitOrDiscard, DateFormatCommand},
    {CMD_DATE_FORMAT_FIRST + 3, RowCheck::CommitOrDiscard, DateFormatCommand},
    {CMD_FIND, RowCheck::CommitOrDiscard, FindCommand},
    {CMD_FIND_NEXT, RowCheck::CommitOrDiscard, FindNextCommand},
    {CMD_FIND_PREVIOUS, RowCheck::CommitOrDiscard, FindPreviousCommand},
    {CMD_STATEMENT_CYCLE, RowCheck::CommitOrDiscard, StatementCycleCommand},
    {CMD_REPORTS, RowCheck::CommitOrDiscard, ReportsCommand},
};
static_assert(CMD_DATE_FORMAT_FIRST + 3 == CMD_DATE_FORMAT_LAST, "four date formats");

const MainCommand* FindCommand(WORD iId) {
  for (const MainCommand& command : COMMANDS) {
    if (command.iId == iId) return &command;
  }
  return nullptr;
}

// 1 when the command may run. A refusal has shown its own message.
int PassChecks(RowCheck check) {
  switch (check) {
    case RowCheck::None:
      return 1;
    case RowCheck::CommitOrDiscard:
      if (CommitOrDiscardNewRow() == 0) return 0;
      break;
    case RowCheck::NewRowComplete:
      if (CheckNewRowComplete() == 0) return 0;
      break;
  }
  return FinishCellEdit();
}

}  // namespace

LRESULT OnMainCommand(HWND hWnd, WPARAM wParam, LPARAM lParam) {
  // The menu may have been replaced while a dialog ran; fetch it afresh.
  hMainMenu = GetMenu(hWnd);
  const MainCommand* pCommand = FindCommand(LOWORD(wParam));
  // F1 among them: there is no help to show.
  if (pCommand == nullptr) return DefWindowProcA(hWnd, WM_COMMAND, wParam, lParam);
  if (PassChecks(pCommand->check) != 0) pCommand->pfnAction(hWnd, pCommand->iId);
  return 0;
}

LRESULT OnMainCopyData(HWND hWnd, const COPYDATASTRUCT* pData) {
  // Whatever another process sends is checked before it is used: the tag, a
  // path that fits and ends with its zero, and no zero inside it.
  if (pData == nullptr || pData->dwData != OPEN_FILE_COPYDATA || pData->lpData == nullptr ||
      pData->cbData < 2 || pData->cbData > PATH_BUFFER_SIZE) {
    return FALSE;
  }
  const char* pszPath = static_cast<const char*>(pData->lpData);
  if (pszPath[pData->cbData - 1] != '\0' || std::strlen(pszPath) != pData->cbData - 1) return FALSE;
  char szPath[PATH_BUFFER_SIZE] = {};
  std::memcpy(szPath, pszPath, pData->cbData);
  hMainMenu = GetMenu(hWnd);
  if (PassChecks(RowCheck::CommitOrDiscard) != 0) OpenAccountFile(szPath);
  return TRUE;
}
