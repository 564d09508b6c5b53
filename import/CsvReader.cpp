// Bank CSV files read into a statement through a column mapping.
#include "import/CsvReader.h"

#include <string_view>
#include <vector>

#include "import/CsvMapping.h"
#include "import/StatementAmounts.h"
#include "import/StatementLines.h"
#include "import/StatementText.h"

namespace {

// Turns the text of a CSV file into raw statement lines and stops with one message at the first
// record it cannot read. ReadCsv settles sign and encoding from the mapping, turns down an
// incomplete mapping or a text with a NUL in it, then takes one record at a time, picks out the
// mapped columns and parses them. Blank tells empty records and empty charge or credit cells from
// those that have to parse. After a failure raw may still hold the lines read before it, so a
// caller must go by the return value.
bool Blank(std::string_view s) { return s.find_first_not_of(" \t") == std::string_view::npos; }

}  // namespace

bool ReadCsv(const std::string& sText, const CsvMapping& mapping, RawStatement& raw, std::string& sError) {
  raw = RawStatement{};
  raw.format = StatementFormat::Csv;
  raw.encoding = mapping.encoding;
  // Amounts are stored with the sign the file gives them, and the convention travels beside them
  // in raw.sign. FinishStatement applies it: a charge written -12.50 is held here as -1250 and
  // becomes 1250 there.
  if (mapping.iAmount >= 0)
    raw.sign = mapping.bNegativeIsCharge ? SignDecision::NegativeIsCharge : SignDecision::PositiveIsCharge;
  else
    raw.sign = SignDecision::PositiveIsCharge;  // charge and credit columns: each positive on its own side
  std::string sMissing;
  if (!IsCompleteMapping(mapping, sMissing)) {
    // Only the part before an "=" is shown; without one, find gives npos and substr keeps the
    // whole text.
    sError = "The column mapping does not say which column holds the " +
             sMissing.substr(0, sMissing.find('=')) + ".";
    return false;
  }
  if (sText.find('\0') != std::string::npos) {
    sError = "The file is not a statement: it holds binary data.";
    return false;
  }
  // Record by record from the text, the fields' strings reused from one to
  // the next: a long statement costs no allocation per record.
  StatementLines records(sText, StatementLines::Quotes::HoldBreaks);
  std::string_view record;
  std::vector<std::string> aFields;
  int iLine = 0;
  bool bHeaderSkipped = !mapping.bHeader;
  while (static_cast<std::size_t>(iLine) < MAX_STATEMENT_LINES + 2 && records.Next(record)) {
    // Counted before blank records and the header are passed over, so the numbers in messages
    // include them.
    ++iLine;
    if (Blank(record)) continue;
    if (!bHeaderSkipped) {
      // The header is the first record that is not blank, even when blank ones come before it.
      bHeaderSkipped = true;
      continue;
    }
    if (raw.aLines.size() >= MAX_STATEMENT_LINES) {
      sError = "The statement holds more than " + std::to_string(MAX_STATEMENT_LINES) +
               " transactions; Tavrenn reads at most that many from one file.";
      return false;
    }
    SplitCsvRecordInto(record, mapping.cSeparator, aFields);
    // A negative index is a column the mapping does not use: the value stays empty and the call
    // succeeds. With 3 fields, index 2 is the last that reads and index 3 fails.
    auto field = [&](int i, std::string& sValue) {
      if (i < 0) return true;
      if (i >= static_cast<int>(aFields.size())) return false;
      sValue = aFields[i];
      return true;
    };
    const auto sAt = [iLine] { return "Line " + std::to_string(iLine) + " of the statement "; };
    RawStatementLine line;
    line.iSourceLine = iLine;
    std::string sDate;
    std::string sAmount;
    std::string sCharge;
    std::string sCredit;
    if (!field(mapping.iDate, sDate) || !field(mapping.iDescription, line.sName) ||
        !field(mapping.iMemo, line.sMemo) || !field(mapping.iAmount, sAmount) ||
        !field(mapping.iCharge, sCharge) || !field(mapping.iCredit, sCredit)) {
      sError = sAt() + "has " + std::to_string(aFields.size()) + " columns, fewer than the mapping needs.";
      return false;
    }
    if (!ParseStatementDate(sDate, mapping.dateOrder, line.date)) {
      sError = sAt() + "has the date " + ShownInMessage(sDate) +
               ", which is not a date from 1980 to 2079 in the order the mapping gives.";
      return false;
    }
    // A mapped signed column wins: charge and credit columns are then not parsed, even if the
    // mapping names them too.
    if (mapping.iAmount >= 0) {
      if (!ParseStatementAmount(sAmount, mapping.bDecimalComma, line.iRawCents)) {
        sError = sAt() + "has the amount " + ShownInMessage(sAmount) + ", which is not a number.";
        return false;
      }
    } else {
      std::int64_t iCharge = 0;
      std::int64_t iCredit = 0;
      // A blank cell leaves its side at 0, since a record usually fills one of the two.
      if (!Blank(sCharge) && !ParseStatementAmount(sCharge, mapping.bDecimalComma, iCharge)) {
        sError = sAt() + "has the charge " + ShownInMessage(sCharge) + ", which is not a number.";
        return false;
      }
      if (!Blank(sCredit) && !ParseStatementAmount(sCredit, mapping.bDecimalComma, iCredit)) {
        sError = sAt() + "has the credit " + ShownInMessage(sCredit) + ", which is not a number.";
        return false;
      }
      // Some banks write the credit column negative; its side is the column's.
      if (iCharge < 0) iCharge = -iCharge;
      if (iCredit < 0) iCredit = -iCredit;
      // A charge of 40.00 gives 4000, and a credit of 15.00 or -15.00 gives -1500, which fits the
      // PositiveIsCharge set above.
      line.iRawCents = iCharge - iCredit;
    }
    raw.aLines.push_back(std::move(line));
  }
  if (raw.aLines.empty()) {
    sError = "The statement holds no transactions.";
    return false;
  }
  return true;
}
