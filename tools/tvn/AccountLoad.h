// Reading an account file the way Tavrenn opens it: the header, the type
// check, then every whole record in file order into a transaction list, and
// one blank transaction when the file holds none.
#pragma once

#include <iosfwd>
#include <string>

#include "records/AccountHeader.h"
#include "register/model/TransactionList.h"

struct LoadedAccount {
  AccountHeader header{};
  TransactionList list;
  int iRecords = 0;  // the records read from the file (the blank line not counted)
};

// Why the file cannot be read at all: missing, a folder, no permission, in
// use, a path too long. Empty when it can be opened for reading.
std::string FileAccessProblem(const std::string& sFile);

// TVN_EXIT_OK when loaded; TVN_EXIT_REFUSED when Tavrenn would refuse the
// file; TVN_EXIT_ERROR when it cannot be read. Failures are written to err
// as one line beginning with "tvn: ".
int LoadAccountFile(const std::string& sFile, LoadedAccount& account, std::ostream& err);
