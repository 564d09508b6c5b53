// Building the account list. Showing it is with the dialogs (RunAccountList
// and the two choices), as it needs the window system.
#include "storage/AccountCatalogue.h"

#include <cstring>

#include "platform/Platform.h"
#include "storage/AccountFolderScan.h"
#include "storage/DataFile.h"
#include "storage/TextBuffers.h"

namespace {

// Copies a text into a fixed-width element, cut to fit and zero-filled.
void CopyIntoWidth(char* pElement, std::size_t width, const char* szText, std::size_t nMaxSource) {
  std::memset(pElement, 0, width);
  std::size_t n = BoundedLength(szText, nMaxSource);
  if (n > width - 1) n = width - 1;
  std::memcpy(pElement, szText, n);
}

}  // namespace

AccountCatalogue::AccountCatalogue(const char* szKind)
    : szListKind{}, iListResult(0), iChosen(0), iCount(0), listParam{} {
  CopyIntoWidth(szListKind, LIST_KIND_SIZE, szKind, LIST_KIND_SIZE);
  listParam.iNameWidth = static_cast<std::int32_t>(CATALOGUE_NAME_WIDTH);
  listParam.iFileNameWidth = static_cast<std::int32_t>(CATALOGUE_FILE_NAME_WIDTH);
}

void AccountCatalogue::AddEntry(const char* szPath, const char* szFileName, const AccountHeader& header) {
  std::size_t i = static_cast<std::size_t>(iCount);
  aNames.resize((i + 1) * CATALOGUE_NAME_WIDTH);
  aPaths.resize((i + 1) * CATALOGUE_PATH_WIDTH);
  aFileNames.resize((i + 1) * CATALOGUE_FILE_NAME_WIDTH);
  CopyIntoWidth(&aNames[i * CATALOGUE_NAME_WIDTH], CATALOGUE_NAME_WIDTH, header.szAccountName,
                sizeof header.szAccountName);
  CopyIntoWidth(&aPaths[i * CATALOGUE_PATH_WIDTH], CATALOGUE_PATH_WIDTH, szPath, PATH_BUFFER_SIZE);
  CopyIntoWidth(&aFileNames[i * CATALOGUE_FILE_NAME_WIDTH], CATALOGUE_FILE_NAME_WIDTH, szFileName,
                ACCOUNT_FILE_NAME_SIZE);
  ++iCount;
}

void AccountCatalogue::FillCatalogue() {
  aNames.clear();
  aPaths.clear();
  aFileNames.clear();
  iCount = 0;

  // Whatever the files' first byte says, each is listed: refusing a file
  // that is not an account is left to opening it.
  std::vector<AccountFileEntry> aFiles;
  ScanAccountFolder(aFiles);
  for (const AccountFileEntry& file : aFiles) {
    // A file that cannot be opened has shown "Unable to open account %s."
    // and is left out.
    if (TheDataFile.OpenForRead(file.szPath) != 1) continue;
    AccountHeader header{};
    // A file too short for a header is listed with an empty name rather than
    // with the scraps of one.
    if (GetFileSize(TheDataFile.hFile, nullptr) >= ACCOUNT_BLOCK_SIZE) TheDataFile.ReadHeader(&header);
    TheDataFile.Close();
    AddEntry(file.szPath, file.szFileName, header);
  }

  listParam.iCount = iCount;
  listParam.iChosen = 0;
  listParam.pNames = aNames.empty() ? nullptr : aNames.data();
  listParam.pPaths = aPaths.empty() ? nullptr : aPaths.data();
  listParam.pFileNames = aFileNames.empty() ? nullptr : aFileNames.data();
}

void AccountCatalogue::GetSelection(char* szPath) {
  std::memset(szPath, 0, CATALOGUE_PATH_WIDTH);
  if (iChosen < 1 || iChosen > iCount) return;
  int i = iChosen - 1;
  CopyIntoWidth(szPath, CATALOGUE_PATH_WIDTH, PathAt(i), CATALOGUE_PATH_WIDTH);
  CopyIntoWidth(szChosenName, CATALOGUE_NAME_WIDTH, NameAt(i), CATALOGUE_NAME_WIDTH);
  CopyIntoWidth(szChosenFileName, CATALOGUE_FILE_NAME_WIDTH, FileNameAt(i), CATALOGUE_FILE_NAME_WIDTH);
}
