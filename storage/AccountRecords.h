// The one way an account's transactions come from its file into a list: the
// program's opening, the tvn tool and the benchmarks all read through here.
#pragma once

#include <cstdint>

#include "register/model/BalanceWalk.h"
#include "register/model/TransactionList.h"
#include "storage/AccountFileReader.h"
#include "storage/DataFile.h"

// What one transaction read from a file takes in the list.
constexpr std::uint64_t TRANSACTION_FOOTPRINT = sizeof(Transaction) + sizeof(TransactionNode);

// How many transactions this process could hold in memory now: what the
// machine has free (its physical memory and swap, or the control group's
// limit) and what the process may still take (its address-space and data
// limits), whichever is less.
std::uint64_t TransactionRoom();

// Empties the list, opens szPath with file and appends its iCount records
// (from byte 128, in file order, each as DataFile::ReadRecord reads it) or,
// when iCount is 0, one blank transaction, so that a register is never
// empty. Records the file no longer holds when they are read come in blank.
// Answers ACCOUNT_READ_OK, ACCOUNT_READ_CANNOT_OPEN ("Unable to open account
// %s." shown by file), ACCOUNT_READ_TOO_MANY (iCount beyond TransactionRoom,
// found before anything is allocated or read) or ACCOUNT_READ_NO_MEMORY; on
// a failure the list is left empty: half an account would be saved over the
// whole file.
int ReadAccountRecords(DataFile& file, const char* szPath, int iCount, TransactionList& list);
// The same from file's current position, in a file it has open already
// (left open), for a count the caller has held against TransactionRoom:
// ACCOUNT_READ_OK or ACCOUNT_READ_NO_MEMORY. With pWalk, every run of
// records is fed to it as soon as it is read.
int ReadRecordsOfOpenFile(DataFile& file, int iCount, TransactionList& list, BalanceWalk* pWalk = nullptr);
