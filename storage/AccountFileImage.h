// An account file's bytes exactly as one read took them, with the file's
// identity from when that read began: what opening leaves behind, so that
// telling a change by another program and the undo history's first state
// need not read the file again.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/Platform.h"
#include "records/AccountHeader.h"
#include "records/TransactionRecord.h"

class AccountFileImage {
 public:
  // Every byte read, header first, to the end of the file as it was then.
  std::vector<unsigned char> aBytes;
  FILE_IDENTITY identity{};
  // Every byte the read took is here, and the identity is known: without
  // it (memory ran out for the bytes) the image tells nothing.
  bool bWhole = false;
  // The records the read put in the list (0: the file held none and the
  // list was given one blank transaction).
  int iRecords = 0;

  // The list's transactions as the read left them: each record's texts cut
  // as the reader cuts them, and blank where the file ended before the
  // count taken at its start.
  void Records(std::vector<Transaction>& aOut) const;
};
