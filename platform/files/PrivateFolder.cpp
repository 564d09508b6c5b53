// A folder only this user can have made, for the one-copy socket and its lock.
#include "platform/files/PrivateFolder.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace {

std::string Parent(const std::string& sPath) {
  const std::string::size_type i = sPath.find_last_of('/');
  return i == 0 || i == std::string::npos ? std::string("/") : sPath.substr(0, i);
}

// Somebody else who may write into the parent could swap our folder for
// one of theirs; a sticky folder (like /tmp) lets only the owner do that.
bool ParentIsSafe(const std::string& sPath) {
  struct stat st;
  if (stat(Parent(sPath).c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
  if (st.st_uid != getuid() && st.st_uid != 0) return false;
  return (st.st_mode & (S_IWGRP | S_IWOTH)) == 0 || (st.st_mode & S_ISVTX) != 0;
}

std::string EnvPath(const char* szName) {
  const char* psz = std::getenv(szName);
  return psz != nullptr && psz[0] == '/' ? std::string(psz) : std::string();
}

std::string HomeFolder() {
  std::string sHome = EnvPath("HOME");
  if (sHome.empty()) {
    if (const passwd* pw = getpwuid(getuid());
        pw != nullptr && pw->pw_dir != nullptr && pw->pw_dir[0] == '/') {
      sHome = pw->pw_dir;
    }
  }
  return sHome;
}

// Makes the folder (and, for the cache folder, the one above it) private to
// this user, or finds it so; a folder somebody else made is never taken.
bool MakePrivate(const std::string& sPath, bool bMakeParent) {
  if (bMakeParent && mkdir(Parent(sPath).c_str(), 0700) != 0 && errno != EEXIST) return false;
  if (mkdir(sPath.c_str(), 0700) != 0 && errno != EEXIST) return false;
  struct stat st;
  if (lstat(sPath.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != getuid()) return false;
  // Our own folder with too open a mode (a umask, a copy) is ours to close.
  if ((st.st_mode & 077) != 0 && chmod(sPath.c_str(), 0700) != 0) return false;
  return IsPrivateFolder(sPath);
}

}  // namespace

bool IsPrivateFolder(const std::string& sPath) {
  struct stat st;
  if (sPath.empty() || lstat(sPath.c_str(), &st) != 0) return false;
  return S_ISDIR(st.st_mode) && st.st_uid == getuid() && (st.st_mode & 077) == 0 && ParentIsSafe(sPath);
}

std::string PrivateRuntimeFolder() {
  std::string sRuntime = EnvPath("XDG_RUNTIME_DIR");
  struct stat st;
  // The session's runtime folder may be reached through a link; what counts
  // is the folder itself.
  if (!sRuntime.empty() && stat(sRuntime.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == getuid() &&
      (st.st_mode & 077) == 0) {
    return sRuntime;
  }
  std::string sCache = EnvPath("XDG_CACHE_HOME");
  if (sCache.empty() && !HomeFolder().empty()) sCache = HomeFolder() + "/.cache";
  if (!sCache.empty()) {
    while (sCache.size() > 1 && sCache.back() == '/') sCache.pop_back();
    std::string sFolder = sCache + "/tavrenn";
    if (MakePrivate(sFolder, true)) return sFolder;
  }
  std::string sTemp = EnvPath("TMPDIR");
  if (sTemp.empty()) sTemp = "/tmp";
  while (sTemp.size() > 1 && sTemp.back() == '/') sTemp.pop_back();
  std::string sFolder = sTemp + "/tavrenn-" + std::to_string(getuid());
  if (MakePrivate(sFolder, false)) return sFolder;
  return std::string();
}
