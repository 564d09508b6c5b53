// tvn export --journal: the account as a plain-text accounting journal, in
// the common form that the plain-text double-entry programs read.
//
// Every transaction moves money between the card's account, a liability,
// and one on the other side: the opening balance against equity, a charge
// against an expense, a credit against the payment it came from. So the
// card's account ends at the New Balance owed (written negative, as a debt
// is in these programs), and counting only the cleared ("*") transactions,
// which are the reconciled ones, at the Opening Balance.
#include <charconv>
#include <cmath>
#include <ostream>
#include <string>

#include "tools/tvn/AccountLoad.h"
#include "tools/tvn/ExportCheck.h"
#include "tools/tvn/ToolText.h"
#include "tools/tvn/Tvn.h"

namespace {

constexpr const char* OPENING_ACCOUNT = "Equity:Opening Balances";
constexpr const char* CHARGE_ACCOUNT = "Expenses:Unknown";
constexpr const char* CREDIT_ACCOUNT = "Assets:Payments";
// The description Tavrenn gives the opening balance of a new account.
constexpr const char* OPENING_DESCRIPTION = "OPENING BALANCE";

// A text on one line, blanks for line breaks and tabs, and a "," for a ";",
// which the readers take for the start of a comment.
std::string OneLine(std::string sText) {
  for (char& c : sText) {
    if (c == '\n' || c == '\r' || c == '\t') c = ' ';
    if (c == ';') c = ',';
  }
  return sText;
}

// An account name is ended by two blanks, turned into a virtual account by
// brackets round it, into a posting's status by a leading "*" or "!", and
// split into sub-accounts at ":": a card's name becomes one plain name.
std::string AccountPart(std::string sName) {
  sName = OneLine(sName);
  std::string sPlain;
  for (char c : sName) {
    if (c == ':') c = ' ';
    if (c == ' ' && (sPlain.empty() || sPlain.back() == ' ')) continue;
    sPlain += c;
  }
  while (!sPlain.empty() && std::string("([*! ").find(sPlain.front()) != std::string::npos)
    sPlain.erase(0, 1);
  while (!sPlain.empty() && std::string(")] ").find(sPlain.back()) != std::string::npos) sPlain.pop_back();
  return sPlain;
}

std::string DefaultCardAccount(const AccountHeader& header, const std::string& sFile) {
  std::string sName = AccountPart(ExportText(header.szAccountName, ACCOUNT_NAME_SIZE));
  if (sName.empty()) {
    std::string sBase = sFile.substr(sFile.find_last_of('/') + 1);
    std::size_t nDot = sBase.find_last_of('.');
    if (nDot != std::string::npos && nDot > 0) sBase.erase(nDot);
    sName = AccountPart(sBase);
  }
  return "Liabilities:" + (sName.empty() ? std::string("Card") : sName);
}

// An amount as the shortest decimal that reads back as the same double,
// with at least two places: "25.50", "0.006". Each part of a transaction is
// posted to the card and to the other side with the same text, negated, so
// that the postings add up to zero exactly, as the readers demand, and the
// card's account sums the very values the register sums.
std::string DecimalText(double dValue) {
  char szText[400];
  std::to_chars_result result =
      std::to_chars(szText, szText + sizeof szText, dValue, std::chars_format::fixed);
  std::string sText(szText, result.ptr);
  std::size_t nPoint = sText.find('.');
  if (nPoint == std::string::npos) {
    sText += ".00";
  } else if (sText.size() - nPoint == 2) {
    sText += "0";
  }
  return sText;
}

std::string Negated(const std::string& sAmount) {
  if (sAmount.find_first_not_of("-0.") == std::string::npos) return "0.00";
  return sAmount[0] == '-' ? sAmount.substr(1) : "-" + sAmount;
}

void Posting(std::ostream& out, const std::string& sAccount, const std::string& sAmount) {
  std::size_t nWidth = sAccount.size() + 2 + sAmount.size();
  std::size_t nPad = nWidth < 48 ? 48 - nWidth : 0;
  out << "    " << sAccount << "  " << std::string(nPad, ' ') << sAmount << "\n";
}

}  // namespace

std::string JournalAccountProblem(const std::string& sAccount) {
  if (sAccount.empty()) return "is empty";
  if (sAccount.find_first_of("\t\r\n;") != std::string::npos) return "holds a tab, a line break or a ';'";
  if (sAccount.find("  ") != std::string::npos) return "holds two blanks in a row";
  if (sAccount.front() == ' ' || sAccount.back() == ' ') return "starts or ends with a blank";
  if (std::string("([*!").find(sAccount.front()) != std::string::npos) return "starts with ( [ * or !";
  if (std::string(")]").find(sAccount.back()) != std::string::npos) return "ends with ) or ]";
  return std::string();
}

int RunExportJournal(const std::string& sFile, const std::string& sAccount, std::ostream& out,
                     std::ostream& err) {
  LoadedAccount account;
  int iLoaded = LoadAccountFile(sFile, account, err);
  if (iLoaded != TVN_EXIT_OK) return iLoaded;

  const std::string sCard = sAccount.empty() ? DefaultCardAccount(account.header, sFile) : sAccount;
  out << "; " << OneLine(ExportText(account.header.szAccountName, ACCOUNT_NAME_SIZE))
      << ": the transactions of a Tavrenn account, written by tvn\n";
  int iRecord = 0;
  for (TransactionNode* pNode = account.list.pHead; pNode != nullptr && iRecord < account.iRecords;
       pNode = pNode->pNext) {
    ++iRecord;
    const Transaction& t = *pNode->pTransaction;
    if (IsBlankRecord(t)) continue;
    std::string sIso;
    if (!ExportableTransaction(t, iRecord, ExportedAmounts::EachSide, "the journal", sIso, err)) continue;
    const double dCharge = t.dCharge;
    const double dCredit = t.dCredit;

    std::string sDescription = OneLine(ExportText(t.szDescription, DESCRIPTION_SIZE));
    const bool bOpening = IsReconciled(t) && sDescription == OPENING_DESCRIPTION;
    out << "\n" << sIso << (IsReconciled(t) ? " *" : "");
    // A description in brackets would be read as the transaction's code;
    // an empty code in front keeps it the description.
    if (!sDescription.empty() && sDescription.front() == '(') out << " ()";
    if (!sDescription.empty()) out << " " << sDescription;
    out << "\n";
    // A charge raises the debt (the card's account goes down), a credit
    // lowers it; a line with both is two moves.
    if (dCharge != 0.0 || dCredit == 0.0) {
      std::string sCharge = DecimalText(dCharge);
      Posting(out, sCard, Negated(sCharge));
      Posting(out, bOpening ? OPENING_ACCOUNT : CHARGE_ACCOUNT, sCharge);
    }
    if (dCredit != 0.0) {
      std::string sCredit = DecimalText(dCredit);
      Posting(out, sCard, sCredit);
      Posting(out, bOpening ? OPENING_ACCOUNT : CREDIT_ACCOUNT, Negated(sCredit));
    }
  }
  return TVN_EXIT_OK;
}
