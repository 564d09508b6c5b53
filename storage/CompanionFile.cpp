// Reading and atomically replacing the small text files kept beside an account.
#include "storage/CompanionFile.h"

#include <cstring>

#include "platform/Platform.h"
#include "storage/AtomicReplacement.h"

namespace {

// Far more than any entry needs; a longer line means the file is not ours.
constexpr std::size_t MAX_LINE = std::size_t{64} * 1024;
// A companion file is small; anything larger is not read whole into memory.
constexpr DWORD MAX_FILE = 64 * 1024 * 1024;

// Sets bMissing only when the open failed because the file or its folder is not there;
// ReadCompanion takes every other failure for damage.
bool ReadWhole(const std::string& sPath, std::string& sText, bool& bMissing) {
  bMissing = false;
  HANDLE hFile = CreateFileA(sPath.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
  if (hFile == INVALID_HANDLE_VALUE) {
    bMissing = GetLastError() == ERROR_FILE_NOT_FOUND || GetLastError() == ERROR_PATH_NOT_FOUND;
    return false;
  }
  DWORD dwHigh = 0;
  const DWORD dwSize = GetFileSize(hFile, &dwHigh);
  // The high half is tested because a file of 4 GB and 10 bytes has a low half of just 10. A
  // failed GetFileSize gives 0xFFFFFFFF, which exceeds MAX_FILE and is refused here as well.
  if (dwHigh != 0 || dwSize > MAX_FILE) {
    CloseHandle(hFile);
    return false;
  }
  sText.assign(dwSize, '\0');
  DWORD dwRead = 0;
  const BOOL bOk = dwSize == 0 || ReadFile(hFile, sText.data(), dwSize, &dwRead, nullptr);
  CloseHandle(hFile);
  return bOk && dwRead == dwSize;
}

}  // namespace

std::string CompanionPath(const char* szAccountPath, const char* szKind) {
  return std::string(szAccountPath) + "." + szKind;
}

CompanionRead ReadCompanion(const std::string& sPath, CompanionEntries& entries) {
  entries.clear();
  std::string sText;
  bool bMissing = false;
  if (!ReadWhole(sPath, sText, bMissing)) return bMissing ? CompanionRead::Missing : CompanionRead::Damaged;
  std::size_t iStart = 0;
  while (iStart < sText.size()) {
    std::size_t iEnd = sText.find('\n', iStart);
    // A last line without a line break still counts; iStart then lands past the end and the loop
    // stops.
    if (iEnd == std::string::npos) iEnd = sText.size();
    std::string sLine = sText.substr(iStart, iEnd - iStart);
    iStart = iEnd + 1;
    if (!sLine.empty() && sLine.back() == '\r') sLine.pop_back();
    if (sLine.empty()) continue;
    const std::size_t iEquals = sLine.find('=');
    // Only the first "=" separates, so "a=b=c" gives the key "a" and the value "b=c".
    if (iEquals == std::string::npos || sLine.size() > MAX_LINE || sLine.find('\0') != std::string::npos) {
      return CompanionRead::Damaged;
    }
    entries.emplace_back(sLine.substr(0, iEquals), sLine.substr(iEquals + 1));
  }
  return CompanionRead::Read;
}

bool WriteCompanion(const std::string& sPath, const CompanionEntries& entries) {
  std::string sText;
  for (const auto& [sKey, sValue] : entries) {
    // Each entry is checked while the text is built in memory, before Begin touches the disk, so
    // one bad entry leaves the old file as it was. A value may hold "=", since reading splits at
    // the first one.
    if (sKey.empty() || sKey.find_first_of("=\r\n") != std::string::npos) return false;
    if (sValue.find_first_of("\r\n") != std::string::npos) return false;
    sText += sKey;
    sText += '=';
    sText += sValue;
    sText += '\n';
  }
  AtomicReplacement replacement;
  HANDLE hTemp = replacement.Begin(sPath.c_str());
  if (hTemp == INVALID_HANDLE_VALUE) return false;
  DWORD dwWritten = 0;
  // An empty list skips the write and commits an empty file, which reads back as Read with no
  // entries, not as Missing.
  if (!sText.empty() &&
      (WriteFile(hTemp, sText.data(), static_cast<DWORD>(sText.size()), &dwWritten, nullptr) == 0 ||
       dwWritten != sText.size())) {
    // Leaving without Commit is enough: the destructor of replacement calls Abandon, which deletes
    // the temporary file.
    return false;
  }
  return replacement.Commit();
}

std::string CompanionValue(const CompanionEntries& entries, const char* szKey, const char* szFallback) {
  for (const auto& [sKey, sValue] : entries) {
    if (sKey == szKey) return sValue;
  }
  return szFallback;
}

std::vector<std::string> FindCompanionFiles(const char* szAccountPath) {
  std::vector<std::string> found;
  const std::string sAccount(szAccountPath);
  const std::size_t iSlash = sAccount.find_last_of('/');
  const std::string sFolder = iSlash == std::string::npos ? std::string(".") : sAccount.substr(0, iSlash);
  // For "data/CARD1.TVN" the folder is "data" and the prefix "CARD1.TVN."; a bare name is its own
  // prefix and gets the folder ".".
  const std::string sPrefix = sAccount.substr(iSlash == std::string::npos ? 0 : iSlash + 1) + ".";
  WIN32_FIND_DATAA data{};
  HANDLE hFind = FindFirstFileA((sAccount + ".*").c_str(), &data);
  if (hFind == INVALID_HANDLE_VALUE) return found;
  do {
    // The search ignores case; a companion carries its account's name exactly.
    const std::string sName = data.cFileName;
    // The name must be longer than the prefix, so that some kind follows the dot.
    if (sName.size() > sPrefix.size() && sName.compare(0, sPrefix.size(), sPrefix) == 0 &&
        (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
      found.push_back(sFolder + "/" + sName);
    }
  } while (FindNextFileA(hFind, &data) != FALSE);
  FindClose(hFind);
  return found;
}
