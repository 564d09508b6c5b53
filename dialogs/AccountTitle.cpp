// The main window's caption, with the open account's name when there is one.
#include "dialogs/AccountTitle.h"

#include <cstdio>
#include <cstring>

#include "common/ProgramGlobals.h"
#include "storage/AccountState.h"

namespace {

constexpr const char* TITLE_OPEN = "Tavrenn - [";
constexpr const char* TITLE_CLOSE = "]";
// The caption says so while the account's file lacks the latest changes.
constexpr const char* TITLE_NOT_SAVED = " - Not Saved";
// The longest name a header holds; a damaged header may lack its
// terminator, so no more than this is ever read from it.
constexpr std::size_t NAME_CHARS = ACCOUNT_NAME_SIZE - 1;

}  // namespace

void SetMainTitle(bool bWithAccount) {
  if (!bWithAccount) {
    SetWindowTextA(hMainWnd, MAIN_TITLE);
    return;
  }
  char szTitle[32 + ACCOUNT_NAME_SIZE] = {};
  // The name field need not hold a terminator: at most NAME_CHARS of it.
  const int iName = static_cast<int>(strnlen(TheAccountHeader.szAccountName, NAME_CHARS));
  std::snprintf(szTitle, sizeof szTitle, "%s%.*s%s%s", TITLE_OPEN, iName, TheAccountHeader.szAccountName,
                TITLE_CLOSE, bUnsaved != 0 ? TITLE_NOT_SAVED : "");
  SetWindowTextA(hMainWnd, szTitle);
}
