// QIF bank and credit-card statements read into a statement.
#include "import/QifReader.h"

#include "import/StatementAmounts.h"
#include "import/StatementDates.h"
#include "import/StatementLines.h"
#include "import/StatementText.h"

namespace {

// Reads a QIF text in which the first character of a line is a code and the rest its value,
// gathering values in a PendingRecord until "^" closes it. Amounts are parsed at once, but dates
// wait as text, because their order can be told only from all the records together. ReadQif
// therefore chooses one date order after the last line, and only then parses the dates for good
// and moves the lines into raw. Any failure ends the reading with one message.
std::string LineMessage(int iLine, const std::string& sWhat) {
  return "Line " + std::to_string(iLine) + " of the statement " + sWhat;
}

// One transaction while its lines come in. The flags tell a field that was never given from one
// that is empty or zero. sDate waits for the date order to be chosen, and iDateLine lets a message
// at that late point still name the D line.
struct PendingRecord {
  bool bAny = false;
  bool bHasDate = false;
  bool bHasAmount = false;
  std::string sDate;
  int iDateLine = 0;
  RawStatementLine line;
};

}  // namespace

bool ReadQif(const std::string& sText, RawStatement& raw, std::string& sError) {
  raw = RawStatement{};
  raw.format = StatementFormat::Qif;
  // Judged over the whole text, so all names and memos of a file share one encoding.
  raw.encoding = IsUtf8(sText) ? TextEncoding::Utf8 : TextEncoding::Windows1252;
  std::vector<PendingRecord> aRecords;
  PendingRecord pending;
  bool bTypeSeen = false;
  int iLine = 0;
  StatementLines lines(sText, StatementLines::Quotes::Plain);
  std::string_view lineText;
  while (lines.Next(lineText)) {
    // Counted before empty lines are skipped, so that messages give the position in the file.
    ++iLine;
    if (lineText.empty()) continue;
    const std::string sLine(lineText);
    if (sLine.find('\0') != std::string::npos) {
      sError = "The file is not a statement: it holds binary data.";
      return false;
    }
    if (sLine[0] == '!') {
      if (sLine.rfind("!Type:", 0) == 0 || sLine.rfind("!type:", 0) == 0) {
        // 6 is the length of "!Type:". Trailing blanks are dropped, so "!Type:Bank " passes, but
        // the type itself must match in case.
        std::string sType = sLine.substr(6);
        while (!sType.empty() && sType.back() == ' ') sType.pop_back();
        if (sType != "CCard" && sType != "Bank" && sType != "Cash") {
          sError = LineMessage(
              iLine, "is a " + ShownInMessage(sType) +
                         " account, not a bank or credit-card statement (!Type:CCard or !Type:Bank).");
          return false;
        }
        bTypeSeen = true;
      }
      continue;  // !Option and !Account lines carry nothing for the register
    }
    if (!bTypeSeen) {
      sError = "The file is not a QIF statement: it does not begin with !Type:CCard or !Type:Bank.";
      return false;
    }
    const char cCode = sLine[0];
    const std::string sValue = sLine.substr(1);
    if (cCode == '^') {
      // A "^" with nothing before it is passed over and makes no empty transaction.
      if (pending.bAny) {
        if (!pending.bHasDate) {
          sError = LineMessage(iLine, "ends a transaction that has no date (D line).");
          return false;
        }
        if (!pending.bHasAmount) {
          sError = LineMessage(iLine, "ends a transaction that has no amount (T line).");
          return false;
        }
        aRecords.push_back(pending);
        // Tested after the push: exactly MAX_STATEMENT_LINES records pass, and the next one is
        // refused.
        if (aRecords.size() > MAX_STATEMENT_LINES) {
          sError = "The statement holds more than " + std::to_string(MAX_STATEMENT_LINES) +
                   " transactions; Tavrenn reads at most that many from one file.";
          return false;
        }
      }
      pending = PendingRecord{};
      continue;
    }
    pending.bAny = true;
    // 0 means not set yet, as lines count from 1; the record is known by its first line, whichever
    // code that has.
    if (pending.line.iSourceLine == 0) pending.line.iSourceLine = iLine;
    switch (cCode) {
      case 'D':
        pending.bHasDate = true;
        pending.sDate = sValue;
        pending.iDateLine = iLine;
        break;
      case 'T':
      case 'U': {
        std::int64_t iCents = 0;
        // The decimal point is tried first and the comma only when that fails, separately for each
        // amount. A value that reads both ways is taken with the point.
        if (!ParseStatementAmount(sValue, false, iCents) && !ParseStatementAmount(sValue, true, iCents)) {
          sError =
              LineMessage(iLine, "has the amount " + ShownInMessage(sValue) + ", which is not a number.");
          return false;
        }
        // T wins over U in either order: U10.00 then T12.00 ends at 1200, and T12.00 then U10.00
        // stays there. A U amount alone is enough for a record.
        if (cCode == 'T' || !pending.bHasAmount) pending.line.iRawCents = iCents;
        pending.bHasAmount = true;
        break;
      }
      case 'P':
        pending.line.sName = sValue;
        break;
      case 'M':
        pending.line.sMemo = sValue;
        break;
      case 'C':
        // One of these marks anywhere in the value is enough; an empty C line leaves the
        // transaction uncleared.
        pending.line.bCleared = sValue.find_first_of("*cXR") != std::string::npos;
        break;
      default:
        break;  // categories, addresses and splits mean nothing to the register
    }
  }
  if (pending.bAny) {
    // A last record without its closing "^": a file cut short in transfer
    // may have lost the rest of the amount, so nothing of it is trusted.
    sError = "The statement ends in the middle of a transaction (line " +
             std::to_string(pending.line.iSourceLine) + "): the file is incomplete.";
    return false;
  }
  // Reached without a type when the text is empty or has only other "!" lines, since any other
  // line fails inside the loop.
  if (!bTypeSeen) {
    sError = "The file is not a QIF statement: it does not begin with !Type:CCard or !Type:Bank.";
    return false;
  }
  // QIF dates are month first in the United States and day first in much of
  // the world; the file does not say, so the order that reads every date is
  // taken, month first when both do.
  DateOrder order = DateOrder::MonthDayYear;
  // With 03/04/2024 and 25/04/2024, month first fails on the second date, as there is no month 25.
  // Day first reads both, so the first becomes 3 April.
  for (DateOrder tried : {DateOrder::MonthDayYear, DateOrder::DayMonthYear, DateOrder::YearMonthDay}) {
    bool bAll = true;
    for (const PendingRecord& record : aRecords) {
      StatementDate date;
      if (!ParseStatementDate(record.sDate, tried, date)) {
        bAll = false;
        break;
      }
    }
    if (bAll) {
      order = tried;
      break;
    }
  }
  for (PendingRecord& record : aRecords) {
    // When no order read every date, order is still month first, and this pass stops at the first
    // date that does not fit it. That is how the message gets its line.
    if (!ParseStatementDate(record.sDate, order, record.line.date)) {
      sError = LineMessage(record.iDateLine, "has the date " + ShownInMessage(record.sDate) +
                                                 ", which is not a date from 1980 to 2079.");
      return false;
    }
    raw.aLines.push_back(std::move(record.line));
  }
  // A file with a valid type line but no records comes this far, as the search for an order
  // succeeds at once on an empty list.
  if (raw.aLines.empty()) {
    sError = "The statement holds no transactions.";
    return false;
  }
  return true;
}
