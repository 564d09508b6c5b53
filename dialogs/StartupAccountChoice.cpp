// The account choice at start-up: the register never runs without an
// account, so this loops until one is open or the user confirms Quit.
#include <cstdio>
#include <cstring>

#include "common/ProgramGlobals.h"
#include "common/ResourceIds.h"
#include "dialogs/AccountOperations.h"
#include "dialogs/DialogProcs.h"
#include "dialogs/DialogSpec.h"
#include "dialogs/RunDialog.h"
#include "platform/Platform.h"
#include "storage/AccountFiles.h"
#include "storage/AccountState.h"

namespace {

constexpr const char* QUIT_QUESTION = "Are you sure?";
constexpr const char* QUIT_CAPTION = "Quit";

void MarkNoAccount() {
  std::memset(szAccountPath, 0, sizeof szAccountPath);
  std::snprintf(szAccountPath, sizeof szAccountPath, "%s", NEW_ACCOUNT_MARKER);
}

void ChooseFromOpenList() {
  std::memset(szPendingPath, 0, sizeof szPendingPath);
  OpenAccount();
}

void CreateFirstAccount() {
  MarkNoAccount();
  CreateNewAccount(TheAccountHeader);
}

// One round: create, ask, or list, by how many account files there are.
void OfferAccounts() {
  const int n = CountAccountFiles();
  if (n == 0) {
    CreateFirstAccount();
  } else if (n >= 2) {
    ChooseFromOpenList();
  } else {
    switch (RunDialog(hMainWnd, DLG_START_CHOICE, StartChoiceDlgProc, 0)) {
      case START_CHOICE_CREATE:
        CreateFirstAccount();
        break;
      case START_CHOICE_OPEN:
        ChooseFromOpenList();
        break;
      default:
        break;
    }
  }
}

}  // namespace

void StartupAccountChoice() {
  if (bAccountOpen) return;
  MarkNoAccount();
  // A file named on the command line takes the choice's place; when it
  // cannot be opened (its message has been shown), the choice follows.
  if (szStartupFile[0] != '\0') {
    char szFile[PATH_BUFFER_SIZE];
    std::memcpy(szFile, szStartupFile, sizeof szFile);
    std::memset(szStartupFile, 0, sizeof szStartupFile);
    OpenAccountFile(szFile);
    if (bAccountOpen) return;
    MarkNoAccount();
  }
  for (;;) {
    OfferAccounts();
    if (bAccountOpen) return;
    if (RunDialog(hMainWnd, DLG_MUST_CHOOSE, MustChooseDlgProc, 0) == IDOK) continue;
    // Only No goes round again: a question that could not be asked at all
    // must not keep the program asking for ever.
    if (MessageBoxA(hMainWnd, QUIT_QUESTION, QUIT_CAPTION, MB_YESNO | MB_ICONQUESTION) == IDNO) continue;
    SendMessageA(hMainWnd, WM_COMMAND, CMD_CLOSE, 0);
    return;
  }
}
