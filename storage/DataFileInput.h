// Reads a whole small file in one call.
#pragma once

#include "storage/DataFileBase.h"

class DATAFILEINPUT : public virtual DATAFILEBASE {
 public:
  // Opens the existing file for reading, exclusively.
  explicit DATAFILEINPUT(const char* szFile);

  // Reads the whole file into pBuffer, which holds dwCapacity bytes. 1 when
  // every byte of the file was read. 0 when the file is missing or cannot be
  // opened, is empty ("The file was empty." is shown), is larger than the
  // buffer, or the read failed or came up short; the file is then closed.
  int Read(void* pBuffer, DWORD dwCapacity);

  DWORD dwTransferred;  // the file size found by Read
};
