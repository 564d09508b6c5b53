// Delete Existing Account: the list, the refusal for the open account, and
// the verification dialog that deletes the file.
#include <cstring>

#include "common/ProgramGlobals.h"
#include "dialogs/AccountOperations.h"
#include "dialogs/DialogProcs.h"
#include "dialogs/DialogSpec.h"
#include "dialogs/RunDialog.h"
#include "platform/Platform.h"
#include "register/RowChecks.h"
#include "storage/AccountCatalogue.h"
#include "storage/AccountState.h"

namespace {

constexpr const char* DELETE_OPEN_ACCOUNT_MESSAGE =
    "The account you are trying to delete is the one you are using.\nOpen or create another account if you "
    "want to delete this account.";

}  // namespace

void DeleteAccount() {
  // After a failed save the command's checks have stored the rows and tried
  // once more; trying again at once would only repeat the message.
  if (bModified && bUnsaved == 0) {
    // A row that fails its checks keeps its message; what the register
    // holds is saved either way before the files are listed.
    CommitAllRows();
    SaveAccount();
  }
  if (ChooseAccountToDelete() != 1) return;
  if (std::strcmp(szPendingPath, szAccountPath) == 0) {
    MessageBoxA(hMainWnd, DELETE_OPEN_ACCOUNT_MESSAGE, DELETE_FAILED_CAPTION, MB_OK | MB_ICONINFORMATION);
    return;
  }
  // The dialog deletes the file on OK and tells the user when it could not.
  DeleteVerifyParam account{szChosenName, szPendingPath, szChosenFileName};
  RunDialog(hMainWnd, DLG_DELETE_VERIFY, DeleteVerifyDlgProc, reinterpret_cast<LPARAM>(&account));
}
