// Account files read and written in 128-byte blocks.
#include "storage/DataFile.h"

#include <climits>
#include <cstdint>
#include <cstring>
#include <new>

#include "common/ProgramGlobals.h"
#include "storage/BlockTexts.h"
#include "storage/StorageMessages.h"
#include "storage/TextBuffers.h"

// Reads and writes account files as one header block followed by transaction blocks, through a
// single shared object. An operation runs as open, block calls, Close, and opening first drops
// whatever an earlier one left unfinished. Reads come through the buffer, are copied aside by Keep
// when asked for, and then have their texts terminated. Writes go to a temporary replacement; a
// failed block is remembered in bWriteFailed, and Close uses that flag to commit or abandon.
DataFile TheDataFile;

DataFile::DataFile()
    : szPath(new char[DATAFILE_PATH_SIZE]()),
      iAccess(GENERIC_READ | GENERIC_WRITE),
      iShareMode(0),
      iCreation(OPEN_EXISTING),
      hFile(nullptr) {}

DataFile::~DataFile() {
  DropOpenFile();
  delete[] szPath;
}

bool DataFile::TakePath(const char* szFile) {
  std::memset(szPath, 0, DATAFILE_PATH_SIZE);
  if (szFile == nullptr) return false;
  std::size_t length = BoundedLength(szFile, DATAFILE_PATH_SIZE);
  // 259 characters fit and 260 are refused, as the terminator needs the last byte; the zeroing
  // above supplies it.
  if (length >= DATAFILE_PATH_SIZE) return false;
  std::memcpy(szPath, szFile, length);
  return true;
}

void DataFile::ShowPathMessage(const char* szFormat, const char* szCaption, const char* szFile) const {
  if (bQuiet) return;
  char szMessage[MESSAGE_BUFFER_SIZE];
  wsprintfA(szMessage, szFormat, szFile != nullptr ? szFile : "");
  MessageBoxA(hMainWnd, szMessage, szCaption, MB_OK | MB_ICONINFORMATION);
}

// An operation that was left unfinished is ended without a trace: a pending
// write is dropped, never committed half done.
void DataFile::DropOpenFile() {
  pKeptBytes = nullptr;
  buffer.Detach();
  // A handle that came from replacement.Begin is left to replacement to end; only one opened by
  // CreateFileA is closed here.
  if (bWriting) {
    replacement.Abandon();
  } else if (hFile != nullptr) {
    CloseHandle(hFile);
  }
  hFile = nullptr;
  bWriting = false;
  bWriteFailed = false;
}

void DataFile::OpenForWrite(const char* szFile) {
  DropOpenFile();
  iCreation = CREATE_ALWAYS;
  iAccess = GENERIC_READ | GENERIC_WRITE;
  if (!TakePath(szFile)) {
    ShowPathMessage(SAVE_FAILED_FORMAT, FILE_WRITE_ERROR_CAPTION, szFile);
    return;
  }
  HANDLE h = replacement.Begin(szPath);
  if (h == INVALID_HANDLE_VALUE) {
    ShowPathMessage(SAVE_FAILED_FORMAT, FILE_WRITE_ERROR_CAPTION, szPath);
    return;
  }
  hFile = h;
  bWriting = true;
  buffer.Attach(hFile);
}

int DataFile::OpenForRead(const char* szFile) {
  DropOpenFile();
  iCreation = OPEN_EXISTING;
  // Reading asks for read access alone, and the file's attributes are left
  // as the user set them: a read-only account opens as it is.
  iAccess = GENERIC_READ;
  if (!TakePath(szFile)) {
    ShowPathMessage(OPEN_FAILED_FORMAT, FILE_READ_ERROR_CAPTION, szFile);
    return 0;
  }
  HANDLE h = CreateFileA(szPath, iAccess, iShareMode, nullptr, iCreation, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    ShowPathMessage(OPEN_FAILED_FORMAT, FILE_READ_ERROR_CAPTION, szPath);
    return 0;
  }
  hFile = h;
  buffer.Attach(hFile);
  return 1;
}

BOOL DataFile::Close() {
  pKeptBytes = nullptr;
  // Blocks still in the buffer must reach the temporary file before Commit. A failed flush counts
  // like any earlier failed write, so the replacement is abandoned.
  if (bWriting && !buffer.Flush()) bWriteFailed = true;
  buffer.Detach();
  if (!bWriting) {
    BOOL result = CloseHandle(hFile);
    hFile = nullptr;
    return result;
  }
  bool committed = false;
  if (bWriteFailed)
    replacement.Abandon();
  else
    committed = replacement.Commit();
  hFile = nullptr;
  bWriting = false;
  bWriteFailed = false;
  if (!committed) {
    ShowPathMessage(SAVE_FAILED_FORMAT, FILE_WRITE_ERROR_CAPTION, szPath);
    return FALSE;
  }
  return TRUE;
}

void DataFile::Keep(const void* pBytes, std::size_t iCount) {
  if (pKeptBytes == nullptr || iCount == 0) return;
  const auto* p = static_cast<const unsigned char*>(pBytes);
  try {
    pKeptBytes->insert(pKeptBytes->end(), p, p + iCount);
  } catch (const std::bad_alloc&) {
    // The reading itself goes on: the bytes are only a help to whoever
    // asked for them.
    std::vector<unsigned char>().swap(*pKeptBytes);
    pKeptBytes = nullptr;
    bKeepingFailed = true;
  }
}

BOOL DataFile::ReadHeader(AccountHeader* pHeader) {
  DWORD read = 0;
  BOOL result = buffer.Read(pHeader, sizeof(AccountHeader), &read);
  // Keep runs before the texts are terminated, because termination may change bytes and the kept
  // copy has to match the file. It gets just the bytes really read.
  Keep(pHeader, read);
  TerminateHeaderTexts(*pHeader);
  return result;
}

void DataFile::ReadRecord(Transaction* pRecord) {
  DWORD read = 0;
  buffer.Read(pRecord, sizeof(Transaction), &read);
  Keep(pRecord, read);
  TerminateRecordTexts(*pRecord);
}

int DataFile::ReadRecords(Transaction* pFirst, int iCount) {
  if (iCount <= 0) return 0;
  // One system read takes at most this much, a whole number of records.
  constexpr std::size_t PART_LIMIT = std::size_t{1} << 30;
  const std::size_t iSize = static_cast<std::size_t>(iCount) * sizeof(Transaction);
  auto* pBytes = reinterpret_cast<unsigned char*>(pFirst);
  std::size_t iDone = 0;
  while (iDone < iSize) {
    // With 128-byte records, 10,000,000 of them are 1,280,000,000 bytes, asked for as
    // 1,073,741,824 and then 206,258,176.
    const std::size_t iPart = iSize - iDone < PART_LIMIT ? iSize - iDone : PART_LIMIT;
    DWORD got = 0;
    buffer.ReadThrough(pBytes + iDone, static_cast<DWORD>(iPart), &got);
    Keep(pBytes + iDone, got);
    iDone += got;
    if (got < iPart) break;  // the end of the file, or a failed read
  }
  // The rest is cleared before the texts are terminated, so that step does not work on
  // uninitialised records.
  if (iDone < iSize) std::memset(pBytes + iDone, 0, iSize - iDone);
  TerminateRecordTexts(pFirst, iCount);
  // The division drops a record cut short: 300 bytes read at 128 a record answer 2, though the
  // third slot still holds the 44 bytes that arrived.
  return static_cast<int>(iDone / sizeof(Transaction));
}

std::size_t DataFile::ReadToEnd() {
  unsigned char aPart[4096];
  std::size_t iTotal = 0;
  for (;;) {
    DWORD got = 0;
    const BOOL result = buffer.ReadThrough(aPart, sizeof aPart, &got);
    Keep(aPart, got);
    iTotal += got;
    // The last part is kept and counted before this test, so bytes delivered by a failing read are
    // included.
    if (result == FALSE || got == 0) return iTotal;
  }
}

BOOL DataFile::WriteHeader(const AccountHeader* pHeader) {
  if (!bWriting) return WriteFile(hFile, pHeader, sizeof(AccountHeader), nullptr, nullptr);
  if (!buffer.Write(pHeader, sizeof(AccountHeader))) {
    bWriteFailed = true;
    return FALSE;
  }
  return TRUE;
}

void DataFile::WriteRecord(const Transaction* pRecord) {
  if (!bWriting) {
    WriteFile(hFile, pRecord, sizeof(Transaction), nullptr, nullptr);
    return;
  }
  if (!buffer.Write(pRecord, sizeof(Transaction))) bWriteFailed = true;
}

long DataFile::SeekFirstRecord() {
  if (hFile == nullptr) return -1;
  // Buffered data belongs to the current position. Pending blocks are therefore written out before
  // the file pointer moves, and bytes read ahead are dropped, or the next read would return data
  // from the old place.
  if (bWriting) {
    if (!buffer.Flush()) bWriteFailed = true;
  } else {
    buffer.DropReadAhead();
  }
  DWORD at = SetFilePointer(hFile, static_cast<LONG>(ACCOUNT_BLOCK_SIZE), nullptr, FILE_BEGIN);
  if (at == INVALID_SET_FILE_POINTER) {
    // Blocks written after a failed move would land in the wrong place, so Close must not commit
    // them.
    if (bWriting) bWriteFailed = true;
    return -1;
  }
  return static_cast<long>(at);
}

int DataFile::FileCountAcctRecords(const char* szFile) {
  if (OpenForRead(szFile) == 0) return 0;
  DWORD high = 0;
  DWORD low = GetFileSize(hFile, &high);
  // INVALID_FILE_SIZE can also be the genuine low half of a large size, so the last error decides.
  // It is read before Close, whose own system calls could change it.
  bool sized = !(low == INVALID_FILE_SIZE && GetLastError() != ERROR_SUCCESS);
  Close();
  if (!sized) return 0;
  std::uint64_t size = (static_cast<std::uint64_t>(high) << 32) | low;
  if (size == 0) {
    MessageBoxA(nullptr, EMPTY_FILE_MESSAGE, COUNT_RECORDS_CAPTION, MB_OK);
    return 0;
  }
  // A file too short for its header holds no record; the subtraction must
  // not wrap around into a huge count.
  if (size < ACCOUNT_BLOCK_SIZE) return 0;
  // The header block is taken off and a partial last block ignored: 562 bytes give (562 - 128) /
  // 128 = 3 records. The cap below keeps a huge count from overflowing int.
  std::uint64_t count = (size - ACCOUNT_BLOCK_SIZE) / ACCOUNT_BLOCK_SIZE;
  return count > static_cast<std::uint64_t>(INT_MAX) ? INT_MAX : static_cast<int>(count);
}

bool DataFile::Exists(const char* szFile) const {
  if (szFile == nullptr || szFile[0] == '\0') return false;
  return GetFileAttributesA(szFile) != INVALID_FILE_ATTRIBUTES;
}
