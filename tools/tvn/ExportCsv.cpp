// tvn export --csv: every transaction in file order as RFC 4180 CSV in UTF-8.
#include <cmath>
#include <ostream>
#include <string>

#include "common/ErrorReporter.h"
#include "register/model/Balances.h"
#include "tools/tvn/AccountLoad.h"
#include "tools/tvn/ToolText.h"
#include "tools/tvn/Tvn.h"

namespace {

class QuietReporter final : public ErrorReporter {
 public:
  void Report(const char*) override {}
};

// A spreadsheet takes a cell that starts with one of these for a formula
// (or, for a tab or a return, drops the start of it).
bool LooksLikeFormula(const std::string& sText) {
  return !sText.empty() && std::string("=+-@\t\r").find(sText[0]) != std::string::npos;
}

// A field is quoted when it holds a comma, a quote or a line break; quotes
// inside are doubled. A text a spreadsheet would run as a formula is
// quoted with a "'" in front, which spreadsheets take as "text as it
// stands".
std::string CsvText(const std::string& sText) {
  bool bFormula = LooksLikeFormula(sText);
  if (!bFormula && sText.find_first_of(",\"\r\n") == std::string::npos) return sText;
  std::string sQuoted = bFormula ? "\"'" : "\"";
  for (char c : sText) {
    if (c == '"') sQuoted += '"';
    sQuoted += c;
  }
  return sQuoted + "\"";
}

std::string CsvAmount(double dValue) { return dValue == 0.0 ? std::string() : PlainAmount(dValue); }

void WarnAmount(std::ostream& err, int iRecord, const char* szWhat, double dValue) {
  std::string sProblem = AmountProblem(dValue);
  if (sProblem.empty()) return;
  err << "tvn: warning: transaction " << iRecord << ": its " << szWhat << " is " << sProblem
      << "; it is left empty\n";
}

}  // namespace

int RunExportCsv(const std::string& sFile, std::ostream& out, std::ostream& err) {
  LoadedAccount account;
  int iLoaded = LoadAccountFile(sFile, account, err);
  if (iLoaded != TVN_EXIT_OK) return iLoaded;

  CreditLimit limit;
  limit.SetLimit(account.header.dCreditLimit);
  QuietReporter quiet;
  BalanceTotals totals;
  RecomputeBalances(account.list, VIEW_ALL, limit, quiet, totals);

  out << "Date,Reconciled,Description,Charge,Credit,Balance\r\n";
  int iRecord = 0;
  bool bPreviousBalanceFine = true;
  for (TransactionNode* pNode = account.list.pHead; pNode != nullptr && iRecord < account.iRecords;
       pNode = pNode->pNext) {
    ++iRecord;
    const Transaction& t = *pNode->pTransaction;
    // The line kept open for the next entry is no transaction; a program
    // reading the file would take its empty date for an error.
    if (IsBlankRecord(t)) continue;
    std::string sDate;
    if (t.szDateKey[0] != '\0' && !KeyToIsoDate(t.szDateKey, sDate)) {
      err << "tvn: warning: transaction " << iRecord << " has a damaged date; its Date is left empty\n";
    }
    double dCharge = t.dCharge;
    double dCredit = t.dCredit;
    WarnAmount(err, iRecord, "charge", dCharge);
    WarnAmount(err, iRecord, "credit", dCredit);
    // A balance that goes wrong by itself, from amounts that are each fine
    // but too large together, is named where it happens; the balances
    // after it are left empty as well without saying it again.
    bool bBalanceFine = AmountProblem(pNode->dBalance).empty();
    if (!bBalanceFine && bPreviousBalanceFine && AmountProblem(dCharge).empty() &&
        AmountProblem(dCredit).empty()) {
      WarnAmount(err, iRecord, "running balance", pNode->dBalance);
    }
    bPreviousBalanceFine = bBalanceFine;
    out << sDate << "," << (IsReconciled(t) ? "R" : "") << ","
        << CsvText(ExportText(t.szDescription, DESCRIPTION_SIZE)) << "," << CsvAmount(dCharge) << ","
        << CsvAmount(dCredit) << "," << PlainAmount(pNode->dBalance) << "\r\n";
  }
  return TVN_EXIT_OK;
}
