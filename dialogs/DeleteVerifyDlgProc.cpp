// Delete Account Verification: the chosen account's name and file name
// under "Deletion of this account is permanent."; OK moves the file to the
// Trash.
#include <string>
#include <vector>

#include "common/ProgramGlobals.h"
#include "dialogs/DialogLook.h"
#include "dialogs/DialogProcs.h"
#include "dialogs/DialogSpec.h"
#include "platform/Platform.h"
#include "storage/CompanionFile.h"

namespace {

constexpr const char* NO_TRASH_FORMAT =
    "The account %s cannot be moved to the Trash, so it could not be restored after it is deleted.\n"
    "Delete it for good?";

void ReportNotDeleted(HWND hDlg, const DeleteVerifyParam& account) {
  // The dialog ends all the same, but the user must not believe an account
  // gone that is still there.
  char szMessage[1024];
  wsprintfA(szMessage, DELETE_FAILED_MESSAGE, account.szPath);
  MessageBoxA(hDlg, szMessage, DELETE_FAILED_CAPTION, MB_OK | MB_ICONINFORMATION);
}

// The account goes to the desktop's Trash, with the files that belong to it,
// so that a deletion by mistake can be undone from the file manager. Only
// where there is no Trash is the user asked whether to delete for good.
void DeleteChosenFile(HWND hDlg, const DeleteVerifyParam& account) {
  const std::vector<std::string> companions = FindCompanionFiles(account.szPath);
  if (MoveFileToTrashA(account.szPath) != FALSE) {
    for (const std::string& sCompanion : companions) MoveFileToTrashA(sCompanion.c_str());
    return;
  }
  const DWORD dwAttributes = GetFileAttributesA(account.szPath);
  if (dwAttributes == INVALID_FILE_ATTRIBUTES || (dwAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    ReportNotDeleted(hDlg, account);
    return;
  }
  char szQuestion[1024];
  wsprintfA(szQuestion, NO_TRASH_FORMAT, account.szPath);
  if (MessageBoxA(hDlg, szQuestion, DELETE_FAILED_CAPTION, MB_YESNO | MB_ICONQUESTION) != IDYES) return;
  if (DeleteFileA(account.szPath) == FALSE) {
    ReportNotDeleted(hDlg, account);
    return;
  }
  for (const std::string& sCompanion : companions) DeleteFileA(sCompanion.c_str());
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
        SetDlgItemFileNameA(hDlg, IDC_FILE_NAME, pAccount->szFileName != nullptr ? pAccount->szFileName : "");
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
