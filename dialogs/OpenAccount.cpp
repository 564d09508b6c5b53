// Open Existing Account and the loading of an account into the register.
#include <algorithm>
#include <cstring>
#include <memory>

#include "common/ProgramGlobals.h"
#include "common/ResourceIds.h"
#include "dialogs/AccountOperations.h"
#include "dialogs/AccountTitle.h"
#include "platform/Platform.h"
#include "register/BalancePass.h"
#include "register/RegisterGrid.h"
#include "register/RegisterMessages.h"
#include "register/RowChecks.h"
#include "register/model/Balances.h"
#include "register/model/RegisterState.h"
#include "storage/AccountCatalogue.h"
#include "storage/AccountFileImage.h"
#include "storage/AccountFileReader.h"
#include "storage/AccountFingerprint.h"
#include "storage/AccountState.h"
#include "storage/DataFolder.h"
#include "storage/StorageMessages.h"
#include "storage/UndoHistory.h"

namespace {

// The grid shows the last page of the view: this many rows above the last.
constexpr int LAST_PAGE_OFFSET = 18;

void CopyPath(char* szTarget, const char* szSource) {
  std::memset(szTarget, 0, PATH_BUFFER_SIZE);
  std::memcpy(szTarget, szSource, strnlen(szSource, PATH_BUFFER_SIZE - 1));
}

// No account to go back to: none was open before (the start-up marker), or
// the one before had already failed to load from a path that is gone.
bool NamesNoAccount(const char* szPath) {
  return szPath[0] == '\0' || std::strcmp(szPath, NEW_ACCOUNT_MARKER) == 0;
}

void ShowFileMessage(const char* szFormat, const char* szCaption) {
  char szMessage[MESSAGE_BUFFER_SIZE];
  wsprintfA(szMessage, szFormat, szAccountPath);
  MessageBoxA(hMainWnd, szMessage, szCaption, MB_OK | MB_ICONINFORMATION);
}

}  // namespace

void CloseRegister() {
  // The rows let go of their nodes before the list releases them.
  TheRegisterGrid.ClearGrid();
  std::fill(std::begin(apRowNode), std::end(apRowNode), nullptr);
  ForgetUnsavedChanges();
  ForgetAccountFile();
  SetMainTitle(false);
  TheTransactionList.FreeAll();
  TheUndoHistory.Clear();
  bAccountOpen = 0;
  iShownCount = 0;
  TheRegisterGrid.UpdateScrollRange();
}

void ShowViewCurrentMark() {
  hMainMenu = GetMenu(hMainWnd);
  CheckMenuItem(hMainMenu, CMD_VIEW_CURRENT, MF_BYCOMMAND | MF_CHECKED);
  CheckMenuItem(hMainMenu, CMD_VIEW_ALL, MF_BYCOMMAND | MF_UNCHECKED);
  iViewMenuId = CMD_VIEW_CURRENT;
}

void LoadAccount() {
  // Whatever the register still shows belongs to no account from here on.
  CloseRegister();
  // The file's bytes as read tell another program's change later, and give
  // Undo its first state, without a second read or a copy of the list.
  auto pImage = std::make_shared<AccountFileImage>();
  // The first page's balances are summed as the transactions come in.
  BalanceWalk walk(VIEW_CURRENT);
  switch (ReadAccountFile(szAccountPath, pImage.get(), &walk)) {
    case ACCOUNT_READ_OK:
      break;
    case ACCOUNT_READ_NOT_ACCOUNT:
      MessageBoxA(hMainWnd, NOT_ACCOUNT_FILE_MESSAGE, FILE_TYPE_ERROR_CAPTION, MB_OK | MB_ICONINFORMATION);
      return;
    case ACCOUNT_READ_TOO_MANY:
      ShowFileMessage(TOO_MANY_TRANSACTIONS_FORMAT, FILE_READ_ERROR_CAPTION);
      return;
    case ACCOUNT_READ_NO_MEMORY:
      // Opening part of an account would let the next save cut the rest
      // off its file.
      ShowFileMessage(OPEN_FAILED_FORMAT, FILE_READ_ERROR_CAPTION);
      return;
    default:  // its message has been shown
      return;
  }
  const std::shared_ptr<const AccountFileImage> pRead = std::move(pImage);
  const AccountHeader headerRead = TheAccountHeader;
  // Without the image (memory ran out for it) both look at the file and
  // the list instead.
  if (pRead->bWhole)
    RememberAccountFile(szAccountPath, pRead);
  else
    RememberAccountFile(szAccountPath);
  ShowOpenedAccount(&walk);
  // What the file held when it opened is as far as Undo goes back.
  if (pRead->bWhole)
    TheUndoHistory.Start(szAccountPath, pRead, headerRead);
  else
    TheUndoHistory.Start(szAccountPath, TheTransactionList, TheAccountHeader);
}

void ShowOpenedAccount(BalanceWalk* pRead) {
  bViewCurrent = 1;
  ShowViewCurrentMark();
  // The pass below is the one the first page is shown with.
  BalancePass::Scope scope;
  if (pRead != nullptr) BalancePass::Adopt(RecomputeBalances(*pRead));
  // Balances too large to show are reported, and the account opens all the
  // same with the star forms in their cells.
  ShowBalanceOverflow(BalancePass::Run());
  iFirstShown = iShownCount >= LAST_PAGE_OFFSET ? iShownCount - LAST_PAGE_OFFSET : 0;
  SetMainTitle(true);
  PositionFirstShown(iFirstShown);

  std::fill(std::begin(apRowNode), std::end(apRowNode), nullptr);
  TheRegisterGrid.RefreshGrid(TheTransactionList.pFirstShown);
  TheRegisterGrid.SetFocusCell(iLastFilledRow, -1);
  bAccountOpen = 1;
  TheRegisterGrid.UpdateScrollRange();
}

void OpenAccount() {
  if (std::strcmp(szPendingPath, NEW_ACCOUNT_MARKER) == 0) return;

  if (szPendingPath[0] == '\0') {
    const unsigned long ulAttempts = SaveAttempts();
    // After a failed save the command's checks have stored the rows and
    // tried once more; the question below follows instead.
    if (bModified && bUnsaved == 0) {
      if (CommitAllRows() == 0) return;  // the row's message has been shown
      SaveAccount();
    }
    if (EnsureAccountSaved(ulAttempts) == 0) return;
    iShownCount = 0;
    TheRegisterGrid.UpdateScrollRange();
    CopyPath(szPendingPath, szAccountPath);  // to come back to on Cancel
    std::memset(szAccountPath, 0, sizeof szAccountPath);
    CloseRegister();
    if (CheckDiskReady() != 0) return;
    if (ChooseAccountToOpen() != 1) {
      CopyPath(szAccountPath, szPendingPath);
      if (NamesNoAccount(szAccountPath)) return;
    }
  } else {
    CopyPath(szAccountPath, szPendingPath);
  }
  LoadAccount();
}
