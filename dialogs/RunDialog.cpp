// Runs one of the program's dialogs modally from its table.
#include "dialogs/RunDialog.h"

#include "common/ProgramGlobals.h"
#include "dialogs/DialogTemplate.h"
#include "platform/Platform.h"

INT_PTR RunDialog(HWND hOwner, int iDialog, DLGPROC lpDialogFunc, LPARAM lParam) {
  HGLOBAL hTemplate = BuildDialogTemplate(iDialog);
  if (hTemplate == nullptr) {
    MessageBoxA(hOwner, "Insufficient memory.", "Tavrenn", MB_OK);
    return 0;
  }
  // The template stays locked while the window system reads it: the dialog
  // is modal, so that is exactly the life of the call.
  const void* pTemplate = GlobalLock(hTemplate);
  INT_PTR iResult = DialogBoxIndirectParamA(hInst, pTemplate, hOwner, lpDialogFunc, lParam);
  GlobalUnlock(hTemplate);
  GlobalFree(hTemplate);
  return iResult;
}
