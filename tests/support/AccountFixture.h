// Small account files for tests: a header and transaction records written
// byte for byte as the program writes them, and the records read back.
#pragma once

#include <string>
#include <vector>

#include "records/AccountHeader.h"
#include "records/TransactionRecord.h"
#include "support/FileBytes.h"

// A transaction with its date given as a DateKey ("20070105"; "" for none);
// the year and day of the year are worked out from it.
Transaction MakeTransaction(const char* szMark, const char* szDateKey, const char* szDescription,
                            double dCharge, double dCredit);
// n open transactions, one a day from 2007-01-01 on, each a charge of
// (i + 1) dollars, described "Item <i>".
std::vector<Transaction> NumberedTransactions(int n, int iFirstNumber = 0);

AccountHeader MakeHeader(const char* szName, double dCreditLimit);

// Writes the header and the records to szPath; false when it cannot.
bool WriteAccountFile(const std::string& sPath, const AccountHeader& header,
                      const std::vector<Transaction>& aRecords);
// The records of an account file (everything after its header).
std::vector<Transaction> ReadAccountRecords(const std::string& sPath);
// The bytes of the file the program would write for this header and list.
std::string AccountFileBytes(const AccountHeader& header, const std::vector<Transaction>& aRecords);

// Compares two records byte for byte.
bool SameRecord(const Transaction& a, const Transaction& b);
