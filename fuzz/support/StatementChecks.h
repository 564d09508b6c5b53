// What must hold for every statement a reader accepts and for every refusal.
#pragma once

#include <string>

#include "import/StatementDates.h"
#include "import/StatementFile.h"
#include "records/TransactionRecord.h"
#include "support/FuzzDriver.h"

// A result of NeedsCsvMapping passes unchecked, because there is neither a statement nor a refusal
// to judge; callers that rule it out test for it themselves.
inline void CheckStatementResult(StatementReadResult result, const Statement& statement,
                                 const std::string& sError) {
  if (result == StatementReadResult::Refused) {
    FUZZ_REQUIRE(!sError.empty());
    // A refusal must fit on one line.
    FUZZ_REQUIRE(sError.find('\n') == std::string::npos);
    return;
  }
  if (result != StatementReadResult::Read) return;
  FUZZ_REQUIRE(!statement.aLines.empty());
  FUZZ_REQUIRE(statement.aLines.size() <= MAX_STATEMENT_LINES);
  FUZZ_REQUIRE(IsStatementDate(statement.start) && IsStatementDate(statement.end));
  for (const StatementLine& line : statement.aLines) {
    FUZZ_REQUIRE(IsStatementDate(line.date));
    FUZZ_REQUIRE(line.iCents <= MAX_LINE_CENTS && line.iCents >= -MAX_LINE_CENTS);
    // Strictly less, which leaves room for a closing zero within DESCRIPTION_SIZE.
    FUZZ_REQUIRE(line.sDescription.size() < DESCRIPTION_SIZE);
    for (char c : line.sDescription) {
      // Where char is signed, bytes from 0x80 up would be negative and fail the test for control
      // characters.
      const unsigned char b = static_cast<unsigned char>(c);
      FUZZ_REQUIRE(b >= 0x20 && b != 0x7F);
    }
  }
}
