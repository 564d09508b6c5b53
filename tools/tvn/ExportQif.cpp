// tvn export --qif: the account as a QIF credit-card account, the plain
// interchange form that personal-finance programs import.
//
// The file starts with the account itself (its name, its type, its limit),
// so that an importer files the transactions under a credit card of that
// name rather than under a bank account it has to guess. In a credit-card
// account a charge is a negative amount and a payment a positive one; a
// reconciled transaction carries the status "X".
#include <cmath>
#include <ostream>
#include <string>

#include "tools/tvn/AccountLoad.h"
#include "tools/tvn/ExportCheck.h"
#include "tools/tvn/ToolText.h"
#include "tools/tvn/Tvn.h"

namespace {

// QIF is line-based: a line break inside a text would start a new field.
std::string QifText(const char* pField, std::size_t nSize) {
  std::string sText = ExportText(pField, nSize);
  for (char& c : sText) {
    if (c == '\n' || c == '\r') c = ' ';
  }
  return sText;
}

// The account's name, or for an account without one its file's name
// without the folder and the extension: an importer needs a name.
std::string AccountName(const AccountHeader& header, const std::string& sFile) {
  std::string sName = QifText(header.szAccountName, ACCOUNT_NAME_SIZE);
  if (sName.find_first_not_of(' ') != std::string::npos) return sName;
  std::string sBase = sFile.substr(sFile.find_last_of('/') + 1);
  std::size_t nDot = sBase.find_last_of('.');
  if (nDot != std::string::npos && nDot > 0) sBase.erase(nDot);
  return sBase;
}

}  // namespace

int RunExportQif(const std::string& sFile, std::ostream& out, std::ostream& err) {
  LoadedAccount account;
  int iLoaded = LoadAccountFile(sFile, account, err);
  if (iLoaded != TVN_EXIT_OK) return iLoaded;

  out << "!Account\n";
  out << "N" << AccountName(account.header, sFile) << "\n";
  out << "TCCard\n";
  double dLimit = account.header.dCreditLimit;
  if (AmountProblem(dLimit).empty()) {
    out << "L" << PlainAmount(dLimit) << "\n";
  } else {
    err << "tvn: warning: the credit limit is " << AmountProblem(dLimit)
        << "; it is left out of the QIF file\n";
  }
  out << "^\n";

  out << "!Type:CCard\n";
  int iRecord = 0;
  for (TransactionNode* pNode = account.list.pHead; pNode != nullptr && iRecord < account.iRecords;
       pNode = pNode->pNext) {
    ++iRecord;
    const Transaction& t = *pNode->pTransaction;
    // The blank line left for the next entry is no transaction.
    if (IsBlankRecord(t)) continue;
    std::string sIso;
    if (!ExportableTransaction(t, iRecord, ExportedAmounts::EachSideAndNet, "the QIF file", sIso, err))
      continue;
    double dAmount = t.dCredit - t.dCharge;
    // MM/DD/YYYY: the four-digit year leaves importers nothing to guess.
    out << "D" << sIso.substr(5, 2) << "/" << sIso.substr(8, 2) << "/" << sIso.substr(0, 4) << "\n";
    out << "T" << PlainAmount(dAmount == 0.0 ? 0.0 : dAmount) << "\n";
    if (IsReconciled(t)) out << "CX\n";
    if (t.szDescription[0] != '\0') out << "P" << QifText(t.szDescription, DESCRIPTION_SIZE) << "\n";
    out << "^\n";
  }
  return TVN_EXIT_OK;
}
