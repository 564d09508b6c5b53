// Reads ahead and gathers writes for DataFile, so that an account of many
// records costs a few large system calls instead of one per 128-byte block.
// The callers still read and write one block at a time, in file order; a
// seek empties the buffer first (written out, or read-ahead dropped).
#pragma once

#include <memory>

#include "platform/Platform.h"

class BlockBuffer {
 public:
  static constexpr DWORD CAPACITY = 64 * 1024;

  // Starts over on a newly opened file.
  void Attach(HANDLE hFile);
  // Forgets the file; pending writes are dropped, not written.
  void Detach();

  // Copies up to dwSize bytes at the current position into pTo. Fewer come
  // back only at the end of the file or when the system read failed (then
  // FALSE), as with ReadFile.
  BOOL Read(void* pTo, DWORD dwSize, DWORD* pdwRead);
  // The same bytes as Read, but what is not read ahead already comes from
  // the file straight into pTo in one system read: a caller that takes many
  // blocks at once spares them the copy through the buffer.
  BOOL ReadThrough(void* pTo, DWORD dwSize, DWORD* pdwRead);
  // Gathers the bytes, writing the buffer out whenever it is full. False
  // when writing it out failed.
  bool Write(const void* pFrom, DWORD dwSize);
  // Writes out what is gathered; false when the system wrote less.
  bool Flush();
  // Drops what was read ahead, before the file position is moved.
  void DropReadAhead();

 private:
  bool Refill();

  HANDLE hFile = nullptr;
  std::unique_ptr<unsigned char[]> pData;
  DWORD iStart = 0;  // next byte to hand out (reading)
  DWORD iEnd = 0;    // end of the valid bytes (reading) or of the gathered ones (writing)
  bool bReadFailed = false;
};
