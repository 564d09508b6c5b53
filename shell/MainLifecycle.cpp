#include "common/ProgramGlobals.h"
#include "common/ResourceIds.h"
#include "dialogs/DialogSpec.h"
#include "register/RowChecks.h"
#include "shell/CommandActions.h"
#include "shell/MainHandlers.h"
#include "shell/MainWindow.h"
#include "storage/Options.h"
#include "storage/UndoHistory.h"
#include "values/DateValue.h"

LRESULT OnMainCreate(HWND hWnd) {
  RegisterDialogSpecs();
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
  // open after its message. The account needs no saving here: every
  // committed change has been written already.
  if (!CommitOrDiscardNewRow()) return 0;
  if (!FinishCellEdit()) return 0;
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
