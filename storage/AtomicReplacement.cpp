// A file replaced by a temporary file beside it in one rename.
#include "storage/AtomicReplacement.h"

#include <atomic>
#include <cstdio>
#include <string>

namespace {

constexpr int NAME_ATTEMPTS = 100;
// Room for the longest path the system resolves a link to.
constexpr DWORD LONGEST_REAL_PATH = 4097;

std::atomic<unsigned> gSequence{0};

std::string FolderOf(const std::string& path) {
  std::string::size_type slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
  std::string::size_type slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

constexpr std::size_t STAMP_DIGITS = 12;
const char TEMPORARY_SUFFIX[] = ".tmp";

bool IsHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }

// A hidden name that no search for account files ("*.TVN") matches: "."
// + the file's name + "." + twelve hex digits + ".tmp".
std::string TemporaryName(const std::string& target, unsigned timeStamp, unsigned sequence) {
  char suffix[40];
  std::snprintf(suffix, sizeof suffix, ".%08x%04x.tmp", timeStamp, sequence & 0xFFFFu);
  return FolderOf(target) + "/." + NameOf(target) + suffix;
}

}  // namespace

std::string AtomicReplacement::FolderOfPath(const std::string& sPath) { return FolderOf(sPath); }

bool AtomicReplacement::FolderRefuses(const char* szPath) {
  if (szPath == nullptr || szPath[0] == '\0') return false;
  DWORD folder = GetFileAttributesA(FolderOf(szPath).c_str());
  return folder != INVALID_FILE_ATTRIBUTES && (folder & FILE_ATTRIBUTE_READONLY) != 0;
}

bool AtomicReplacement::IsTemporaryName(const char* szName) {
  std::string name(szName);
  std::size_t suffix = sizeof TEMPORARY_SUFFIX - 1;
  if (name.size() < 1 + 1 + 1 + STAMP_DIGITS + suffix || name[0] != '.') return false;
  if (name.compare(name.size() - suffix, suffix, TEMPORARY_SUFFIX) != 0) return false;
  std::size_t stamp = name.size() - suffix - STAMP_DIGITS;
  if (name[stamp - 1] != '.') return false;
  for (std::size_t i = stamp; i < stamp + STAMP_DIGITS; ++i)
    if (!IsHexDigit(name[i])) return false;
  return true;
}

HANDLE AtomicReplacement::Begin(const char* szTarget) {
  Abandon();
  if (szTarget == nullptr || szTarget[0] == '\0') return INVALID_HANDLE_VALUE;
  sTarget = szTarget;

  DWORD attributes = GetFileAttributesA(szTarget);
  if (attributes != INVALID_FILE_ATTRIBUTES) {
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return INVALID_HANDLE_VALUE;
    hGuard = CreateFileA(szTarget, GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (hGuard == INVALID_HANDLE_VALUE) return INVALID_HANDLE_VALUE;
    // Through a symbolic link the file replaced is the one the link names,
    // and the temporary file must lie beside it for the rename to be atomic.
    char real[LONGEST_REAL_PATH];
    DWORD length = GetFinalPathNameByHandleA(hGuard, real, sizeof real, 0);
    if (length == 0 || length >= sizeof real) {
      ReleaseGuard();
      return INVALID_HANDLE_VALUE;
    }
    sTarget.assign(real, length);
  }

  // A folder that may not be written is honoured even where the system
  // would let this user through: the file is never rewritten in place.
  DWORD folder = GetFileAttributesA(FolderOf(sTarget).c_str());
  if (folder != INVALID_FILE_ATTRIBUTES && (folder & FILE_ATTRIBUTE_READONLY) != 0) {
    ReleaseGuard();
    SetLastError(ERROR_ACCESS_DENIED);
    return INVALID_HANDLE_VALUE;
  }

  for (int attempt = 0; attempt < NAME_ATTEMPTS; ++attempt) {
    std::string candidate = TemporaryName(sTarget, timeGetTime(), gSequence++);
    HANDLE h = CreateFileA(candidate.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h != INVALID_HANDLE_VALUE) {
      hTemp = h;
      sTemp = candidate;
      return hTemp;
    }
    if (GetLastError() != ERROR_FILE_EXISTS) break;
  }
  ReleaseGuard();
  return INVALID_HANDLE_VALUE;
}

bool AtomicReplacement::Commit() {
  if (!IsActive()) return false;
  // The temporary file stays open, and so locked, until it has its final
  // name: a sweep for abandoned temporary files never takes it for one.
  bool replaced =
      FlushFileBuffers(hTemp) != FALSE && ReplaceFileAtomicallyA(sTemp.c_str(), sTarget.c_str()) != FALSE;
  // Every byte is on the disk by now; closing cannot lose any of them.
  CloseHandle(hTemp);
  hTemp = INVALID_HANDLE_VALUE;
  if (!replaced) {
    // The rename either happened or did not; only when it did not is the
    // temporary file still there to remove.
    if (GetFileAttributesA(sTemp.c_str()) != INVALID_FILE_ATTRIBUTES) DeleteFileA(sTemp.c_str());
  }
  ReleaseGuard();
  sTemp.clear();
  return replaced;
}

void AtomicReplacement::RemoveAbandoned(const char* szFolder) {
  if (szFolder == nullptr || szFolder[0] == '\0') return;
  std::string folder(szFolder);
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  WIN32_FIND_DATAA found;
  HANDLE hSearch = FindFirstFileA((folder + "/.*.tmp").c_str(), &found);
  if (hSearch == INVALID_HANDLE_VALUE) return;
  do {
    if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 || !IsTemporaryName(found.cFileName))
      continue;
    std::string path = folder + "/" + found.cFileName;
    // A save under way holds its temporary file exclusively; one that can be
    // had is left from a save that never finished.
    HANDLE h =
        CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) continue;
    DeleteFileA(path.c_str());
    CloseHandle(h);
  } while (FindNextFileA(hSearch, &found));
  FindClose(hSearch);
}

void AtomicReplacement::Abandon() {
  if (IsActive()) {
    CloseHandle(hTemp);
    hTemp = INVALID_HANDLE_VALUE;
    DeleteFileA(sTemp.c_str());
  }
  sTemp.clear();
  ReleaseGuard();
}

void AtomicReplacement::ReleaseGuard() {
  if (hGuard != INVALID_HANDLE_VALUE) CloseHandle(hGuard);
  hGuard = INVALID_HANDLE_VALUE;
}
