// An account file read into the register's list and header.
#include "storage/AccountFileReader.h"

#include <cstdint>
#include <cstring>

#include "platform/Platform.h"
#include "register/model/CreditLimit.h"
#include "register/model/RegisterState.h"
#include "storage/AccountRecords.h"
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

}  // namespace

int ReadAccountFile(const char* szPath) {
  TransactionList& list = TheTransactionList;
  list.FreeAll();
  const int iHeader = ReadHeaderOf(szPath);
  if (iHeader != ACCOUNT_READ_OK) return iHeader;

  TheCreditLimit.SetLimit(TheAccountHeader.dCreditLimit);
  const int n = TheDataFile.FileCountAcctRecords(szPath);
  return ReadAccountRecords(TheDataFile, szPath, n, list);
}
