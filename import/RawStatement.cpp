// A statement as its reader found it, before signs and texts are put in the register's terms.
#include "import/RawStatement.h"

#include "import/StatementDates.h"

bool FinishStatement(const RawStatement& raw, Statement& statement, std::string& sError) {
  statement = Statement{};
  statement.format = raw.format;
  if (raw.aLines.empty()) {
    sError = "The statement holds no transactions.";
    return false;
  }
  statement.aLines.reserve(raw.aLines.size());
  // The lines' evidence of the file's sign convention, needed only when the
  // file did not say it.
  std::vector<SignEvidence> aEvidence;
  if (!raw.sign) aEvidence.reserve(raw.aLines.size());
  for (const RawStatementLine& rawLine : raw.aLines) {
    StatementLine line;
    line.date = rawLine.date;
    line.sDescription =
        RegisterDescription(rawLine.sName, rawLine.sMemo, raw.encoding, &statement.iReplacedCharacters,
                            &statement.iShortenedDescriptions);
    line.sFitId = rawLine.sFitId;
    line.bCleared = rawLine.bCleared;
    line.iSourceLine = rawLine.iSourceLine;
    line.iCents = rawLine.iRawCents;
    if (!raw.sign) aEvidence.push_back({rawLine.iRawCents, rawLine.iDebit, line.sDescription});
    statement.aLines.push_back(std::move(line));
  }
  SignDecision decision = raw.sign ? *raw.sign : DecideSignConvention(aEvidence).decision;
  statement.bSignsReversed = decision == SignDecision::PositiveIsCharge && !raw.sign;
  const std::int64_t iFactor = decision == SignDecision::NegativeIsCharge ? -1 : 1;
  for (StatementLine& line : statement.aLines) {
    line.iCents *= iFactor;
    if (line.iCents > MAX_LINE_CENTS || line.iCents < -MAX_LINE_CENTS) {
      sError = "Line " + std::to_string(line.iSourceLine) +
               " of the statement has an amount above 999,999.99, more than the register holds.";
      return false;
    }
  }
  if (raw.bHasClosing) {
    statement.bHasClosing = true;
    statement.iClosingCents = raw.iClosingRawCents * iFactor;
    statement.closingDate = raw.closingDate;
    // A balance is written from one side or the other independently of the
    // lines by some issuers; the reconciliation weighs both readings.
    statement.bClosingSignUncertain = raw.format == StatementFormat::Ofx;
  }
  if (raw.bHasPeriod && IsStatementDate(raw.start) && IsStatementDate(raw.end)) {
    statement.bHasPeriod = true;
    statement.start = raw.start;
    statement.end = raw.end;
  } else {
    statement.bHasPeriod = true;
    statement.start = statement.end = statement.aLines.front().date;
    for (const StatementLine& line : statement.aLines) {
      if (DayNumber(line.date) < DayNumber(statement.start)) statement.start = line.date;
      if (DayNumber(line.date) > DayNumber(statement.end)) statement.end = line.date;
    }
  }
  if (!IsStatementDate(statement.closingDate)) statement.closingDate = statement.end;
  return true;
}
