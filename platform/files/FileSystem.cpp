// Operations on files and folders by name: attributes, folders, deletion and
// the atomic replacement that every save goes through.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string>

#include "platform/PlatformFiles.h"
#include "platform/files/FaultInjection.h"
#include "platform/files/LastError.h"
#include "platform/files/ReadOnly.h"

namespace {

bool IsUsablePath(LPCSTR path) {
  if (path == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return false;
  }
  if (path[0] == '\0') {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return false;
  }
  return true;
}

std::string FolderOf(const std::string& path) {
  std::string::size_type slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// Forces the folder entry of a just renamed file to the disk; without it a
// power cut right after the rename may bring back the old name's target.
bool FlushFolder(const std::string& folder) {
  if (FaultFiresAt(FaultPoint::Fsync)) {
    SetLastError(ERROR_WRITE_FAULT);
    return false;
  }
  int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    SetLastErrorFromErrno();
    return false;
  }
  int result;
  do {
    result = fsync(fd);
  } while (result != 0 && errno == EINTR);
  int saved = errno;
  close(fd);
  if (result != 0) {
    SetLastError(ErrorFromErrno(saved));
    return false;
  }
  return true;
}

}  // namespace

DWORD GetFileAttributesA(LPCSTR lpFileName) {
  if (!IsUsablePath(lpFileName)) return INVALID_FILE_ATTRIBUTES;
  struct stat st;
  if (stat(lpFileName, &st) != 0) {
    SetLastErrorFromErrno();
    return INVALID_FILE_ATTRIBUTES;
  }
  DWORD attributes = 0;
  if (S_ISDIR(st.st_mode)) attributes |= FILE_ATTRIBUTE_DIRECTORY;
  // A folder in which no file can be made or replaced counts as read-only
  // by the same rule as a file.
  if (IsReadOnlyFile(lpFileName, st)) attributes |= FILE_ATTRIBUTE_READONLY;
  std::string path(lpFileName);
  std::string::size_type slash = path.find_last_of('/');
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  if (name.size() > 1 && name[0] == '.' && name != "..") attributes |= FILE_ATTRIBUTE_HIDDEN;
  if (attributes == 0) attributes = FILE_ATTRIBUTE_NORMAL;
  SetLastError(ERROR_SUCCESS);
  return attributes;
}

BOOL GetFileIdentityA(LPCSTR lpFileName, FILE_IDENTITY* pIdentity) {
  if (!IsUsablePath(lpFileName) || pIdentity == nullptr) return FALSE;
  struct stat st;
  if (stat(lpFileName, &st) != 0) {
    SetLastErrorFromErrno();
    return FALSE;
  }
  pIdentity->qwSize = static_cast<unsigned long long>(st.st_size);
  pIdentity->qwModified = static_cast<unsigned long long>(st.st_mtim.tv_sec) * 1000000000ull +
                          static_cast<unsigned long long>(st.st_mtim.tv_nsec);
  pIdentity->qwDevice = static_cast<unsigned long long>(st.st_dev);
  pIdentity->qwFileNumber = static_cast<unsigned long long>(st.st_ino);
  return TRUE;
}

BOOL SetFileAttributesA(LPCSTR lpFileName, DWORD dwFileAttributes) {
  (void)dwFileAttributes;
  // The permission bits are the user's own decision; this only reports
  // whether there is a file to speak of.
  if (GetFileAttributesA(lpFileName) == INVALID_FILE_ATTRIBUTES) return FALSE;
  return TRUE;
}

BOOL CreateDirectoryA(LPCSTR lpPathName, void* lpSecurityAttributes) {
  (void)lpSecurityAttributes;
  if (!IsUsablePath(lpPathName)) return FALSE;
  if (mkdir(lpPathName, 0777) != 0) {
    SetLastError(errno == EEXIST   ? ERROR_ALREADY_EXISTS
                 : errno == ENOENT ? ERROR_PATH_NOT_FOUND
                                   : ErrorFromErrno(errno));
    return FALSE;
  }
  SetLastError(ERROR_SUCCESS);
  return TRUE;
}

BOOL DeleteFileA(LPCSTR lpFileName) {
  if (!IsUsablePath(lpFileName)) return FALSE;
  struct stat st;
  if (lstat(lpFileName, &st) == 0 && S_ISDIR(st.st_mode)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  if (unlink(lpFileName) != 0) {
    SetLastErrorFromErrno();
    return FALSE;
  }
  SetLastError(ERROR_SUCCESS);
  return TRUE;
}

BOOL ReplaceFileAtomicallyA(LPCSTR lpNewFile, LPCSTR lpExistingFile) {
  if (!IsUsablePath(lpNewFile) || !IsUsablePath(lpExistingFile)) return FALSE;

  // A link is followed to the file it names, so the user's link stays a link.
  std::string target(lpExistingFile);
  struct stat linkStat;
  if (lstat(lpExistingFile, &linkStat) == 0 && S_ISLNK(linkStat.st_mode)) {
    char* resolved = realpath(lpExistingFile, nullptr);
    if (resolved == nullptr) {
      // A dangling link: there is no file to replace, and replacing the link
      // itself would silently cut the user's arrangement.
      SetLastError(ERROR_PATH_NOT_FOUND);
      return FALSE;
    }
    target = resolved;
    std::free(resolved);
  }

  // The new file takes over the permission bits of the one it replaces, so a
  // save never widens or narrows who may read the account.
  struct stat targetStat;
  if (stat(target.c_str(), &targetStat) == 0) {
    // A file the user has made read-only is not replaced behind their back:
    // the folder's rights alone would let the rename through.
    if (!S_ISREG(targetStat.st_mode) || IsReadOnlyFile(target.c_str(), targetStat)) {
      SetLastError(ERROR_ACCESS_DENIED);
      return FALSE;
    }
    if (chmod(lpNewFile, targetStat.st_mode & 07777) != 0) {
      SetLastErrorFromErrno();
      return FALSE;
    }
  }

  if (FaultFiresAt(FaultPoint::Rename)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  if (rename(lpNewFile, target.c_str()) != 0) {
    SetLastErrorFromErrno();
    return FALSE;
  }
  if (!FlushFolder(FolderOf(target))) return FALSE;
  SetLastError(ERROR_SUCCESS);
  return TRUE;
}

DWORD GetFullPathNameA(LPCSTR lpFileName, DWORD nBufferLength, LPSTR lpBuffer, LPSTR* lpFilePart) {
  if (lpFileName == nullptr || lpFileName[0] == '\0' || (lpBuffer == nullptr && nBufferLength != 0)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  std::string sFull = lpFileName;
  if (sFull[0] != '/') {
    char szCwd[PATH_MAX];
    if (getcwd(szCwd, sizeof szCwd) == nullptr) {
      SetLastErrorFromErrno();
      return 0;
    }
    sFull = std::string(szCwd) + (std::string(szCwd) == "/" ? "" : "/") + sFull;
  }
  const auto needed = static_cast<DWORD>(sFull.size()) + 1;
  if (nBufferLength < needed || lpBuffer == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return needed;
  }
  sFull.copy(lpBuffer, sFull.size());
  lpBuffer[sFull.size()] = '\0';
  if (lpFilePart != nullptr) {
    const std::string::size_type iSlash = sFull.find_last_of('/');
    *lpFilePart = iSlash + 1 < sFull.size() ? lpBuffer + iSlash + 1 : nullptr;
  }
  SetLastError(ERROR_SUCCESS);
  return needed - 1;
}
