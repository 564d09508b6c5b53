// Folder searches: FindFirstFileA lists the folder once, keeps the matching
// entries in name order and hands them out one by one.
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>

#include "platform/PlatformFiles.h"
#include "platform/files/KernelObject.h"
#include "platform/files/LastError.h"
#include "platform/files/ReadOnly.h"
#include "platform/files/WildcardMatch.h"

namespace {

// Fills one search record from a folder entry. A false answer makes FindFirstFileA leave the entry
// out without failing the search.
bool DescribeEntry(const std::string& folder, const char* name, WIN32_FIND_DATAA* out) {
  std::size_t length = std::strlen(name);
  // A name exactly as long as the array is refused too, since its terminator would not fit.
  if (length >= sizeof out->cFileName) return false;  // cannot be handed out whole
  *out = WIN32_FIND_DATAA{};
  std::memcpy(out->cFileName, name, length + 1);
  std::string full = folder + "/" + name;
  struct stat st;
  if (stat(full.c_str(), &st) != 0) {
    // A dangling link still is an entry of the folder; it is described by
    // the link itself.
    if (lstat(full.c_str(), &st) != 0) return false;
  }
  DWORD attributes = 0;
  if (S_ISDIR(st.st_mode)) attributes |= FILE_ATTRIBUTE_DIRECTORY;
  // Folders are never marked read-only here, whereas GetFileAttributesA applies the rule to them
  // as well.
  if (!S_ISDIR(st.st_mode) && IsReadOnlyFile(full.c_str(), st)) attributes |= FILE_ATTRIBUTE_READONLY;
  if (name[0] == '.' && std::strcmp(name, ".") != 0 && std::strcmp(name, "..") != 0)
    attributes |= FILE_ATTRIBUTE_HIDDEN;
  // FILE_ATTRIBUTE_NORMAL stands alone: it is set only when no other attribute applies.
  out->dwFileAttributes = attributes == 0 ? FILE_ATTRIBUTE_NORMAL : attributes;
  if (!S_ISDIR(st.st_mode)) {
    auto size = static_cast<unsigned long long>(st.st_size);
    // The size is split into 32-bit halves: 5,000,000,000 bytes give high 1 and low 705,032,704.
    out->nFileSizeHigh = static_cast<DWORD>(size >> 32);
    out->nFileSizeLow = static_cast<DWORD>(size & 0xFFFFFFFFu);
  }
  return true;
}

}  // namespace

HANDLE FindFirstFileA(LPCSTR lpFileName, WIN32_FIND_DATAA* lpFindFileData) {
  if (lpFileName == nullptr || lpFindFileData == nullptr || lpFileName[0] == '\0') {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_HANDLE_VALUE;
  }
  std::string path(lpFileName);
  std::string::size_type slash = path.find_last_of('/');
  std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
  std::string pattern = slash == std::string::npos ? path : path.substr(slash + 1);
  // A path ending in a slash, such as "saves/", leaves no pattern and so finds nothing.
  if (pattern.empty()) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }
  DIR* dir = opendir(folder.c_str());
  if (dir == nullptr) {
    SetLastError(errno == ENOENT || errno == ENOTDIR ? ERROR_PATH_NOT_FOUND : ErrorFromErrno(errno));
    return INVALID_HANDLE_VALUE;
  }
  auto* search = new SearchObject;
  while (dirent* entry = readdir(dir)) {
    if (!WildcardMatch(pattern.c_str(), entry->d_name)) continue;
    WIN32_FIND_DATAA data;
    if (DescribeEntry(folder, entry->d_name, &data)) search->entries.push_back(data);
  }
  closedir(dir);
  // Entries that DescribeEntry refused count as absent, so matching names alone do not guarantee a
  // handle.
  if (search->entries.empty()) {
    delete search;
    SetLastError(ERROR_FILE_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }
  // The system lists a folder in no particular order; name order makes every
  // list the program builds from a search come out the same each time.
  std::sort(search->entries.begin(), search->entries.end(),
            [](const WIN32_FIND_DATAA& a, const WIN32_FIND_DATAA& b) {
              // The order is by byte value, so "B" comes before "a".
              return std::strcmp(a.cFileName, b.cFileName) < 0;
            });
  *lpFindFileData = search->entries[0];
  // Entry 0 has just been handed out, so FindNextFileA goes on from entry 1.
  search->next = 1;
  SetLastError(ERROR_SUCCESS);
  // From here the live set keeps the object until FindClose deletes it.
  return RegisterKernelObject(search);
}

BOOL FindNextFileA(HANDLE hFindFile, WIN32_FIND_DATAA* lpFindFileData) {
  SearchObject* search = LookUpSearch(hFindFile);
  if (search == nullptr) return FALSE;
  if (lpFindFileData == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // The position stays put at the end, so further calls keep answering ERROR_NO_MORE_FILES until
  // the handle is closed.
  if (search->next >= search->entries.size()) {
    SetLastError(ERROR_NO_MORE_FILES);
    return FALSE;
  }
  *lpFindFileData = search->entries[search->next++];
  SetLastError(ERROR_SUCCESS);
  return TRUE;
}

// Deletes the stored list with the search object. On failure the last error comes from the handle
// lookup.
BOOL FindClose(HANDLE hFindFile) {
  if (!ReleaseKernelObject(hFindFile, KernelObject::Kind::Search)) return FALSE;
  SetLastError(ERROR_SUCCESS);
  return TRUE;
}
