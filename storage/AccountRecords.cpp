// The one way an account's transactions come from its file into a list.
#include "storage/AccountRecords.h"

#include <algorithm>

#include "platform/Platform.h"

std::uint64_t TransactionRoom() {
  MEMORYSTATUSEX status{};
  status.dwLength = sizeof status;
  if (!GlobalMemoryStatusEx(&status)) return ~std::uint64_t{0};
  return std::min(status.ullAvailPageFile, status.ullAvailVirtual) / TRANSACTION_FOOTPRINT;
}

int ReadAccountRecords(DataFile& file, const char* szPath, int iCount, TransactionList& list) {
  list.FreeAll();
  if (iCount <= 0) return ReadRecordsOfOpenFile(file, iCount, list);
  // A file can claim any number of records (a header and then a sparse
  // hole of any size); reading them until memory runs out would leave the
  // system to end the program without a word.
  if (static_cast<std::uint64_t>(iCount) > TransactionRoom()) return ACCOUNT_READ_TOO_MANY;
  if (file.OpenForRead(szPath) != 1) return ACCOUNT_READ_CANNOT_OPEN;
  file.SeekFirstRecord();
  const int iResult = ReadRecordsOfOpenFile(file, iCount, list);
  file.Close();
  return iResult;
}

int ReadRecordsOfOpenFile(DataFile& file, int iCount, TransactionList& list, BalanceWalk* pWalk) {
  list.FreeAll();
  if (iCount <= 0) {
    if (list.AppendTransaction() == nullptr) return ACCOUNT_READ_NO_MEMORY;
    if (pWalk != nullptr) pWalk->Feed(list.pHead);
    return ACCOUNT_READ_OK;
  }
  // The records go from the file straight into the list's memory, a slab's
  // worth at a time, rather than one by one through the file's buffer.
  for (int iRead = 0; iRead < iCount;) {
    int iGot = 0;
    TransactionNode* pBefore = list.pTail;
    Transaction* pRun = list.AppendTransactions(iCount - iRead, &iGot);
    if (pRun == nullptr) {
      list.FreeAll();
      return ACCOUNT_READ_NO_MEMORY;
    }
    file.ReadRecords(pRun, iGot);
    // Summed while the run is still in the cache.
    if (pWalk != nullptr) pWalk->Feed(pBefore != nullptr ? pBefore->pNext : list.pHead);
    iRead += iGot;
  }
  return ACCOUNT_READ_OK;
}
