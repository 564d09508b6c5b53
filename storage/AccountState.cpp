#include "storage/AccountState.h"

#include "common/ProgramGlobals.h"
#include "register/model/DateOrdering.h"
#include "register/model/RegisterState.h"
#include "storage/AccountCatalogue.h"
#include "storage/DataFile.h"
#include "storage/StorageMessages.h"
#include "storage/UndoHistory.h"

char szAccountPath[PATH_BUFFER_SIZE];
char szPendingPath[PATH_BUFFER_SIZE];
char szStartupFile[PATH_BUFFER_SIZE];
int bAccountOpen = 0;
int bModified = 0;
AccountHeader TheAccountHeader;

char szChosenName[CATALOGUE_NAME_WIDTH];
char szChosenFileName[CATALOGUE_FILE_NAME_WIDTH];

void SaveAccount() {
  SortList();
  bModified = 0;
  if (bAccountOpen != 1) {
    MessageBoxA(hMainWnd, NO_OPEN_ACCOUNT_MESSAGE, FILE_ERROR_CAPTION, MB_OK | MB_ICONINFORMATION);
    return;
  }
  // Every committed change ends here, so this is where the history sees it.
  TheUndoHistory.Observe(szAccountPath, TheTransactionList, TheAccountHeader);
  TheDataFile.OpenForWrite(szAccountPath);
  TheDataFile.WriteHeader(&TheAccountHeader);
  TheDataFile.SeekFirstRecord();
  TransactionList& list = TheTransactionList;
  list.pSaveCursor = nullptr;
  TransactionNode* pNode = nullptr;
  do {
    pNode = list.NextForSave();
    if (pNode == nullptr) break;  // an empty list writes the header alone
    TheDataFile.WriteRecord(pNode->pTransaction);
  } while (pNode->pNext != nullptr);
  TheDataFile.Close();
}
