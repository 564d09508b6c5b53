// The account files of the account folder. Accounts beyond the first are
// created as CARD2.TVN, CARD3.TVN, ... beside it, and the lists show every
// account file found there, not only the two slot files.
#pragma once

#include <cstddef>
#include <vector>

#include "storage/DataFolder.h"

constexpr std::size_t ACCOUNT_FILE_NAME_SIZE = 256;
inline constexpr const char* ACCOUNT_FILE_PATTERN = "*.TVN";

struct AccountFileEntry {
  char szPath[PATH_BUFFER_SIZE];
  char szFileName[ACCOUNT_FILE_NAME_SIZE];
};

// Every file of the account folder whose name ends in ".TVN" (in any case),
// in list order: the slot files first (CARD1.TVN, then SAMPLE.TVN), then the
// others by name, a run of digits counting as its number so that CARD2.TVN
// comes before CARD10.TVN. Folders and hidden files are left out. Answers
// how many were found; an account folder that cannot be read gives none.
int ScanAccountFolder(std::vector<AccountFileEntry>& aEntries);

// The order of the list, exposed for its own sake: true when file name a
// comes before b.
bool AccountFileComesBefore(const char* a, const char* b);

// szFileName (ACCOUNT_FILE_NAME_SIZE bytes) := the first of CARD1.TVN,
// CARD2.TVN, ... that no file in the account folder carries, letter case
// aside. Answers 1, or 0 when the account folder is unknown or no name is
// free.
int NextFreeAccountFileName(char* szFileName);
