// The start-up choice: the program's two pictures above the buttons Create
// New Account and Open Existing Account.
#include "common/ProgramGlobals.h"
#include "dialogs/DialogLook.h"
#include "dialogs/DialogProcs.h"
#include "dialogs/DialogSpec.h"
#include "platform/Platform.h"

namespace {

void PaintPictures(HWND hDlg) {
  PAINTSTRUCT ps;
  HDC hdc = BeginPaint(hDlg, &ps);
  HDC hMemory = CreateCompatibleDC(hdc);
  HGDIOBJ hOriginal = nullptr;
  if (hIntroBitmap != nullptr) {
    hOriginal = SelectObject(hMemory, hIntroBitmap);
    BitBlt(hdc, 24, 16, 291, 162, hMemory, 0, 0, SRCCOPY);
  }
  HBITMAP hCopyRight = LoadBitmapA(hInst, "CopyRight");
  if (hCopyRight != nullptr) {
    HGDIOBJ hPrevious = SelectObject(hMemory, hCopyRight);
    if (hOriginal == nullptr) hOriginal = hPrevious;
    BitBlt(hdc, 10, 178, 320, 50, hMemory, 0, 0, SRCCOPY);
  }
  // A bitmap still selected into a context cannot be deleted: hand the
  // context its own back first.
  if (hOriginal != nullptr) SelectObject(hMemory, hOriginal);
  DeleteDC(hMemory);
  if (hCopyRight != nullptr) DeleteObject(hCopyRight);
  EndPaint(hDlg, &ps);
}

}  // namespace

INT_PTR StartChoiceDlgProc(HWND hDlg, UINT uMsg, WPARAM wParam, LPARAM) {
  if (IsDialogColourRequest(uMsg)) return DialogColourAnswer();
  switch (uMsg) {
    case WM_INITDIALOG:
      CenterDialog(hDlg, DLG_START_CHOICE);
      return TRUE;
    case WM_PAINT:
      PaintPictures(hDlg);
      return FALSE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK:
          return CloseDialog(hDlg, START_CHOICE_OPEN);
        case IDCANCEL:  // also Escape
          return CloseDialog(hDlg, START_CHOICE_CREATE);
        default:
          return FALSE;
      }
    default:
      return FALSE;
  }
}
