// Open Existing Account and Delete Existing Account: the names of the
// accounts in a list, the file name of the selected one beside it.
#include <cstring>

#include "common/ProgramGlobals.h"
#include "dialogs/DialogLook.h"
#include "dialogs/DialogProcs.h"
#include "dialogs/DialogSpec.h"
#include "platform/Platform.h"
#include "storage/AccountCatalogue.h"

namespace {

// A text of a fixed-width array, cut to fit its width even when its bytes
// carry no terminator (a name read from a damaged file).
void ShowEntryText(HWND hDlg, int iControl, const char* pEntry, int iWidth) {
  char szText[CATALOGUE_PATH_WIDTH];
  std::size_t n = iWidth > 0 ? strnlen(pEntry, static_cast<std::size_t>(iWidth) - 1) : 0;
  if (n >= sizeof szText) n = sizeof szText - 1;
  std::memcpy(szText, pEntry, n);
  szText[n] = '\0';
  if (iControl == IDC_ACCOUNT_LIST) {
    SendDlgItemMessageA(hDlg, iControl, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(szText));
  } else {
    // The names come from the account files, the file name from the folder.
    SetDlgItemFileNameA(hDlg, iControl, szText);
  }
}

void FillList(HWND hDlg, AccountListParam& list) {
  for (int i = 0; i < list.iCount; ++i) {
    ShowEntryText(hDlg, IDC_ACCOUNT_LIST, list.pNames + static_cast<std::ptrdiff_t>(i) * list.iNameWidth,
                  list.iNameWidth);
  }
  if (list.iCount > 0) ShowEntryText(hDlg, IDC_FILE_NAME, list.pFileNames, list.iFileNameWidth);
  SendDlgItemMessageA(hDlg, IDC_ACCOUNT_LIST, LB_SETCURSEL, 0, 0);
  SetFocus(GetDlgItem(hDlg, IDC_ACCOUNT_LIST));
  list.iChosen = 1;
}

// Follows the list's selection: the chosen index counts from 1.
void TakeSelection(HWND hDlg, AccountListParam& list) {
  LRESULT iSelected = SendDlgItemMessageA(hDlg, IDC_ACCOUNT_LIST, LB_GETCURSEL, 0, 0);
  if (iSelected < 0 || iSelected >= list.iCount) return;
  list.iChosen = static_cast<std::int32_t>(iSelected) + 1;
  ShowEntryText(hDlg, IDC_FILE_NAME, list.pFileNames + iSelected * list.iFileNameWidth, list.iFileNameWidth);
}

}  // namespace

INT_PTR AccountListDlgProc(HWND hDlg, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  static AccountListParam* pList = nullptr;
  if (IsDialogColourRequest(uMsg)) return DialogColourAnswer();
  switch (uMsg) {
    case WM_INITDIALOG:
      CenterDialog(hDlg, DLG_OPEN_ACCOUNT);
      pList = reinterpret_cast<AccountListParam*>(lParam);
      if (pList != nullptr) FillList(hDlg, *pList);
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDC_ACCOUNT_LIST:
          if (pList == nullptr) return FALSE;
          if (HIWORD(wParam) == LBN_SELCHANGE) {
            TakeSelection(hDlg, *pList);
            return TRUE;
          }
          if (HIWORD(wParam) == LBN_DBLCLK) {
            TakeSelection(hDlg, *pList);
            return CloseDialog(hDlg, IDOK);
          }
          return FALSE;
        case IDOK:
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
