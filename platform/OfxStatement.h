// What an OFX or QFX statement file says, in plain structs: the library
// that reads the format stays inside the platform layer.
#pragma once

#include <string>
#include <vector>

struct OfxDate {
  int iYear = 0;  // four digits; 0 when the file gave no date
  int iMonth = 0;
  int iDay = 0;
};

struct OfxTransaction {
  OfxDate posted;
  bool bHasAmount = false;
  double dAmount = 0;  // as the file writes it, signed from the account holder's side
  std::string sName;   // UTF-8
  std::string sMemo;   // UTF-8
  std::string sFitId;
  // DEBIT or CREDIT when the file says which (the other types say nothing
  // about the side): +1 debit, -1 credit, 0 unknown.
  int iDebit = 0;
};

struct OfxStatement {
  bool bCreditCard = false;  // CCSTMTRS rather than STMTRS
  bool bHasPeriod = false;
  OfxDate start;
  OfxDate end;
  bool bHasLedger = false;
  double dLedgerBalance = 0;
  OfxDate ledgerDate;
  std::vector<OfxTransaction> aTransactions;
};

// Reads the OFX or QFX file at szPath. False when the file is not one the
// library can read as a statement (no statement in it, or it gave up).
bool ReadOfxStatementFile(const char* szPath, OfxStatement& statement);
// The same for the text of such a file in memory (the library reads files
// only, so the text goes through a private temporary file, removed at once).
bool ReadOfxStatementText(const std::string& sText, OfxStatement& statement);
