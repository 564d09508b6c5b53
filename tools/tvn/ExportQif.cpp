// tvn export --qif: the account as a QIF credit-card account, the plain
// interchange form that personal-finance programs import.
//
// In a credit-card account a charge is a negative amount and a payment a
// positive one; a reconciled transaction carries the status "X".
#include <cmath>
#include <ostream>
#include <string>

#include "platform/CodePage1252.h"
#include "tools/tvn/AccountLoad.h"
#include "tools/tvn/ToolText.h"
#include "tools/tvn/Tvn.h"

namespace {

// QIF is line-based: a line break inside a text would start a new field.
std::string QifText(const char* pField, std::size_t nSize) {
  std::string sText = Cp1252ToUtf8(pField, nSize);
  for (char& c : sText) {
    if (c == '\n' || c == '\r') c = ' ';
  }
  return sText;
}

bool IsBlank(const Transaction& t) {
  double dCharge = t.dCharge;
  double dCredit = t.dCredit;
  return t.szDateKey[0] == '\0' && t.szDescription[0] == '\0' && dCharge == 0.0 && dCredit == 0.0;
}

}  // namespace

int RunExportQif(const std::string& sFile, std::ostream& out, std::ostream& err) {
  LoadedAccount account;
  int iLoaded = LoadAccountFile(sFile, account, err);
  if (iLoaded != TVN_EXIT_OK) return iLoaded;

  out << "!Type:CCard\n";
  int iRecord = 0;
  for (TransactionNode* pNode = account.list.pHead; pNode != nullptr && iRecord < account.iRecords;
       pNode = pNode->pNext) {
    ++iRecord;
    const Transaction& t = *pNode->pTransaction;
    // The blank line left for the next entry is no transaction.
    if (IsBlank(t)) continue;
    std::string sIso;
    if (!KeyToIsoDate(t.szDateKey, sIso)) {
      err << "tvn: warning: transaction " << iRecord
          << " has no valid date and is left out of the QIF file\n";
      continue;
    }
    double dCharge = t.dCharge;
    double dCredit = t.dCredit;
    double dAmount = dCredit - dCharge;
    if (!std::isfinite(dAmount)) {
      err << "tvn: warning: transaction " << iRecord
          << " holds an amount that is not a number and is left out of the QIF file\n";
      continue;
    }
    // MM/DD/YYYY: the four-digit year leaves importers nothing to guess.
    out << "D" << sIso.substr(5, 2) << "/" << sIso.substr(8, 2) << "/" << sIso.substr(0, 4) << "\n";
    out << "T" << PlainAmount(dAmount == 0.0 ? 0.0 : dAmount) << "\n";
    if (IsReconciled(t)) out << "CX\n";
    if (t.szDescription[0] != '\0') out << "P" << QifText(t.szDescription, DESCRIPTION_SIZE) << "\n";
    out << "^\n";
  }
  return TVN_EXIT_OK;
}
