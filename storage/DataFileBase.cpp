// What reading and writing a whole small file share: the path and how it is opened.
#include "storage/DataFileBase.h"

#include <cstring>

#include "storage/TextBuffers.h"

DATAFILEBASE::DATAFILEBASE(const char* szFile, int iFileMode)
    : szPath(new char[DATAFILEBASE_PATH_SIZE]()),
      iMode(iFileMode),
      iAccess(0),
      iShareMode(0),
      iCreation(OPEN_ALWAYS),
      hFile(INVALID_HANDLE_VALUE) {
  if (iMode == DATAFILE_MODE_WRITE) {
    iAccess = GENERIC_WRITE;
    iCreation = CREATE_ALWAYS;
  } else if (iMode == DATAFILE_MODE_READ) {
    // Reading needs no right to write, so a read-only file can be read.
    iAccess = GENERIC_READ;
    iCreation = OPEN_EXISTING;
  }
  // A path that does not fit is not cut to another file's name: the file
  // simply stays unopened.
  if (szFile == nullptr) return;
  std::size_t length = BoundedLength(szFile, DATAFILEBASE_PATH_SIZE);
  if (length >= DATAFILEBASE_PATH_SIZE) return;
  std::memcpy(szPath, szFile, length);

  if (iMode == DATAFILE_MODE_WRITE)
    hFile = replacement.Begin(szPath);
  else
    hFile = CreateFileA(szPath, iAccess, iShareMode, nullptr, iCreation, FILE_ATTRIBUTE_NORMAL, nullptr);
}

DATAFILEBASE::~DATAFILEBASE() {
  CloseFile();
  delete[] szPath;
}

void DATAFILEBASE::CloseFile() {
  if (replacement.IsActive())
    replacement.Abandon();
  else if (hFile != INVALID_HANDLE_VALUE)
    CloseHandle(hFile);
  hFile = INVALID_HANDLE_VALUE;
}

bool DATAFILEBASE::Commit() {
  if (!replacement.IsActive()) return false;
  bool committed = replacement.Commit();
  hFile = INVALID_HANDLE_VALUE;
  return committed;
}
