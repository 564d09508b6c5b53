// What a HANDLE points to in this layer: an open file or a running folder
// search. Handles are checked against the set of live objects before use, so
// a stale or made-up handle answers ERROR_INVALID_HANDLE instead of touching
// freed memory.
#pragma once

#include <string>
#include <vector>

#include "platform/PlatformFiles.h"

struct KernelObject {
  enum class Kind { File, Search };

  explicit KernelObject(Kind k) : kind(k) {}
  virtual ~KernelObject() = default;

  Kind kind;
};

struct FileObject : KernelObject {
  explicit FileObject(int descriptor) : KernelObject(Kind::File), fd(descriptor) {}
  int fd;
};

struct SearchObject : KernelObject {
  SearchObject() : KernelObject(Kind::Search) {}
  std::vector<WIN32_FIND_DATAA> entries;
  std::size_t next = 0;
};

// Registers a new object and answers its handle.
HANDLE RegisterKernelObject(KernelObject* object);
// The live object behind a handle when it is of the kind asked for, else
// nullptr (and the last error is ERROR_INVALID_HANDLE).
FileObject* LookUpFile(HANDLE handle);
SearchObject* LookUpSearch(HANDLE handle);
// Removes the object from the live set and deletes it. False when the handle
// is not a live object of that kind.
bool ReleaseKernelObject(HANDLE handle, KernelObject::Kind kind);
