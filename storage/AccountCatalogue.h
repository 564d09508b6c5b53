// The list of accounts the user picks from in Open Existing Account and
// Delete Existing Account. It is built afresh for every choice from the
// account files in the account folder (the two slot files first, then every
// other *.TVN file by name), each shown by the account name in its header.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "records/AccountHeader.h"

constexpr std::size_t CATALOGUE_NAME_WIDTH = ACCOUNT_NAME_SIZE;  // 89
constexpr std::size_t CATALOGUE_PATH_WIDTH = 772;
constexpr std::size_t CATALOGUE_FILE_NAME_WIDTH = 256;
constexpr std::size_t LIST_KIND_SIZE = 30;

inline constexpr const char* LIST_KIND_OPEN = "OPEN EXISTING ACCOUNT";
inline constexpr const char* LIST_KIND_DELETE = "DELETE EXISTING ACCOUNT";

inline constexpr const char* NO_ACCOUNTS_MESSAGE =
    "There are no accounts to select. Create an account first.";
inline constexpr const char* NO_ACCOUNTS_CAPTION = "No Accounts Found";

// What the list dialog works on: packed arrays of fixed-width texts, entry i
// (from 0) at i times the width.
struct AccountListParam {
  std::int32_t iNameWidth;      // 89
  std::int32_t iFileNameWidth;  // 256
  std::int32_t iCount;
  std::int32_t iChosen;  // set by the dialog: 1 at start, then the selected position plus 1
  char* pNames;
  char* pPaths;  // CATALOGUE_PATH_WIDTH apart
  char* pFileNames;
};

class AccountCatalogue {
 public:
  // szKind is LIST_KIND_OPEN or LIST_KIND_DELETE.
  explicit AccountCatalogue(const char* szKind);

  // Reads the header of every account file found. A file that cannot be
  // opened has shown its message and is left out; one too short for a header
  // is listed with an empty name.
  void FillCatalogue();
  // Shows the list (or "No Accounts Found" when it is empty) and records how
  // it ended in iListResult and iChosen.
  void RunAccountList();
  // Copies the chosen path into szPath (CATALOGUE_PATH_WIDTH bytes) and the
  // chosen name and file name into szChosenName and szChosenFileName. Leaves
  // szPath empty when iChosen names no entry.
  void GetSelection(char* szPath);

  const char* NameAt(int i) const { return &aNames[static_cast<std::size_t>(i) * CATALOGUE_NAME_WIDTH]; }
  const char* PathAt(int i) const { return &aPaths[static_cast<std::size_t>(i) * CATALOGUE_PATH_WIDTH]; }
  const char* FileNameAt(int i) const {
    return &aFileNames[static_cast<std::size_t>(i) * CATALOGUE_FILE_NAME_WIDTH];
  }
  AccountListParam& ListParam() { return listParam; }

  char szListKind[LIST_KIND_SIZE];
  std::int32_t iListResult;  // 1 chosen, 3 ended otherwise, 0 before (or nothing to show)
  std::int32_t iChosen;      // counted from 1
  std::int32_t iCount;

 private:
  void AddEntry(const char* szPath, const char* szFileName, const AccountHeader& header);

  AccountListParam listParam;
  std::vector<char> aNames;
  std::vector<char> aPaths;
  std::vector<char> aFileNames;
};

// The last choice made in an account list; they outlive the catalogue.
extern char szChosenName[CATALOGUE_NAME_WIDTH];
extern char szChosenFileName[CATALOGUE_FILE_NAME_WIDTH];

// 1 when the user chose an account: szAccountPath then holds its path. 0
// otherwise, with szAccountPath empty.
int ChooseAccountToOpen();
// 1 when the user chose an account: szPendingPath then holds its path. 0
// otherwise, szPendingPath unchanged.
int ChooseAccountToDelete();
