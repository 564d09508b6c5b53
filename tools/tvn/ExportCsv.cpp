// tvn export --csv: every transaction in file order as RFC 4180 CSV in UTF-8.
#include <cmath>
#include <ostream>
#include <string>

#include "common/ErrorReporter.h"
#include "platform/CodePage1252.h"
#include "register/model/Balances.h"
#include "tools/tvn/AccountLoad.h"
#include "tools/tvn/ToolText.h"
#include "tools/tvn/Tvn.h"

namespace {

class QuietReporter final : public ErrorReporter {
 public:
  void Report(const char*) override {}
};

// A field is quoted when it holds a comma, a quote or a line break; quotes
// inside are doubled.
std::string CsvField(const std::string& sText) {
  if (sText.find_first_of(",\"\r\n") == std::string::npos) return sText;
  std::string sQuoted = "\"";
  for (char c : sText) {
    if (c == '"') sQuoted += '"';
    sQuoted += c;
  }
  return sQuoted + "\"";
}

std::string CsvAmount(double dValue) { return dValue == 0.0 ? std::string() : PlainAmount(dValue); }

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
  for (TransactionNode* pNode = account.list.pHead; pNode != nullptr && iRecord < account.iRecords;
       pNode = pNode->pNext) {
    ++iRecord;
    const Transaction& t = *pNode->pTransaction;
    std::string sDate;
    if (t.szDateKey[0] != '\0' && !KeyToIsoDate(t.szDateKey, sDate)) {
      err << "tvn: warning: transaction " << iRecord << " has a damaged date; its Date is left empty\n";
    }
    double dCharge = t.dCharge;
    double dCredit = t.dCredit;
    for (double dAmount : {dCharge, dCredit, pNode->dBalance}) {
      if (!std::isfinite(dAmount)) {
        err << "tvn: warning: transaction " << iRecord
            << " holds an amount that is not a number; it is left empty\n";
        break;
      }
    }
    out << sDate << "," << (IsReconciled(t) ? "R" : "") << ","
        << CsvField(Cp1252ToUtf8(t.szDescription, DESCRIPTION_SIZE)) << "," << CsvAmount(dCharge) << ","
        << CsvAmount(dCredit) << "," << PlainAmount(pNode->dBalance) << "\r\n";
  }
  return TVN_EXIT_OK;
}
