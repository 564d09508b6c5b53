// Writes a whole small file in one call.
#include "storage/DataFileOutput.h"

#include "storage/StorageMessages.h"

// Writes one buffer to a file in a single call. In write mode the base class supplies a temporary
// file, which Write commits on success and drops on failure; either way the instance cannot write
// again.
DATAFILEOUTPUT::DATAFILEOUTPUT(const char* szFile, int iFileMode)
    : DATAFILEBASE(szFile, iFileMode), dwTransferred(0) {}

BOOL DATAFILEOUTPUT::Write(const void* pBuffer, DWORD dwSize) {
  dwTransferred = 0;
  if (!IsFileOpen()) return FALSE;
  bool written = true;
  if (iMode != DATAFILE_MODE_WRITE &&
      SetFilePointer(hFile, 0, nullptr, FILE_BEGIN) == INVALID_SET_FILE_POINTER)
    written = false;
  if (written) {
    DWORD put = 0;
    // A short write counts as a failure too, so partial content is not committed.
    written = WriteFile(hFile, pBuffer, dwSize, &put, nullptr) != FALSE && put == dwSize;
    dwTransferred = put;
  }
  if (iMode == DATAFILE_MODE_WRITE) {
    if (written)
      written = Commit();
    else
      CloseFile();
  }
  if (!written) {
    MessageBoxA(nullptr, WRITE_FAILED_MESSAGE, OUTPUT_WRITE_CAPTION, MB_OK);
    return FALSE;
  }
  return TRUE;
}
