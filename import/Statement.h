// A statement as read from a bank's file, in the card's own terms: every
// amount in cents, positive for a charge (what the card holder owes grows),
// negative for a credit (a payment or refund), whatever sign the file used.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

enum class StatementFormat { Unknown, Ofx, Qif, Csv };

// A civil date; its key is YYYYMMDD, and iDayNumber counts days so that
// two dates can be compared by subtraction.
struct StatementDate {
  int iYear = 0;
  int iMonth = 0;
  int iDay = 0;
};

struct StatementLine {
  StatementDate date;
  std::int64_t iCents = 0;  // > 0 charge, < 0 credit
  // Windows-1252, cut to the register's description width.
  std::string sDescription;
  std::string sFitId;     // the bank's id of the line; empty when the file has none
  bool bCleared = false;  // QIF's cleared mark
  int iSourceLine = 0;    // where the line stands in the file, for messages
};

struct Statement {
  StatementFormat format = StatementFormat::Unknown;
  std::vector<StatementLine> aLines;
  bool bHasPeriod = false;
  StatementDate start;
  StatementDate end;
  bool bHasClosing = false;
  // The closing balance as owed by the card holder (positive: owed).
  std::int64_t iClosingCents = 0;
  StatementDate closingDate;
  // The file wrote its closing balance from the other side than its lines
  // (or its sign could not be told from them): the reconciliation tries both
  // readings and says which it took.
  bool bClosingSignUncertain = false;
  // Characters of the descriptions that Windows-1252 cannot hold, shown as "?".
  int iReplacedCharacters = 0;
  // Descriptions cut to the register's width.
  int iShortenedDescriptions = 0;
  // The file's own sign convention was the reverse of the usual one.
  bool bSignsReversed = false;
};

// The most lines one statement may hold, and the largest file Tavrenn reads
// as a statement: a monthly statement is far smaller, and anything beyond is
// refused with a message rather than read into memory.
constexpr std::size_t MAX_STATEMENT_LINES = 50000;
constexpr std::size_t MAX_STATEMENT_BYTES = std::size_t{32} * 1024 * 1024;
// The largest amount the register's cells hold.
constexpr std::int64_t MAX_LINE_CENTS = 99999999;
