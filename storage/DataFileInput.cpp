// Reads a whole small file in one call.
#include "storage/DataFileInput.h"

#include "storage/StorageMessages.h"

DATAFILEINPUT::DATAFILEINPUT(const char* szFile)
    : DATAFILEBASE(szFile, DATAFILE_MODE_READ), dwTransferred(0) {}

int DATAFILEINPUT::Read(void* pBuffer, DWORD dwCapacity) {
  if (!IsFileOpen()) return 0;
  DWORD high = 0;
  dwTransferred = GetFileSize(hFile, &high);
  if (dwTransferred == INVALID_FILE_SIZE && GetLastError() != ERROR_SUCCESS) {
    CloseFile();
    return 0;
  }
  if (dwTransferred == 0 && high == 0) {
    CloseFile();
    MessageBoxA(nullptr, EMPTY_FILE_MESSAGE, INPUT_READ_CAPTION, MB_OK);
    return 0;
  }
  // More than the buffer holds is not what this file should contain; none
  // of it is read, and no byte lands beyond the buffer.
  if (high != 0 || dwTransferred > dwCapacity || pBuffer == nullptr) {
    CloseFile();
    return 0;
  }
  DWORD read = 0;
  if (ReadFile(hFile, pBuffer, dwTransferred, &read, nullptr) == FALSE || read < dwTransferred) {
    CloseFile();
    return 0;
  }
  return 1;
}
