// Writes a whole small file in one call.
#pragma once

#include "storage/DataFileBase.h"

class DATAFILEOUTPUT : public virtual DATAFILEBASE {
 public:
  // Mode DATAFILE_MODE_WRITE (the program's only use) prepares to replace
  // the file, or to create it when it is missing.
  DATAFILEOUTPUT(const char* szFile, int iFileMode);

  // Writes dwSize bytes at the start of the file. In write mode the new
  // content replaces the file only once it is whole and on the disk; the
  // instance is then done. Non-zero on success. 0 without a message when the
  // file could not be opened; 0 after "An error occured trying to write to
  // the file." when writing failed, the file then being as it was.
  BOOL Write(const void* pBuffer, DWORD dwSize);

  DWORD dwTransferred;  // bytes written by the last Write
};
