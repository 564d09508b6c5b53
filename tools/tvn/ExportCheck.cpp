// The checks the QIF and journal exports make before they write a transaction.
#include "tools/tvn/ExportCheck.h"

#include <ostream>

#include "tools/tvn/ToolText.h"

// Tests the date first, then the charge, then the credit, and stops at the first problem, so a
// transaction with several of them still gets a single warning; sIso is already filled when an
// amount is turned down.
bool ExportableTransaction(const Transaction& t, int iRecord, ExportedAmounts amounts, const char* szFile,
                           std::string& sIso, std::ostream& err) {
  if (!KeyToIsoDate(t.szDateKey, sIso)) {
    err << "tvn: warning: transaction " << iRecord << " has no valid date and is left out of " << szFile
        << "\n";
    return false;
  }
  std::string sProblem;
  if (!AmountProblem(t.dCharge).empty()) {
    sProblem = "its charge is " + AmountProblem(t.dCharge);
  } else if (!AmountProblem(t.dCredit).empty()) {
    sProblem = "its credit is " + AmountProblem(t.dCredit);
  } else if (amounts == ExportedAmounts::EachSideAndNet && !AmountProblem(t.dCredit - t.dCharge).empty()) {
    // Two finite sides can still overflow together: 1e308 less -1e308 is infinity.
    sProblem = "its amount is " + AmountProblem(t.dCredit - t.dCharge);
  }
  if (sProblem.empty()) return true;
  err << "tvn: warning: transaction " << iRecord << ": " << sProblem << "; it is left out of " << szFile
      << "\n";
  return false;
}
