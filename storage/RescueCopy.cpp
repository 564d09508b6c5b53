// Copies of the open account beside its file, and the rescue copy of changes that could not be saved.
#include "storage/RescueCopy.h"

#include <cstdio>

#include "platform/Platform.h"
#include "storage/AccountBackups.h"
#include "storage/AccountState.h"
#include "storage/AtomicReplacement.h"

namespace {

bool MakeFolders(const std::string& sFolder) {
  for (std::size_t i = 1; i <= sFolder.size(); ++i) {
    if (i != sFolder.size() && sFolder[i] != '/') continue;
    const std::string sLevel = sFolder.substr(0, i);
    if (GetFileAttributesA(sLevel.c_str()) == INVALID_FILE_ATTRIBUTES)
      CreateDirectoryA(sLevel.c_str(), nullptr);
  }
  const DWORD attributes = GetFileAttributesA(sFolder.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

}  // namespace

std::string BesideAccountName(const char* szAccountPath, const char* szWhat) {
  std::string sPath = szAccountPath;
  if (sPath.size() > 4 &&
      (sPath.compare(sPath.size() - 4, 4, ".TVN") == 0 || sPath.compare(sPath.size() - 4, 4, ".tvn") == 0))
    sPath.resize(sPath.size() - 4);
  SYSTEMTIME st = {};
  GetLocalTime(&st);
  char szStamp[64];
  std::snprintf(szStamp, sizeof szStamp, " (%s %04u-%02u-%02u %02u%02u%02u).TVN", szWhat, st.wYear, st.wMonth,
                st.wDay, st.wHour, st.wMinute, st.wSecond);
  return sPath + szStamp;
}

std::string RescueFolder() {
  std::string sFolder = BackupFolder();
  sFolder.resize(sFolder.find_last_of('/') + 1);
  return sFolder + "rescued";
}

std::string WriteRescueCopy() {
  if (bAccountOpen != 1) return {};
  std::string sBeside = BesideAccountName(szAccountPath, "changes");
  // A folder marked read-only is not written, as the save itself does not.
  if (!AtomicReplacement::FolderRefuses(szAccountPath) && SaveAccountCopy(sBeside.c_str(), true) != 0)
    return sBeside;
  // The account's folder is what failed (full, read-only, gone): the copy
  // goes where the program keeps its own files.
  const std::string sFolder = RescueFolder();
  const std::size_t iSlash = sBeside.find_last_of('/');
  std::string sElsewhere =
      sFolder + "/" + (iSlash == std::string::npos ? sBeside : sBeside.substr(iSlash + 1));
  if (MakeFolders(sFolder) && SaveAccountCopy(sElsewhere.c_str(), true) != 0) return sElsewhere;
  return {};
}
