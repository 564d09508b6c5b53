// The dialogs that only tell the user something and ask OK (or Quit).
#include "common/ProgramGlobals.h"
#include "dialogs/DialogLook.h"
#include "dialogs/DialogProcs.h"
#include "dialogs/DialogSpec.h"
#include "platform/Platform.h"

namespace {

INT_PTR HandleInfoDialog(int iTable, HWND hDlg, UINT uMsg, WPARAM wParam) {
  if (IsDialogColourRequest(uMsg)) return DialogColourAnswer();
  switch (uMsg) {
    case WM_INITDIALOG:
      CenterDialog(hDlg, iTable);
      return TRUE;
    case WM_COMMAND:
      // The About dialog has OK only: 2 comes from Escape.
      if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
        return CloseDialog(hDlg, LOWORD(wParam));
      }
      return FALSE;
    default:
      return FALSE;
  }
}

}  // namespace

INT_PTR AboutDlgProc(HWND hDlg, UINT uMsg, WPARAM wParam, LPARAM) {
  return HandleInfoDialog(DLG_ABOUT, hDlg, uMsg, wParam);
}

INT_PTR MustChooseDlgProc(HWND hDlg, UINT uMsg, WPARAM wParam, LPARAM) {
  return HandleInfoDialog(DLG_MUST_CHOOSE, hDlg, uMsg, wParam);
}
