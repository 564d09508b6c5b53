// The main window's creation, closing and destruction.
#include "common/ProgramGlobals.h"
#include "common/ResourceIds.h"
#include "dialogs/AccountOperations.h"
#include "dialogs/AccountTitle.h"
#include "dialogs/DialogSpec.h"
#include "register/RowChecks.h"
#include "shell/CommandActions.h"
#include "shell/MainHandlers.h"
#include "shell/MainWindow.h"
#include "storage/AccountState.h"
#include "storage/Options.h"
#include "storage/UndoHistory.h"
#include "values/DateValue.h"

namespace {

void ShowSaveState() { SetMainTitle(bAccountOpen != 0); }

}  // namespace

LRESULT OnMainCreate(HWND hWnd) {
  RegisterDialogSpecs();
  SetSaveStateListener(ShowSaveState);
  SetCopyElsewhereHandler(SaveCopyElsewhere);
  SetForeignChangeHandler(DecideForeignChange);
  hWhiteBrush = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  hMainMenu = GetMenu(hWnd);
  // The View entries keep the marks the menu resource gives them.
  CheckMenuItem(hMainMenu, CMD_DATE_FORMAT_FIRST + DateReader.iDateFormat, MF_BYCOMMAND | MF_CHECKED);
  TheUndoHistory.SetListener(ShowUndoInMenu);
  ShowUndoInMenu();
  return 0;
}

LRESULT OnMainClose(HWND hWnd) {
  // The same two checks that guard the commands; either may keep the window
  // open after its message. Every committed change has normally been
  // written already; one that could not be is not let go unasked.
  const unsigned long ulAttempts = SaveAttempts();
  if (!CommitOrDiscardNewRow()) return 0;
  if (!FinishCellEdit()) return 0;
  if (!EnsureAccountSaved(ulAttempts)) return 0;
  DestroyWindow(hWnd);
  return 0;
}

LRESULT OnMainEndSession(HWND hWnd) {
  // Nobody may be there to answer: every message goes to standard error
  // with the answer that changes nothing, and a row that fails its checks
  // is left out, the file staying as it was.
  SetUnattended(TRUE);
  if (CommitOrDiscardNewRow() != 0 && FinishCellEdit() != 0 && bUnsaved != 0) SaveAccountQuietly();
  // Changes that still could not be saved do not end with the program.
  RescueUnsavedChanges();
  DestroyWindow(hWnd);
  return 0;
}

LRESULT OnMainDestroy(HWND) {
  if (hIntroBitmap != nullptr) DeleteObject(hIntroBitmap);
  hIntroBitmap = nullptr;
  // A window closed while minimized starts next time as it was before.
  TheOptions.record.iStartShowState = TheOptions.record.iShowState;
  TheOptions.SaveOptions();
  PostQuitMessage(0);
  return 0;
}
