// An account file read into the register's list and header.
#include "storage/AccountFileReader.h"

#include <climits>
#include <cstdint>
#include <cstring>
#include <new>

#include "platform/Platform.h"
#include "register/model/CreditLimit.h"
#include "register/model/RegisterState.h"
#include "storage/AccountFileImage.h"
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

// The whole records a file of this size holds after its header.
int RecordCount(std::uint64_t iSize) {
  if (iSize < ACCOUNT_BLOCK_SIZE) return 0;
  const std::uint64_t iCount = (iSize - ACCOUNT_BLOCK_SIZE) / ACCOUNT_BLOCK_SIZE;
  return iCount > static_cast<std::uint64_t>(INT_MAX) ? INT_MAX : static_cast<int>(iCount);
}

}  // namespace

int ReadAccountFile(const char* szPath, AccountFileImage* pImage, BalanceWalk* pWalk) {
  TransactionList& list = TheTransactionList;
  list.FreeAll();
  // A file too short for a whole header keeps it cleared, so that its first
  // byte cannot pass for the file type: a fragment that happens to start
  // with 253 is no account.
  std::memset(&TheAccountHeader, 0, sizeof TheAccountHeader);
  if (pImage != nullptr) *pImage = AccountFileImage{};
  // One opening for the header, the count and the records, so that all of
  // them, and the image, come from one version of the file even while
  // another program puts a new one in its place.
  DataFile& file = TheDataFile;
  if (file.OpenForRead(szPath) != 1) return ACCOUNT_READ_CANNOT_OPEN;
  const std::uint64_t iSize = OpenFileSize(file.hFile);
  bool bIdentityKnown = false;
  if (pImage != nullptr) {
    // The identity before the first byte is read: a change made while the
    // read goes on then shows as a change, never as the file as read.
    bIdentityKnown = GetFileIdentityByHandle(file.hFile, &pImage->identity) != FALSE;
    file.KeepReadBytes(&pImage->aBytes);
  }
  if (iSize >= ACCOUNT_BLOCK_SIZE) file.ReadHeader(&TheAccountHeader);
  if (TheAccountHeader.bFileType != ACCOUNT_FILE_TYPE) {
    file.Close();
    if (pImage != nullptr) *pImage = AccountFileImage{};
    return ACCOUNT_READ_NOT_ACCOUNT;
  }

  TheCreditLimit.SetLimit(TheAccountHeader.dCreditLimit);
  const int n = RecordCount(iSize);
  // A file can claim any number of records (a header and then a sparse
  // hole of any size); reading them until memory runs out would leave the
  // system to end the program without a word.
  if (static_cast<std::uint64_t>(n) > TransactionRoom()) {
    file.Close();
    if (pImage != nullptr) *pImage = AccountFileImage{};
    return ACCOUNT_READ_TOO_MANY;
  }
  if (pImage != nullptr) {
    try {
      pImage->aBytes.reserve(static_cast<std::size_t>(iSize));
    } catch (const std::bad_alloc&) {
      // kept as they come, for as long as memory lasts
    }
  }
  const int iResult = ReadRecordsOfOpenFile(file, n, list, pWalk);
  if (iResult == ACCOUNT_READ_OK && pImage != nullptr) {
    // Whatever follows the whole records (part of one, or what was added
    // meanwhile) is part of the file's bytes all the same.
    file.ReadToEnd();
    pImage->iRecords = n;
    pImage->bWhole = bIdentityKnown && file.KeptEveryByte();
  }
  file.Close();
  if (pImage != nullptr && !(iResult == ACCOUNT_READ_OK && pImage->bWhole)) *pImage = AccountFileImage{};
  return iResult;
}
