// The read-ahead and gathered writes behind DataFile.
#include "storage/BlockBuffer.h"

#include <cstring>

// One buffer serves both directions: reading hands out the bytes between iStart and iEnd, while
// writing appends at iEnd and leaves iStart alone. Nothing records which direction is in use, so
// the buffer has to be emptied with Flush or DropReadAhead before the caller switches or moves the
// file position. Detach never closes the handle. The memory allocated by the first Attach is kept
// for later files.
void BlockBuffer::Attach(HANDLE h) {
  hFile = h;
  iStart = 0;
  iEnd = 0;
  bReadFailed = false;
  if (!pData) pData.reset(new unsigned char[CAPACITY]);
}

void BlockBuffer::Detach() {
  hFile = nullptr;
  iStart = 0;
  iEnd = 0;
  bReadFailed = false;
}

bool BlockBuffer::Refill() {
  iStart = 0;
  iEnd = 0;
  DWORD got = 0;
  if (ReadFile(hFile, pData.get(), CAPACITY, &got, nullptr) == FALSE) bReadFailed = true;
  iEnd = got;
  return got > 0;
}

BOOL BlockBuffer::Read(void* pTo, DWORD dwSize, DWORD* pdwRead) {
  *pdwRead = 0;
  if (hFile == nullptr || !pData) return ReadFile(hFile, pTo, dwSize, pdwRead, nullptr);
  auto* at = static_cast<unsigned char*>(pTo);
  while (*pdwRead < dwSize) {
    // With 28 bytes left, a request for 128 copies those 28, refills, then copies 100 more.
    if (iStart == iEnd && (bReadFailed || !Refill())) break;
    DWORD part = iEnd - iStart;
    if (part > dwSize - *pdwRead) part = dwSize - *pdwRead;
    std::memcpy(at + *pdwRead, pData.get() + iStart, part);
    iStart += part;
    *pdwRead += part;
  }
  return bReadFailed && *pdwRead < dwSize ? FALSE : TRUE;
}

BOOL BlockBuffer::ReadThrough(void* pTo, DWORD dwSize, DWORD* pdwRead) {
  *pdwRead = 0;
  if (hFile == nullptr || !pData) return ReadFile(hFile, pTo, dwSize, pdwRead, nullptr);
  auto* at = static_cast<unsigned char*>(pTo);
  DWORD part = iEnd - iStart;
  if (part > dwSize) part = dwSize;
  std::memcpy(at, pData.get() + iStart, part);
  iStart += part;
  *pdwRead = part;
  if (part == dwSize) return TRUE;
  // Once a system read has failed nothing more is read, as with Read.
  if (bReadFailed) return FALSE;
  DWORD got = 0;
  // The buffer is drained by now and the file position lies just past what it held, so this read
  // continues without a gap.
  const BOOL result = ReadFile(hFile, at + part, dwSize - part, &got, nullptr);
  *pdwRead += got;
  if (result == FALSE) bReadFailed = true;
  return result;
}

bool BlockBuffer::Write(const void* pFrom, DWORD dwSize) {
  if (hFile == nullptr || !pData) return false;
  const auto* from = static_cast<const unsigned char*>(pFrom);
  bool ok = true;
  while (dwSize > 0) {
    // Flush empties the buffer even when it fails, so there is room again and the loop ends.
    if (iEnd == CAPACITY && !Flush()) ok = false;
    DWORD part = CAPACITY - iEnd;
    if (part > dwSize) part = dwSize;
    std::memcpy(pData.get() + iEnd, from, part);
    iEnd += part;
    from += part;
    dwSize -= part;
  }
  return ok;
}

bool BlockBuffer::Flush() {
  if (iEnd == 0) return true;
  DWORD written = 0;
  bool ok =
      hFile != nullptr && WriteFile(hFile, pData.get(), iEnd, &written, nullptr) != FALSE && written == iEnd;
  iEnd = 0;
  return ok;
}

void BlockBuffer::DropReadAhead() {
  iStart = 0;
  iEnd = 0;
  bReadFailed = false;
}
