// Delete Account Verification: the chosen account's name and file name
// under "Deletion of this account is permanent."; OK deletes the file.
#include "common/ProgramGlobals.h"
#include "dialogs/DialogLook.h"
#include "dialogs/DialogProcs.h"
#include "dialogs/DialogSpec.h"
#include "platform/Platform.h"

namespace {

void DeleteChosenFile(HWND hDlg, const DeleteVerifyParam& account) {
  if (DeleteFileA(account.szPath) != FALSE) return;
  // The dialog ends all the same, but the user must not believe an account
  // gone that is still there.
  char szMessage[1024];
  wsprintfA(szMessage, DELETE_FAILED_MESSAGE, account.szPath);
  MessageBoxA(hDlg, szMessage, DELETE_FAILED_CAPTION, MB_OK | MB_ICONINFORMATION);
}

}  // namespace

INT_PTR DeleteVerifyDlgProc(HWND hDlg, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  static const DeleteVerifyParam* pAccount = nullptr;
  if (IsDialogColourRequest(uMsg)) return DialogColourAnswer();
  switch (uMsg) {
    case WM_INITDIALOG:
      CenterDialog(hDlg, DLG_DELETE_VERIFY);
      pAccount = reinterpret_cast<const DeleteVerifyParam*>(lParam);
      if (pAccount != nullptr) {
        SetDlgItemTextA(hDlg, IDC_ACCOUNT_LIST, pAccount->szName != nullptr ? pAccount->szName : "");
        SetDlgItemTextA(hDlg, IDC_FILE_NAME, pAccount->szFileName != nullptr ? pAccount->szFileName : "");
      }
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK:
          if (pAccount != nullptr && pAccount->szPath != nullptr && pAccount->szPath[0] != '\0') {
            DeleteChosenFile(hDlg, *pAccount);
          }
          return CloseDialog(hDlg, IDOK);
        case IDCANCEL:
          return CloseDialog(hDlg, IDCANCEL);
        default:
          return FALSE;
      }
    default:
      return FALSE;
  }
}
