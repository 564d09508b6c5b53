// The OFX and QFX reader over libofx: the library's callbacks are gathered
// into the plain OfxStatement, dates taken in local time as the library
// gives them.
#include <fcntl.h>
#include <libofx/libofx.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>

#include "platform/OfxStatement.h"

namespace {

// Reads an OFX statement by letting libofx call back for each account, transaction and statement
// it meets, with a pointer to this struct as context. The callbacks fill the caller's OfxStatement
// while libofx_proc_file runs, and what they gathered helps decide success. Text input is first
// written to a temporary file and then takes the same path.
struct Gathered {
  OfxStatement* pStatement = nullptr;
  // Tells a statement without transactions from a file that held nothing, as both leave the list
  // empty.
  bool bAnyStatement = false;
  bool bAnyAccount = false;
};

OfxDate DateOf(std::time_t t) {
  OfxDate date;
  std::tm parts{};
  if (localtime_r(&t, &parts) == nullptr) return date;
  // tm counts years from 1900 and months from 0, so 124 and 0 become 2024 and 1. If the conversion
  // fails, the default date is returned.
  date.iYear = parts.tm_year + 1900;
  date.iMonth = parts.tm_mon + 1;
  date.iDay = parts.tm_mday;
  return date;
}

int OnAccount(const struct OfxAccountData data, void* pContext) {
  Gathered& gathered = *static_cast<Gathered*>(pContext);
  gathered.bAnyAccount = true;
  // The flag is set but not cleared here, so one credit card account marks the whole result.
  if (data.account_type_valid && data.account_type == OfxAccountData::OFX_CREDITCARD)
    gathered.pStatement->bCreditCard = true;
  return 0;
}

int OnTransaction(const struct OfxTransactionData data, void* pContext) {
  Gathered& gathered = *static_cast<Gathered*>(pContext);
  OfxTransaction transaction;
  if (data.date_posted_valid) transaction.posted = DateOf(data.date_posted);
  // dAmount is copied either way and means something only when this flag is true.
  transaction.bHasAmount = data.amount_valid != 0;
  transaction.dAmount = data.amount;
  if (data.name_valid) transaction.sName = data.name;
  if (data.memo_valid) transaction.sMemo = data.memo;
  if (data.fi_id_valid) transaction.sFitId = data.fi_id;
  if (data.transactiontype_valid) {
    // Types other than these two leave iDebit at its default.
    if (data.transactiontype == OFX_DEBIT) transaction.iDebit = 1;
    if (data.transactiontype == OFX_CREDIT) transaction.iDebit = -1;
  }
  gathered.pStatement->aTransactions.push_back(std::move(transaction));
  return 0;
}

int OnStatement(const struct OfxStatementData data, void* pContext) {
  Gathered& gathered = *static_cast<Gathered*>(pContext);
  OfxStatement& statement = *gathered.pStatement;
  gathered.bAnyStatement = true;
  // A period needs both ends; with one date missing, neither is stored. A later statement in the
  // same file overwrites the values of an earlier one.
  if (data.date_start_valid && data.date_end_valid) {
    statement.bHasPeriod = true;
    statement.start = DateOf(data.date_start);
    statement.end = DateOf(data.date_end);
  }
  if (data.ledger_balance_valid) {
    statement.bHasLedger = true;
    statement.dLedgerBalance = data.ledger_balance;
    // The balance can be present without its date, so bHasLedger says nothing about ledgerDate.
    if (data.ledger_balance_date_valid) statement.ledgerDate = DateOf(data.ledger_balance_date);
  }
  return 0;
}

}  // namespace

bool ReadOfxStatementFile(const char* szPath, OfxStatement& statement) {
  statement = OfxStatement{};
  // The library writes its progress to the terminal unless told not to.
  ofx_PARSER_msg = ofx_DEBUG_msg = ofx_DEBUG1_msg = ofx_DEBUG2_msg = ofx_DEBUG3_msg = ofx_DEBUG4_msg =
      ofx_DEBUG5_msg = ofx_STATUS_msg = ofx_INFO_msg = ofx_WARNING_msg = ofx_ERROR_msg = 0;
  Gathered gathered;
  gathered.pStatement = &statement;
  LibofxContextPtr context = libofx_get_new_context();
  if (context == nullptr) return false;
  ofx_set_account_cb(context, OnAccount, &gathered);
  ofx_set_transaction_cb(context, OnTransaction, &gathered);
  ofx_set_statement_cb(context, OnStatement, &gathered);
  const int iResult = libofx_proc_file(context, szPath, OFX);
  libofx_free_context(context);
  // An error code is tolerated once transactions have arrived: an error with three transactions
  // succeeds, an error with only a statement fails, and a clean run with an empty statement
  // succeeds.
  if (iResult != 0 && statement.aTransactions.empty()) return false;
  return gathered.bAnyStatement || !statement.aTransactions.empty();
}

bool ReadOfxStatementText(const std::string& sText, OfxStatement& statement) {
  statement = OfxStatement{};
  const char* szTmp = std::getenv("TMPDIR");
  std::string sPattern =
      std::string(szTmp != nullptr && *szTmp != '\0' ? szTmp : "/tmp") + "/tavrenn-ofx-XXXXXX";
  // mkstemp replaces the X characters in place, so from here on sPattern is the real path.
  const int fd = mkstemp(sPattern.data());
  if (fd < 0) return false;
  std::size_t nDone = 0;
  bool bWritten = true;
  while (nDone < sText.size()) {
    // write may take only part: of 10000 bytes, 4096 may go first, and the next turn offers the
    // other 5904.
    const ssize_t n = write(fd, sText.data() + nDone, sText.size() - nDone);
    if (n <= 0) {
      bWritten = false;
      break;
    }
    nDone += static_cast<std::size_t>(n);
  }
  close(fd);
  // After a failed write the parser is not run, and the statement stays cleared.
  const bool bRead = bWritten && ReadOfxStatementFile(sPattern.c_str(), statement);
  // Reached whether writing and reading worked or not, so the temporary file does not stay behind.
  unlink(sPattern.c_str());
  return bRead;
}
