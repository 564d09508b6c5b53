// Input and output of account files in 128-byte blocks. One instance serves
// every account operation; each operation opens the file, reads or writes
// its blocks and closes it again, so no handle outlives an operation.
//
// Reading needs read access only. Writing never touches the account file in
// place: OpenForWrite opens a temporary file beside it and Close puts that
// file in the account file's place in one step, after every block has been
// written and forced to the disk. A save that fails anywhere shows "Unable
// to save account %s." and leaves the previous file whole.
//
// The blocks pass through a buffer, so that a large account takes a few
// system calls rather than one per block; the order of the calls and their
// meaning are as if each block went straight to the file.
#pragma once

#include <vector>

#include "platform/Platform.h"
#include "records/AccountHeader.h"
#include "records/TransactionRecord.h"
#include "storage/AtomicReplacement.h"
#include "storage/BlockBuffer.h"

// A path of at most 259 characters and the terminator.
constexpr std::size_t DATAFILE_PATH_SIZE = MAX_PATH;

class DataFile {
 public:
  DataFile();
  ~DataFile();
  DataFile(const DataFile&) = delete;
  DataFile& operator=(const DataFile&) = delete;

  // Starts writing the account file at szFile (created if it is missing).
  // When that cannot be done the save message has been shown and the block
  // writes that follow do nothing.
  void OpenForWrite(const char* szFile);
  // 1 when the file is open for reading; 0 after "Unable to open account
  // %s." has been shown.
  int OpenForRead(const char* szFile);
  // Ends the operation. After a write this is the moment the new file takes
  // the old one's place; a write that failed at any step shows the save
  // message here and answers FALSE.
  BOOL Close();

  BOOL ReadHeader(AccountHeader* pHeader);
  void ReadRecord(Transaction* pRecord);
  // Reads the next iCount records into the array at pFirst, each as
  // ReadRecord reads it (texts cut at their fields' width). What the file
  // no longer holds (it ended or a read failed) is left zero-filled, every
  // byte of the array being written either way. Answers the records read
  // whole.
  int ReadRecords(Transaction* pFirst, int iCount);
  // Reads what is left of the file, to its end; answers the bytes read.
  // Only of use while the bytes are kept (below).
  std::size_t ReadToEnd();
  // From here to the end of the operation (Close), every byte the reads
  // above take from the file is appended to *pBytes as the file holds it,
  // before any text is cut; null stops it sooner.
  // Should memory run out for them, the bytes kept so far are dropped and
  // no more are kept.
  void KeepReadBytes(std::vector<unsigned char>* pBytes) {
    pKeptBytes = pBytes;
    bKeepingFailed = false;
  }
  // False when memory ran out for the bytes since KeepReadBytes.
  bool KeptEveryByte() const { return !bKeepingFailed; }
  BOOL WriteHeader(const AccountHeader* pHeader);
  void WriteRecord(const Transaction* pRecord);
  // Moves to the first record (byte 128); -1 when no file is open.
  long SeekFirstRecord();
  int IsOpen() const { return hFile != nullptr ? 1 : 0; }
  // While set, failures are not shown (the caller tells the user itself).
  void SetQuiet(bool bNowQuiet) { bQuiet = bNowQuiet; }

  // The number of whole records in the file; 0 when it cannot be opened, is
  // empty ("The file was empty." is shown) or is too short for a header.
  int FileCountAcctRecords(const char* szFile);
  // True when the path names anything, a folder included.
  bool Exists(const char* szFile) const;

  char* szPath;  // DATAFILE_PATH_SIZE bytes
  DWORD iAccess;
  DWORD iShareMode;
  DWORD iCreation;
  HANDLE hFile;

 private:
  // Copies the path; false (and nothing copied) when it does not fit.
  bool TakePath(const char* szFile);
  void ShowPathMessage(const char* szFormat, const char* szCaption, const char* szFile) const;
  void DropOpenFile();
  void Keep(const void* pBytes, std::size_t iCount);

  AtomicReplacement replacement;
  BlockBuffer buffer;
  bool bWriting = false;
  bool bWriteFailed = false;
  bool bQuiet = false;
  std::vector<unsigned char>* pKeptBytes = nullptr;
  bool bKeepingFailed = false;
};

// The program's one account file object.
extern DataFile TheDataFile;
