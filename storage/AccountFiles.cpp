// How many account files there are and the name a new account gets.
#include "storage/AccountFiles.h"

#include <cstring>
#include <vector>

#include "storage/AccountFolderScan.h"
#include "storage/AccountState.h"

int CountAccountFiles() {
  // Counted as the lists find them, so that the start-up choice and the Open
  // list it may lead to agree on what is there.
  std::vector<AccountFileEntry> aFiles;
  return ScanAccountFolder(aFiles);
}

int FindFreeAccountSlot() {
  std::memset(szAccountPath, 0, sizeof szAccountPath);
  char szFileName[ACCOUNT_FILE_NAME_SIZE];
  if (NextFreeAccountFileName(szFileName) != 1) return 0;
  BuildAccountPath(szAccountPath, szFileName);
  return szAccountPath[0] != '\0' ? 1 : 0;
}
