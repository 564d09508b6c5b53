#include "storage/AccountFileReader.h"

#include <cstdint>
#include <cstring>

#include "Platform.h"
#include "register/model/CreditLimit.h"
#include "register/model/RegisterState.h"
#include "storage/AccountState.h"
#include "storage/DataFile.h"

namespace {

// The size of the open file; 0 when it cannot be told.
std::uint64_t OpenFileSize(HANDLE hFile) {
  DWORD high = 0;
  SetLastError(ERROR_SUCCESS);
  DWORD low = GetFileSize(hFile, &high);
  if (low == INVALID_FILE_SIZE && GetLastError() != ERROR_SUCCESS) return 0;
  return (static_cast<std::uint64_t>(high) << 32) | low;
}

// Reads the header of szPath into TheAccountHeader. A file too short for a
// whole header keeps it cleared, so that its first byte cannot pass for the
// file type: a fragment that happens to start with 253 is no account.
int ReadHeaderOf(const char* szPath) {
  std::memset(&TheAccountHeader, 0, sizeof TheAccountHeader);
  if (TheDataFile.OpenForRead(szPath) != 1) return ACCOUNT_READ_CANNOT_OPEN;
  if (OpenFileSize(TheDataFile.hFile) >= ACCOUNT_BLOCK_SIZE) TheDataFile.ReadHeader(&TheAccountHeader);
  TheDataFile.Close();
  if (TheAccountHeader.bFileType != ACCOUNT_FILE_TYPE) return ACCOUNT_READ_NOT_ACCOUNT;
  return ACCOUNT_READ_OK;
}

// Appends the n records of the file in file order. A failure keeps nothing:
// half an account in the register would be saved over the whole file.
int ReadRecordsOf(const char* szPath, int n) {
  TransactionList& list = TheTransactionList;
  if (TheDataFile.OpenForRead(szPath) != 1) return ACCOUNT_READ_CANNOT_OPEN;
  TheDataFile.SeekFirstRecord();
  for (int i = 0; i < n; ++i) {
    TransactionNode* pNode = list.AppendTransaction();
    if (pNode == nullptr) {
      TheDataFile.Close();
      list.FreeAll();
      return ACCOUNT_READ_NO_MEMORY;
    }
    TheDataFile.ReadRecord(pNode->pTransaction);
  }
  TheDataFile.Close();
  return ACCOUNT_READ_OK;
}

}  // namespace

int ReadAccountFile(const char* szPath) {
  TransactionList& list = TheTransactionList;
  list.FreeAll();
  const int iHeader = ReadHeaderOf(szPath);
  if (iHeader != ACCOUNT_READ_OK) return iHeader;

  TheCreditLimit.SetLimit(TheAccountHeader.dCreditLimit);
  const int n = TheDataFile.FileCountAcctRecords(szPath);
  if (n > 0) {
    const int iRecords = ReadRecordsOf(szPath, n);
    if (iRecords != ACCOUNT_READ_OK) return iRecords;
  } else if (list.AppendTransaction() == nullptr) {
    return ACCOUNT_READ_NO_MEMORY;
  }
  return ACCOUNT_READ_OK;
}
