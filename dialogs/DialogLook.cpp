// What every dialog procedure answers alike, and a dialog placed over the main window.
#include "dialogs/DialogLook.h"

#include "common/ProgramGlobals.h"
#include "dialogs/DialogSpec.h"
#include "resources/FontSet.h"

void CenterDialog(HWND hDlg, int iTable) {
  RECT rcDialog = {0, 0, 0, 0};
  RECT rcMain = {0, 0, 0, 0};
  GetWindowRect(hDlg, &rcDialog);
  GetWindowRect(hMainWnd, &rcMain);
  const int iDialogWidth = rcDialog.right - rcDialog.left;
  const int iDialogHeight = rcDialog.bottom - rcDialog.top;
  // The size comes from the last size or move the main window reported, the
  // corner from where it stands now.
  const int x = rcMain.left + (rcMainWnd.right - rcMainWnd.left - iDialogWidth) / 2;
  const int y = rcMain.top + (rcMainWnd.bottom - rcMainWnd.top - iDialogHeight) / 2;
  MoveWindow(hDlg, x, y, iDialogWidth, iDialogHeight, FALSE);

  const DialogControlSpec* pControl = GetDialogControls(iTable);
  if (pControl == nullptr) return;
  for (; pControl->szClassName != nullptr; ++pControl) {
    SendDlgItemMessageA(hDlg, pControl->id, WM_SETFONT, reinterpret_cast<WPARAM>(TheFontSet.EmphasisFont()),
                        FALSE);
  }
}

INT_PTR DialogColourAnswer() { return reinterpret_cast<INT_PTR>(hWhiteBrush); }

void FocusField(HWND hDlg, int iId) {
  HWND hField = GetDlgItem(hDlg, iId);
  SetFocus(hField);
  SendMessageA(hField, EM_SETSEL, 0, -1);
}

std::string FieldText(HWND hDlg, int iId) {
  char szText[128] = {};
  GetDlgItemTextA(hDlg, iId, szText, static_cast<int>(sizeof szText));
  return szText;
}
