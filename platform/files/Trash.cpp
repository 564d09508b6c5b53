// Moving a file to the desktop's trash, in the freedesktop.org trash
// layout: the home trash for files on the home trash's
// file system, a trash at the top of the file system for the others, and an
// info file beside each that lets a file manager put it back.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

#include "platform/PlatformFiles.h"
#include "platform/files/LastError.h"

namespace {

std::string AbsoluteEnv(const char* szName) {
  const char* szValue = std::getenv(szName);
  return szValue != nullptr && szValue[0] == '/' ? std::string(szValue) : std::string();
}

std::string HomeTrash() {
  std::string sData = AbsoluteEnv("XDG_DATA_HOME");
  if (sData.empty()) {
    const std::string sHome = AbsoluteEnv("HOME");
    if (sHome.empty()) return {};
    sData = sHome + "/.local/share";
  }
  return sData + "/Trash";
}

bool MakeFolders(const std::string& sPath, mode_t mode) {
  std::string sSoFar;
  std::size_t i = 0;
  while (i <= sPath.size()) {
    const std::size_t j = sPath.find('/', i + 1);
    sSoFar = sPath.substr(0, j == std::string::npos ? sPath.size() : j);
    if (!sSoFar.empty() && mkdir(sSoFar.c_str(), mode) != 0 && errno != EEXIST) return false;
    if (j == std::string::npos) break;
    i = j;
  }
  struct stat st {};
  return stat(sPath.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// A folder the user alone owns and that is no symbolic link: anything else
// could hand the trashed file to someone else.
bool IsOwnFolder(const std::string& sPath) {
  struct stat st {};
  return lstat(sPath.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == getuid();
}

dev_t DeviceOf(const std::string& sPath) {
  struct stat st {};
  return stat(sPath.c_str(), &st) == 0 ? st.st_dev : static_cast<dev_t>(-1);
}

std::string ParentOf(const std::string& sPath) {
  const std::size_t iSlash = sPath.find_last_of('/');
  if (iSlash == std::string::npos || iSlash == 0) return "/";
  return sPath.substr(0, iSlash);
}

// The top folder of the file system that holds sPath: the last ancestor on
// the same device.
std::string TopFolderOf(const std::string& sPath) {
  const dev_t device = DeviceOf(sPath);
  std::string sTop = sPath;
  while (sTop != "/") {
    const std::string sParent = ParentOf(sTop);
    if (DeviceOf(sParent) != device) break;
    sTop = sParent;
  }
  return sTop;
}

// $top/.Trash/$uid when the administrator made a shared, sticky .Trash
// that is no link; otherwise $top/.Trash-$uid, made by the user.
std::string TopTrash(const std::string& sTop) {
  const std::string sBase = sTop == "/" ? std::string() : sTop;
  const std::string sUid = std::to_string(getuid());
  const std::string sShared = sBase + "/.Trash";
  struct stat st {};
  if (lstat(sShared.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && (st.st_mode & S_ISVTX) != 0) {
    std::string sMine = sShared + "/" + sUid;
    if ((mkdir(sMine.c_str(), 0700) == 0 || errno == EEXIST) && IsOwnFolder(sMine)) return sMine;
  }
  std::string sOwn = sBase + "/.Trash-" + sUid;
  if ((mkdir(sOwn.c_str(), 0700) == 0 || errno == EEXIST) && IsOwnFolder(sOwn)) return sOwn;
  return {};
}

// The path as the info file's Path= key has it: URL-escaped, every byte
// outside the unreserved set and "/" written as %XX.
std::string EscapePath(const std::string& sPath) {
  static const char HEX_DIGITS[] = "0123456789ABCDEF";
  std::string sOut;
  for (unsigned char c : sPath) {
    const bool bPlain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                        c == '-' || c == '_' || c == '.' || c == '~' || c == '/';
    if (bPlain) {
      sOut += static_cast<char>(c);
    } else {
      sOut += '%';
      sOut += HEX_DIGITS[c >> 4];
      sOut += HEX_DIGITS[c & 15];
    }
  }
  return sOut;
}

std::string DeletionDate() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char szDate[32];
  std::strftime(szDate, sizeof szDate, "%Y-%m-%dT%H:%M:%S", &local);
  return szDate;
}

bool WriteAll(int fd, const std::string& sText) {
  std::size_t iDone = 0;
  while (iDone < sText.size()) {
    const ssize_t n = write(fd, sText.data() + iDone, sText.size() - iDone);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    iDone += static_cast<std::size_t>(n);
  }
  return fsync(fd) == 0;
}

// Claims a name in the trash by creating its info file exclusively, so that
// two programs trashing files of the same name at once never share one.
bool MoveInto(const std::string& sTrash, const std::string& sFile, const std::string& sInfoPath) {
  if (!MakeFolders(sTrash + "/files", 0700) || !MakeFolders(sTrash + "/info", 0700)) return false;
  const std::size_t iSlash = sFile.find_last_of('/');
  const std::string sName = sFile.substr(iSlash + 1);
  const std::string sInfoText =
      "[Trash Info]\nPath=" + EscapePath(sInfoPath) + "\nDeletionDate=" + DeletionDate() + "\n";
  for (int iTry = 1; iTry < 10000; ++iTry) {
    const std::string sTrashName =
        iTry == 1 ? sName : std::string(sName).append(".").append(std::to_string(iTry));
    const std::string sInfo = std::string(sTrash).append("/info/").append(sTrashName).append(".trashinfo");
    const int fd = open(sInfo.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      return false;
    }
    const bool bWritten = WriteAll(fd, sInfoText);
    close(fd);
    const std::string sTarget = std::string(sTrash).append("/files/").append(sTrashName);
    struct stat st {};
    if (bWritten && lstat(sTarget.c_str(), &st) == 0) {
      // A file without its info file holds the name: take the next one.
      unlink(sInfo.c_str());
      continue;
    }
    if (bWritten && rename(sFile.c_str(), sTarget.c_str()) == 0) return true;
    const int iSaved = errno;
    unlink(sInfo.c_str());
    errno = iSaved;
    return false;
  }
  return false;
}

}  // namespace

BOOL MoveFileToTrashA(LPCSTR lpFileName) {
  if (lpFileName == nullptr || lpFileName[0] == '\0') {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  char szReal[PATH_MAX];
  if (realpath(ParentOf(lpFileName).c_str(), szReal) == nullptr) {
    SetLastErrorFromErrno();
    return FALSE;
  }
  const std::string sName = std::string(lpFileName).substr(std::string(lpFileName).find_last_of('/') + 1);
  const std::string sFile = std::string(szReal) + (std::string(szReal) == "/" ? "" : "/") + sName;
  struct stat st {};
  if (lstat(sFile.c_str(), &st) != 0) {
    SetLastErrorFromErrno();
    return FALSE;
  }
  if (!S_ISREG(st.st_mode)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  const dev_t device = st.st_dev;

  // The home trash takes files of its own file system; its folder may not
  // exist yet, so the nearest existing ancestor tells the device.
  const std::string sHomeTrash = HomeTrash();
  if (!sHomeTrash.empty()) {
    std::string sProbe = sHomeTrash;
    while (DeviceOf(sProbe) == static_cast<dev_t>(-1) && sProbe != "/") sProbe = ParentOf(sProbe);
    if (DeviceOf(sProbe) == device) {
      if (MoveInto(sHomeTrash, sFile, sFile)) return TRUE;
      SetLastErrorFromErrno();
      return FALSE;
    }
  }
  // Elsewhere the trash at the top of the file system; its info files name
  // the file relative to that top, so the disk can be mounted anywhere.
  const std::string sTop = TopFolderOf(ParentOf(sFile));
  const std::string sTopTrash = TopTrash(sTop);
  if (sTopTrash.empty()) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  const std::string sRelative = sTop == "/" ? sFile.substr(1) : sFile.substr(sTop.size() + 1);
  if (MoveInto(sTopTrash, sFile, sRelative)) return TRUE;
  SetLastErrorFromErrno();
  return FALSE;
}
