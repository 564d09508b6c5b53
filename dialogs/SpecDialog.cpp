// Running and centring a dialog given by its own DialogSpec rather than by number.
#include "dialogs/SpecDialog.h"

#include "common/ProgramGlobals.h"
#include "dialogs/DialogTemplate.h"
#include "platform/Platform.h"
#include "resources/FontSet.h"

// Builds a dialog template in memory from a DialogSpec and its control table, runs it modally, and
// positions such a dialog over the main window. The template has to outlive the modal call, so it
// is unlocked and freed only after that returns. The same control table is walked a second time to
// set the fonts, which is why it must end with a row whose class name is null.
INT_PTR RunSpecDialog(HWND hOwner, const DialogSpec& spec, const DialogControlSpec* pControls,
                      DLGPROC lpDialogFunc, LPARAM lParam) {
  HGLOBAL hTemplate = BuildDialogTemplateFromSpec(spec, pControls, GetDialogBaseUnits());
  if (hTemplate == nullptr) {
    MessageBoxA(hOwner, "Insufficient memory.", "Tavrenn", MB_OK);
    return 0;
  }
  const void* pTemplate = GlobalLock(hTemplate);
  const INT_PTR iResult = DialogBoxIndirectParamA(hInst, pTemplate, hOwner, lpDialogFunc, lParam);
  GlobalUnlock(hTemplate);
  GlobalFree(hTemplate);
  return iResult;
}

void CenterSpecDialog(HWND hDlg, const DialogControlSpec* pControls) {
  RECT rcDialog = {0, 0, 0, 0};
  RECT rcMain = {0, 0, 0, 0};
  GetWindowRect(hDlg, &rcDialog);
  GetWindowRect(hMainWnd, &rcMain);
  const int iWidth = rcDialog.right - rcDialog.left;
  const int iHeight = rcDialog.bottom - rcDialog.top;
  const int x = rcMain.left + (rcMainWnd.right - rcMainWnd.left - iWidth) / 2;
  const int y = rcMain.top + (rcMainWnd.bottom - rcMainWnd.top - iHeight) / 2;
  MoveWindow(hDlg, x, y, iWidth, iHeight, FALSE);
  // A null table skips the fonts and leaves the dialog only centred.
  for (; pControls != nullptr && pControls->szClassName != nullptr; ++pControls) {
    SendDlgItemMessageA(hDlg, pControls->id, WM_SETFONT, reinterpret_cast<WPARAM>(TheFontSet.EmphasisFont()),
                        FALSE);
  }
}
