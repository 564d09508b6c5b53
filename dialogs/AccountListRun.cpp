// Showing the account list and the two choices made from it.
#include <cstring>

#include "common/ProgramGlobals.h"
#include "dialogs/DialogProcs.h"
#include "dialogs/DialogSpec.h"
#include "dialogs/RunDialog.h"
#include "platform/Platform.h"
#include "storage/AccountCatalogue.h"
#include "storage/AccountState.h"

void AccountCatalogue::RunAccountList() {
  if (iCount == 0) {
    MessageBoxA(hMainWnd, NO_ACCOUNTS_MESSAGE, NO_ACCOUNTS_CAPTION, MB_OK | MB_ICONINFORMATION);
    return;
  }
  listParam.iCount = iCount;
  iListResult = 0;
  int iDialog = std::strcmp(szListKind, LIST_KIND_OPEN) == 0 ? DLG_OPEN_ACCOUNT : DLG_DELETE_ACCOUNT;
  INT_PTR iResult = RunDialog(hMainWnd, iDialog, AccountListDlgProc, reinterpret_cast<LPARAM>(&listParam));
  iListResult = iResult == IDOK ? 1 : 3;
  iChosen = listParam.iChosen;
}

namespace {

// Puts a chosen path into one of the account state's path buffers.
void SetPath(char* szTarget, std::size_t nSize, const char* szPath) {
  std::memset(szTarget, 0, nSize);
  std::size_t n = strnlen(szPath, nSize - 1);
  std::memcpy(szTarget, szPath, n);
}

// The path chosen from a list of the kind, or an empty text when none was.
void ChooseAccount(const char* szKind, char* szPath) {
  szPath[0] = '\0';
  AccountCatalogue catalogue(szKind);
  catalogue.FillCatalogue();
  catalogue.RunAccountList();
  if (catalogue.iListResult == 1) catalogue.GetSelection(szPath);
}

}  // namespace

int ChooseAccountToOpen() {
  char szPath[CATALOGUE_PATH_WIDTH];
  ChooseAccount(LIST_KIND_OPEN, szPath);
  if (szPath[0] == '\0') {
    std::memset(szAccountPath, 0, sizeof szAccountPath);
    return 0;
  }
  SetPath(szAccountPath, sizeof szAccountPath, szPath);
  return 1;
}

int ChooseAccountToDelete() {
  char szPath[CATALOGUE_PATH_WIDTH];
  ChooseAccount(LIST_KIND_DELETE, szPath);
  if (szPath[0] == '\0') return 0;
  SetPath(szPendingPath, sizeof szPendingPath, szPath);
  return 1;
}
