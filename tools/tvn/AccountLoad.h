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

// A record with no date, no description and no amount: the line the
// register keeps open for the next entry, which a save can leave in the
// file. The exports leave it out and check counts it apart.
bool IsBlankRecord(const Transaction& t);

// Why the file cannot be read at all: missing, a folder, no permission, in
// use, a path too long. Empty when it can be opened for reading.
std::string FileAccessProblem(const std::string& sFile);

// The checks of opening without reading the records: the file can be read,
// is an account file, and its records would fit in memory. Sets header and
// iRecords (the whole records the file holds). Answers and reports as
// LoadAccountFile.
int OpenAccountFile(const std::string& sFile, AccountHeader& header, int& iRecords, std::ostream& err);

// TVN_EXIT_OK when loaded; TVN_EXIT_REFUSED when Tavrenn would refuse the
// file; TVN_EXIT_ERROR when it cannot be read. Failures are written to err
// as one line beginning with "tvn: ".
int LoadAccountFile(const std::string& sFile, LoadedAccount& account, std::ostream& err);
