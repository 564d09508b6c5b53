// A statement as a reader found it in the file, before its signs are read
// in the card's terms and its texts turned into the register's code page.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "import/SignConvention.h"
#include "import/Statement.h"
#include "import/StatementText.h"

struct RawStatementLine {
  StatementDate date;
  std::int64_t iRawCents = 0;  // the file's sign
  std::string sName;           // in the file's encoding
  std::string sMemo;
  std::string sFitId;
  int iDebit = 0;  // +1 debit, -1 credit, 0 not said
  bool bCleared = false;
  int iSourceLine = 0;
};

struct RawStatement {
  StatementFormat format = StatementFormat::Unknown;
  TextEncoding encoding = TextEncoding::Utf8;
  std::vector<RawStatementLine> aLines;
  bool bHasPeriod = false;
  StatementDate start;
  StatementDate end;
  bool bHasClosing = false;
  std::int64_t iClosingRawCents = 0;  // the file's sign, as its lines have it
  StatementDate closingDate;
  // The sign of a charge when the reader knows it (a CSV mapping says so).
  std::optional<SignDecision> sign;
};

// Turns what the reader found into the statement in the card's terms:
// descriptions in Windows-1252 cut to the register's width, amounts signed
// as the register counts them, the period taken from the lines when the
// file gave none. False with a message for a statement without lines.
bool FinishStatement(const RawStatement& raw, Statement& statement, std::string& sError);
