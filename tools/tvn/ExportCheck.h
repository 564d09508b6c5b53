// What the QIF and journal exports leave out of the file they write, and the warning that says so.
#pragma once

#include <iosfwd>
#include <string>

#include "records/TransactionRecord.h"

// A QIF file has one signed amount a transaction, which must be a number
// as well as each side; the journal writes each side as a move of its own.
enum class ExportedAmounts { EachSide, EachSideAndNet };

// True when the transaction can be written: its date is real (sIso is its
// YYYY-MM-DD) and its amounts are numbers. Otherwise writes one warning to
// err naming transaction iRecord, what is wrong and that it is left out of
// szFile ("the journal"), and answers false.
bool ExportableTransaction(const Transaction& t, int iRecord, ExportedAmounts amounts, const char* szFile,
                           std::string& sIso, std::ostream& err);
