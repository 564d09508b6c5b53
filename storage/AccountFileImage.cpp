// The transactions an opened account began with, rebuilt from its bytes.
#include "storage/AccountFileImage.h"

#include <cstring>

#include "storage/BlockTexts.h"

void AccountFileImage::Records(std::vector<Transaction>& aOut) const {
  const std::size_t iCount = iRecords > 0 ? static_cast<std::size_t>(iRecords) : 1;
  aOut.assign(iCount, Transaction{});
  // An image shorter than its header must stop here, or the unsigned subtraction below would wrap
  // to a huge length.
  if (iRecords <= 0 || aBytes.size() <= ACCOUNT_BLOCK_SIZE) return;
  const std::size_t iHave = aBytes.size() - ACCOUNT_BLOCK_SIZE;
  // With three 128-byte records counted but only 300 bytes after the header, 300 are copied and
  // the third record keeps a blank tail.
  const std::size_t iCopy = iHave < iCount * sizeof(Transaction) ? iHave : iCount * sizeof(Transaction);
  std::memcpy(aOut.data(), aBytes.data() + ACCOUNT_BLOCK_SIZE, iCopy);
  TerminateRecordTexts(aOut.data(), static_cast<int>(iCount));
}
