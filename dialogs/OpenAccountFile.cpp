// Opening an account file named from outside: on the command line, or by
// another copy that was started with one.
#include <cstdio>
#include <cstring>

#include "dialogs/AccountOperations.h"
#include "register/RowChecks.h"
#include "storage/AccountState.h"

void OpenAccountFile(const char* szPath) {
  if (szPath == nullptr || szPath[0] == '\0' || strnlen(szPath, PATH_BUFFER_SIZE) >= PATH_BUFFER_SIZE) return;
  // The account that is open goes to its file before another takes its
  // place, as on the Open list.
  if (bAccountOpen && bModified) {
    if (CommitAllRows() == 0) return;  // the row's message has been shown
    SaveAccount();
  }
  std::memset(szPendingPath, 0, sizeof szPendingPath);
  std::snprintf(szPendingPath, sizeof szPendingPath, "%s", szPath);
  OpenAccount();
}
