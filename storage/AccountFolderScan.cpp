// The account files of the account folder, listed and named.
#include "storage/AccountFolderScan.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>

#include "storage/TextBuffers.h"

namespace {

constexpr int HIGHEST_CARD_NUMBER = 99999;

// Slot files rank before every other name, in slot order.
int SlotRank(const char* szName) {
  for (int i = SLOT_FIRST_ACCOUNT; i < ACCOUNT_SLOT_COUNT; ++i)
    if (EqualsIgnoringCase(szName, SlotFileNames[i])) return i;
  return ACCOUNT_SLOT_COUNT;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Compares two names with runs of digits taken as numbers; 0 when they are
// equal in that sense.
int CompareNames(const char* a, const char* b) {
  while (*a != '\0' && *b != '\0') {
    if (IsDigit(*a) && IsDigit(*b)) {
      while (*a == '0') ++a;
      while (*b == '0') ++b;
      const char* endA = a;
      const char* endB = b;
      while (IsDigit(*endA)) ++endA;
      while (IsDigit(*endB)) ++endB;
      if (endA - a != endB - b) return (endA - a) < (endB - b) ? -1 : 1;
      int digits = std::strncmp(a, b, static_cast<std::size_t>(endA - a));
      if (digits != 0) return digits;
      a = endA;
      b = endB;
      continue;
    }
    if (FoldCase(*a) != FoldCase(*b))
      return static_cast<unsigned char>(FoldCase(*a)) < static_cast<unsigned char>(FoldCase(*b)) ? -1 : 1;
    ++a;
    ++b;
  }
  if (*a == *b) return 0;
  return *a == '\0' ? -1 : 1;
}

bool EndsWithTvn(const char* szName) {
  std::size_t length = std::strlen(szName);
  return length > 4 && EqualsIgnoringCase(szName + length - 4, ".TVN");
}

}  // namespace

bool AccountFileComesBefore(const char* a, const char* b) {
  int rankA = SlotRank(a);
  int rankB = SlotRank(b);
  if (rankA != rankB) return rankA < rankB;
  int byName = CompareNames(a, b);
  if (byName != 0) return byName < 0;
  return std::strcmp(a, b) < 0;  // names that differ only in case or leading zeros
}

int ScanAccountFolder(std::vector<AccountFileEntry>& aEntries) {
  aEntries.clear();
  char szPattern[PATH_BUFFER_SIZE];
  BuildAccountPath(szPattern, ACCOUNT_FILE_PATTERN);
  if (szPattern[0] == '\0') return 0;

  WIN32_FIND_DATAA found;
  HANDLE hSearch = FindFirstFileA(szPattern, &found);
  if (hSearch == INVALID_HANDLE_VALUE) return 0;
  do {
    if ((found.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN)) != 0) continue;
    if (!EndsWithTvn(found.cFileName) || std::strlen(found.cFileName) >= ACCOUNT_FILE_NAME_SIZE) continue;
    AccountFileEntry entry{};
    BuildAccountPath(entry.szPath, found.cFileName);
    if (entry.szPath[0] == '\0') continue;  // too long to be opened anyway
    std::snprintf(entry.szFileName, sizeof entry.szFileName, "%s", found.cFileName);
    aEntries.push_back(entry);
  } while (FindNextFileA(hSearch, &found));
  FindClose(hSearch);

  std::sort(aEntries.begin(), aEntries.end(), [](const AccountFileEntry& x, const AccountFileEntry& y) {
    return AccountFileComesBefore(x.szFileName, y.szFileName);
  });
  return static_cast<int>(aEntries.size());
}

int NextFreeAccountFileName(char* szFileName) {
  std::memset(szFileName, 0, ACCOUNT_FILE_NAME_SIZE);
  char szPattern[PATH_BUFFER_SIZE];
  BuildAccountPath(szPattern, "CARD*.TVN");
  if (szPattern[0] == '\0') return 0;

  // Every name taken, letter case aside: a "card2.tvn" already there keeps
  // CARD2.TVN from being made beside it, and whatever carries the name (a
  // folder, a link whose target is gone) occupies it.
  std::set<std::string> taken;
  WIN32_FIND_DATAA found;
  HANDLE hSearch = FindFirstFileA(szPattern, &found);
  if (hSearch != INVALID_HANDLE_VALUE) {
    do {
      std::string name(found.cFileName);
      for (char& c : name) c = FoldCase(c);
      taken.insert(name);
    } while (FindNextFileA(hSearch, &found));
    FindClose(hSearch);
  }

  for (int n = 1; n <= HIGHEST_CARD_NUMBER; ++n) {
    char szCandidate[ACCOUNT_FILE_NAME_SIZE];
    std::snprintf(szCandidate, sizeof szCandidate, "CARD%d.TVN", n);
    if (taken.count(szCandidate) != 0) continue;
    char szPath[PATH_BUFFER_SIZE];
    BuildAccountPath(szPath, szCandidate);
    if (szPath[0] == '\0') return 0;
    std::snprintf(szFileName, ACCOUNT_FILE_NAME_SIZE, "%s", szCandidate);
    return 1;
  }
  return 0;
}
