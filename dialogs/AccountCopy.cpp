// A copy of the open account saved where the user chooses, for when its
// own file cannot take the changes.
#include <cstdlib>
#include <cstring>
#include <string>

#include "common/ProgramGlobals.h"
#include "dialogs/AccountOperations.h"
#include "storage/AccountState.h"
#include "storage/StorageMessages.h"

namespace {

std::string FileNameOf(const char* szPath) {
  const char* pSlash = std::strrchr(szPath, '/');
  return pSlash != nullptr ? pSlash + 1 : szPath;
}

// The home folder: the account's own folder is the one that failed.
std::string SuggestedPath() {
  const char* szHome = std::getenv("HOME");
  std::string sFolder = szHome != nullptr && szHome[0] != '\0' ? szHome : ".";
  return sFolder + "/" + FileNameOf(szAccountPath);
}

}  // namespace

int SaveCopyElsewhere() {
  if (bAccountOpen != 1) return 0;
  char szPath[PATH_BUFFER_SIZE] = {};
  const std::string sSuggested = SuggestedPath();
  std::strncpy(szPath, sSuggested.c_str(), sizeof szPath - 1);
  OPENFILENAMEA ofn = {};
  ofn.lStructSize = sizeof ofn;
  ofn.hwndOwner = hMainWnd;
  ofn.lpstrFilter = ACCOUNT_FILES_FILTER;
  ofn.lpstrFile = szPath;
  ofn.nMaxFile = sizeof szPath;
  ofn.lpstrTitle = SAVE_COPY_TITLE;
  if (!GetSaveFileNameA(&ofn)) return 0;
  // The account's own file chosen again: that is a plain save.
  if (std::strcmp(szPath, szAccountPath) == 0) {
    SaveAccount();
    return bUnsaved == 0 ? 1 : 0;
  }
  if (SaveAccountCopy(szPath) == 0) return 0;
  char szMessage[MESSAGE_BUFFER_SIZE];
  wsprintfA(szMessage, COPY_SAVED_FORMAT, szPath);
  MessageBoxA(hMainWnd, szMessage, SAVE_COPY_CAPTION, MB_OK | MB_ICONINFORMATION);
  return 1;
}
