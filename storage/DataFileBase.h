// The common part of the two classes that read or write a whole small file
// (the options file) in one call: the path, the way the file is opened, and
// the handle, which is opened by the constructor and closed by the
// destructor. An instance lives for one read or one write.
#pragma once

#include "platform/Platform.h"
#include "storage/AtomicReplacement.h"

// A path of at most 771 characters and the terminator.
constexpr std::size_t DATAFILEBASE_PATH_SIZE = 772;

// The ways a DATAFILEBASE opens its file.
constexpr int DATAFILE_MODE_WRITE = 0;  // replace the whole file
constexpr int DATAFILE_MODE_READ = 1;   // read an existing file

class DATAFILEBASE {
 public:
  DATAFILEBASE(const char* szFile, int iFileMode);
  ~DATAFILEBASE();
  DATAFILEBASE(const DATAFILEBASE&) = delete;
  DATAFILEBASE& operator=(const DATAFILEBASE&) = delete;

  bool IsFileOpen() const { return hFile != INVALID_HANDLE_VALUE; }
  // Closes the handle at once; the destructor then has nothing to close. In
  // write mode the content written so far is dropped, not committed.
  void CloseFile();

  char* szPath;  // DATAFILEBASE_PATH_SIZE bytes
  int iMode;
  DWORD iAccess;
  DWORD iShareMode;
  DWORD iCreation;
  HANDLE hFile;

 protected:
  // Write mode writes into a temporary file that Commit puts in the file's
  // place; false when that failed (the file is then as it was).
  bool Commit();

 private:
  AtomicReplacement replacement;
};
