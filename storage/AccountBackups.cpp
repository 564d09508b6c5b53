#include "storage/AccountBackups.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "common/ProgramGlobals.h"
#include "storage/AtomicReplacement.h"
#include "storage/BlockTexts.h"
#include "storage/StorageMessages.h"

namespace {

constexpr std::size_t BLOCK = sizeof(AccountHeader);
static_assert(sizeof(AccountHeader) == sizeof(Transaction), "one block size");
// "-YYYY-MM-DD-HHMMSS.TVN" after the account's name.
constexpr std::size_t STAMP_LENGTH = 1 + 10 + 1 + 6 + 4;

// The account and the day whose backup has been dealt with in this run, so
// that a day's later saves do not look into the folder again; a backup that
// failed is not tried again that day either (its message said so once).
std::string sCheckedAccount;
std::string sCheckedDay;

std::string NameOf(const char* szPath) {
  const char* pSlash = std::strrchr(szPath, '/');
  return pSlash != nullptr ? pSlash + 1 : szPath;
}

// The account's file name without ".TVN" (in any case).
std::string StemOf(const char* szPath) {
  std::string sName = NameOf(szPath);
  if (sName.size() > 4) {
    std::string sEnd = sName.substr(sName.size() - 4);
    for (char& c : sEnd) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
    if (sEnd == ".TVN") sName.resize(sName.size() - 4);
  }
  return sName;
}

bool AllDigits(const std::string& s, std::size_t iFrom, std::size_t iCount) {
  for (std::size_t i = iFrom; i < iFrom + iCount; ++i)
    if (s[i] < '0' || s[i] > '9') return false;
  return true;
}

// Splits a backup's name into the date key and the time; false for a name
// that is not a backup of the account with that stem.
bool ParseName(const std::string& sName, const std::string& sStem, std::string& sDateKey,
               std::string& sTime) {
  if (sName.size() != sStem.size() + STAMP_LENGTH || sName.compare(0, sStem.size(), sStem) != 0) return false;
  const std::string s = sName.substr(sStem.size());  // -YYYY-MM-DD-HHMMSS.TVN
  if (s[0] != '-' || s[5] != '-' || s[8] != '-' || s[11] != '-' || s.compare(18, 4, ".TVN") != 0)
    return false;
  if (!AllDigits(s, 1, 4) || !AllDigits(s, 6, 2) || !AllDigits(s, 9, 2) || !AllDigits(s, 12, 6)) return false;
  sDateKey = s.substr(1, 4) + s.substr(6, 2) + s.substr(9, 2);
  sTime = s.substr(12, 2) + ":" + s.substr(14, 2) + ":" + s.substr(16, 2);
  return true;
}

std::string TodayKey() {
  SYSTEMTIME st = {};
  GetLocalTime(&st);
  char sz[16];
  std::snprintf(sz, sizeof sz, "%04u%02u%02u", st.wYear, st.wMonth, st.wDay);
  return sz;
}

std::string StampNow() {
  SYSTEMTIME st = {};
  GetLocalTime(&st);
  char sz[32];
  std::snprintf(sz, sizeof sz, "-%04u-%02u-%02u-%02u%02u%02u.TVN", st.wYear, st.wMonth, st.wDay, st.wHour,
                st.wMinute, st.wSecond);
  return sz;
}

// The whole file, or false when it cannot be read.
bool ReadWhole(const char* szPath, std::string& sBytes) {
  HANDLE h = CreateFileA(szPath, GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  DWORD high = 0;
  const DWORD low = GetFileSize(h, &high);
  const unsigned long long size = (static_cast<unsigned long long>(high) << 32) | low;
  // A backup is read only to be listed or restored; an account that large
  // could not be opened anyway.
  if (low == INVALID_FILE_SIZE || size > (1ull << 31)) {
    CloseHandle(h);
    return false;
  }
  sBytes.assign(static_cast<std::size_t>(size), '\0');
  std::size_t iDone = 0;
  while (iDone < sBytes.size()) {
    DWORD got = 0;
    const DWORD want = static_cast<DWORD>(std::min<std::size_t>(sBytes.size() - iDone, 1u << 24));
    if (!ReadFile(h, sBytes.data() + iDone, want, &got, nullptr) || got == 0) break;
    iDone += got;
  }
  CloseHandle(h);
  return iDone == sBytes.size();
}

bool MakeFolder(const std::string& sFolder) {
  // Each missing level in turn, from the top.
  for (std::size_t i = 1; i <= sFolder.size(); ++i) {
    if (i != sFolder.size() && sFolder[i] != '/') continue;
    const std::string sLevel = sFolder.substr(0, i);
    if (GetFileAttributesA(sLevel.c_str()) == INVALID_FILE_ATTRIBUTES)
      CreateDirectoryA(sLevel.c_str(), nullptr);
  }
  const DWORD attributes = GetFileAttributesA(sFolder.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool WriteChecked(const std::string& sPath, const std::string& sBytes) {
  AtomicReplacement replacement;
  HANDLE h = replacement.Begin(sPath.c_str());
  if (h == INVALID_HANDLE_VALUE) return false;
  std::size_t iDone = 0;
  while (iDone < sBytes.size()) {
    DWORD put = 0;
    const DWORD want = static_cast<DWORD>(std::min<std::size_t>(sBytes.size() - iDone, 1u << 24));
    if (!WriteFile(h, sBytes.data() + iDone, want, &put, nullptr) || put != want) {
      replacement.Abandon();
      return false;
    }
    iDone += put;
  }
  if (!replacement.Commit()) return false;
  // Read back: a backup that does not hold the file's bytes is no backup.
  std::string sBack;
  if (ReadWhole(sPath.c_str(), sBack) && sBack == sBytes) return true;
  DeleteFileA(sPath.c_str());
  return false;
}

void RemoveOldest(const char* szAccountPath) {
  std::vector<AccountBackup> aAll = ListBackups(szAccountPath);
  for (std::size_t i = BACKUPS_KEPT; i < aAll.size(); ++i) DeleteFileA(aAll[i].sPath.c_str());
}

void TellFailure(const std::string& sFolder) {
  char szMessage[MESSAGE_BUFFER_SIZE];
  wsprintfA(szMessage, BACKUP_FAILED_FORMAT, sFolder.c_str());
  MessageBoxA(hMainWnd, szMessage, BACKUP_ERROR_CAPTION, MB_OK | MB_ICONINFORMATION);
}

}  // namespace

bool CopyFileChecked(const char* szFrom, const std::string& sTo) {
  std::string sBytes;
  return ReadWhole(szFrom, sBytes) && WriteChecked(sTo, sBytes);
}

std::string BackupFolder() {
  const char* szData = std::getenv("XDG_DATA_HOME");
  std::string sBase;
  if (szData != nullptr && szData[0] == '/') {
    sBase = szData;
  } else {
    const char* szHome = std::getenv("HOME");
    sBase = std::string(szHome != nullptr ? szHome : "") + "/.local/share";
  }
  while (sBase.size() > 1 && sBase.back() == '/') sBase.pop_back();
  return sBase + "/Quendale/Tavrenn/backups";
}

bool BackUpNow(const char* szAccountPath) {
  if (szAccountPath == nullptr || szAccountPath[0] == '\0') return true;
  if (GetFileAttributesA(szAccountPath) == INVALID_FILE_ATTRIBUTES) return true;  // nothing yet to keep
  const std::string sFolder = BackupFolder();
  std::string sBytes;
  // A file that cannot be read now (another program holds it) cannot be
  // saved either, and the save says so.
  if (!ReadWhole(szAccountPath, sBytes)) return false;
  const bool bMade =
      MakeFolder(sFolder) && WriteChecked(sFolder + "/" + StemOf(szAccountPath) + StampNow(), sBytes);
  if (!bMade) {
    TellFailure(sFolder);
    return false;
  }
  RemoveOldest(szAccountPath);
  return true;
}

void BackUpBeforeSave(const char* szAccountPath) {
  if (szAccountPath == nullptr || szAccountPath[0] == '\0') return;
  const std::string sToday = TodayKey();
  if (sCheckedAccount == szAccountPath && sCheckedDay == sToday) return;
  sCheckedAccount = szAccountPath;
  sCheckedDay = sToday;
  for (const AccountBackup& backup : ListBackups(szAccountPath))
    if (backup.sDateKey == sToday) return;
  BackUpNow(szAccountPath);
}

std::vector<AccountBackup> ListBackups(const char* szAccountPath) {
  std::vector<AccountBackup> aFound;
  if (szAccountPath == nullptr || szAccountPath[0] == '\0') return aFound;
  const std::string sFolder = BackupFolder();
  const std::string sStem = StemOf(szAccountPath);
  WIN32_FIND_DATAA found;
  HANDLE hSearch = FindFirstFileA((sFolder + "/*.TVN").c_str(), &found);
  if (hSearch == INVALID_HANDLE_VALUE) return aFound;
  do {
    if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) continue;
    AccountBackup backup;
    if (!ParseName(found.cFileName, sStem, backup.sDateKey, backup.sTime)) continue;
    backup.sPath = sFolder + "/" + found.cFileName;
    AccountHeader header{};
    std::vector<Transaction> aRecords;
    backup.bDamaged = !ReadBackup(backup.sPath, header, aRecords);
    backup.iTransactions = static_cast<int>(aRecords.size());
    for (const Transaction& t : aRecords) backup.dNewBalance += t.dCharge - t.dCredit;
    aFound.push_back(backup);
  } while (FindNextFileA(hSearch, &found));
  FindClose(hSearch);
  std::sort(aFound.begin(), aFound.end(), [](const AccountBackup& a, const AccountBackup& b) {
    return a.sDateKey + a.sTime > b.sDateKey + b.sTime;
  });
  return aFound;
}

bool ReadBackup(const std::string& sPath, AccountHeader& header, std::vector<Transaction>& aRecords) {
  aRecords.clear();
  std::string sBytes;
  if (!ReadWhole(sPath.c_str(), sBytes)) return false;
  if (sBytes.size() < BLOCK || sBytes.size() % BLOCK != 0 ||
      static_cast<unsigned char>(sBytes[0]) != ACCOUNT_FILE_TYPE)
    return false;
  std::memcpy(&header, sBytes.data(), BLOCK);
  TerminateHeaderTexts(header);
  const std::size_t n = sBytes.size() / BLOCK - 1;
  aRecords.resize(n);
  if (n > 0) std::memcpy(aRecords.data(), sBytes.data() + BLOCK, n * BLOCK);
  TerminateRecordTexts(aRecords.data(), static_cast<int>(n));
  // An amount that is not a number cannot have been written by the program.
  for (const Transaction& t : aRecords)
    if (!std::isfinite(t.dCharge) || !std::isfinite(t.dCredit)) {
      aRecords.clear();
      return false;
    }
  return std::isfinite(header.dCreditLimit);
}
