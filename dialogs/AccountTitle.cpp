#include "dialogs/AccountTitle.h"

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
  const std::size_t iPrefix = std::strlen(TITLE_OPEN);
  const std::size_t iName = strnlen(TheAccountHeader.szAccountName, NAME_CHARS);
  std::memcpy(szTitle, TITLE_OPEN, iPrefix);
  std::memcpy(szTitle + iPrefix, TheAccountHeader.szAccountName, iName);
  std::memcpy(szTitle + iPrefix + iName, TITLE_CLOSE, std::strlen(TITLE_CLOSE));
  if (bUnsaved != 0) std::strcat(szTitle, TITLE_NOT_SAVED);
  SetWindowTextA(hMainWnd, szTitle);
}
