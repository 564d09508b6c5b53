// The one way an account's transactions come from its file into a list: the
// program's opening, the tvn tool and the benchmarks all read through here.
#pragma once

#include "register/model/TransactionList.h"
#include "storage/AccountFileReader.h"
#include "storage/DataFile.h"

// Empties the list, opens szPath with file and appends its iCount records
// (from byte 128, in file order, each as DataFile::ReadRecord reads it) or,
// when iCount is 0, one blank transaction, so that a register is never
// empty. Records the file no longer holds when they are read come in blank.
// Answers ACCOUNT_READ_OK, ACCOUNT_READ_CANNOT_OPEN ("Unable to open account
// %s." shown by file) or ACCOUNT_READ_NO_MEMORY; on a failure the list is
// left empty: half an account would be saved over the whole file.
int ReadAccountRecords(DataFile& file, const char* szPath, int iCount, TransactionList& list);
