// Which column of a bank's CSV file holds which part of a statement line, told or detected.
#include "import/CsvMapping.h"

#include <cctype>
#include <map>

#include "import/SignConvention.h"
#include "import/StatementAmounts.h"
#include "import/StatementLines.h"

namespace {

// Also trims spaces and tabs at both ends, so " Posted Date " becomes "posted date". The cast
// matters: tolower is undefined for negative values other than EOF.
std::string Lower(const std::string& sText) {
  std::string sOut;
  for (char c : sText) sOut += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  while (!sOut.empty() && (sOut.back() == ' ' || sOut.back() == '\t')) sOut.pop_back();
  std::size_t i = 0;
  while (i < sOut.size() && (sOut[i] == ' ' || sOut[i] == '\t')) ++i;
  return sOut.substr(i);
}

bool Among(const std::string& sName, std::initializer_list<const char*> aNames) {
  for (const char* szName : aNames)
    if (sName == szName) return true;
  return false;
}

// None stands for a header cell that no list knows. DetectCsvMapping uses the roles as map keys.
enum class Role { None, Date, Description, Memo, Amount, Charge, Credit };

// The whole cell must equal a listed name, apart from case and outer blanks: "Amount" is found,
// "Amount due" gives None. No name stands in two lists, so the order of the tests does not matter;
// a name added to two would go to the earlier.
Role RoleOf(const std::string& sHeader) {
  const std::string s = Lower(sHeader);
  if (Among(s, {"date", "transaction date", "trans. date", "trans date", "posted date", "posting date",
                "post date", "booking date", "value date"}))
    return Role::Date;
  if (Among(s, {"description", "payee", "name", "merchant", "details", "transaction description", "narrative",
                "transaction"}))
    return Role::Description;
  if (Among(s, {"memo", "notes", "reference", "extended details"})) return Role::Memo;
  if (Among(s, {"amount", "amount (usd)", "amount (eur)", "amount (gbp)", "value", "transaction amount"}))
    return Role::Amount;
  if (Among(s, {"debit", "debits", "charge", "charges", "withdrawal", "withdrawals", "money out",
                "debit amount", "paid out"}))
    return Role::Charge;
  if (Among(s, {"credit", "credits", "payment", "payments", "deposit", "deposits", "money in",
                "credit amount", "paid in"}))
    return Role::Credit;
  return Role::None;
}

// Counts separators outside quotes only, so the header "Amount, USD";Date;Payee has two semicolons
// and no comma. A tab must beat both others and a semicolon must beat the comma; a line with none
// of them gives a comma.
char DetectSeparator(const std::string& sLine) {
  int iComma = 0;
  int iSemicolon = 0;
  int iTab = 0;
  bool bQuoted = false;
  for (char c : sLine) {
    // A doubled quote flips the state twice and so leaves it as it was.
    if (c == '"') bQuoted = !bQuoted;
    if (bQuoted) continue;
    if (c == ',') ++iComma;
    if (c == ';') ++iSemicolon;
    if (c == '\t') ++iTab;
  }
  if (iTab > iComma && iTab > iSemicolon) return '\t';
  if (iSemicolon > iComma) return ';';
  return ',';
}

// Empty text is refused, so that a value that passes can go to std::stoi.
bool Digits(const std::string& s) {
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return !s.empty();
}

}  // namespace

std::vector<std::string> SplitCsvRecord(const std::string& sLine, char cSeparator) {
  std::vector<std::string> aFields;
  SplitCsvRecordInto(sLine, cSeparator, aFields);
  return aFields;
}

// Writes over the strings already in aFields, so a caller that passes the same vector for each
// record reuses their memory. There is always at least one field: an empty line gives one empty
// field, and a separator at the end adds an empty last one.
void SplitCsvRecordInto(std::string_view line, char cSeparator, std::vector<std::string>& aFields) {
  std::size_t nFields = 1;
  // Gives the string for field number nFields, adding it if the vector is too short. Adding may
  // move the strings, so pField must be taken again after each call, and cleared because it may
  // hold text of an earlier record.
  const auto next = [&]() -> std::string& {
    if (aFields.size() < nFields) aFields.emplace_back();
    std::string& sField = aFields[nFields - 1];
    return sField;
  };
  std::string* pField = &next();
  pField->clear();
  bool bQuoted = false;
  std::size_t i = 0;
  while (i < line.size()) {
    const char c = line[i];
    if (bQuoted) {
      if (c == '"') {
        // Inside quotes a doubled quote is one literal quote: "a ""b""" reads as a "b".
        if (i + 1 < line.size() && line[i + 1] == '"') {
          *pField += '"';
          i += 2;
          continue;
        }
        // Text after the closing quote still belongs to the field: "ab"cd gives abcd.
        bQuoted = false;
        ++i;
        continue;
      }
      // Up to the next quote in one piece.
      std::size_t iEnd = line.find('"', i);
      // A quote that is never closed takes the rest of the line, separators included.
      if (iEnd == std::string_view::npos) iEnd = line.size();
      pField->append(line.substr(i, iEnd - i));
      i = iEnd;
    } else if (c == '"') {
      // A quote opens a quoted part even in the middle of a field: ab"c,d" is the single field
      // abc,d.
      bQuoted = true;
      ++i;
    } else if (c == cSeparator) {
      ++nFields;
      pField = &next();
      pField->clear();
      ++i;
    } else if (c == '\r') {
      // Dropped outside quotes, so the last field of a line ended by CR LF does not carry it.
      ++i;
    } else {
      // Up to the next character that means something, in one piece.
      std::size_t iEnd = i + 1;
      while (iEnd < line.size() && line[iEnd] != cSeparator && line[iEnd] != '"' && line[iEnd] != '\r')
        ++iEnd;
      pField->append(line.substr(i, iEnd - i));
      i = iEnd;
    }
  }
  // Removes fields left from a longer record before this one.
  aFields.resize(nFields);
}

// Records come back unsplit, with their quotes. Each is copied out of the view that the line
// reader hands over, and the limit is tested first, so no record beyond nMax is read.
std::vector<std::string> CsvRecords(const std::string& sText, std::size_t nMax) {
  std::vector<std::string> aRecords;
  StatementLines lines(sText, StatementLines::Quotes::HoldBreaks);
  std::string_view record;
  while (aRecords.size() < nMax && lines.Next(record)) aRecords.emplace_back(record);
  return aRecords;
}

// Fills in what the text settles and lists in aMissing what the user has to tell. The steps depend
// on each other: the separator gives the columns, the columns give the dates and amounts to test,
// and the decimal mark must be known before the signs can be weighed.
CsvDetection DetectCsvMapping(const std::string& sText) {
  CsvDetection detection;
  CsvMapping& mapping = detection.mapping;
  mapping.encoding = IsUtf8(sText) ? TextEncoding::Utf8 : TextEncoding::Windows1252;
  // Room for a header and 200 lines; empty records at the top count towards the limit.
  std::vector<std::string> aRecords = CsvRecords(sText, 201);
  while (!aRecords.empty() && aRecords.front().empty()) aRecords.erase(aRecords.begin());
  if (aRecords.empty()) {
    detection.aMissing.push_back("--csv-mapping");
    return detection;
  }
  mapping.cSeparator = DetectSeparator(aRecords.front());
  const std::vector<std::string> aHeader = SplitCsvRecord(aRecords.front(), mapping.cSeparator);
  std::map<Role, std::vector<int>> roles;
  for (std::size_t i = 0; i < aHeader.size(); ++i) roles[RoleOf(aHeader[i])].push_back(static_cast<int>(i));
  // One known name is enough to make the first record a header. If no cell is known, the map holds
  // None alone and the record counts as data.
  mapping.bHeader = roles.size() > 1 || !roles.count(Role::None);
  // A role counts only when exactly one column has it. With both "Date" and "Posted Date" the
  // choice is open, so the result is -1 and "date=" is reported.
  auto single = [&](Role role) { return roles.count(role) && roles[role].size() == 1 ? roles[role][0] : -1; };
  mapping.iDate = single(Role::Date);
  mapping.iDescription = single(Role::Description);
  mapping.iMemo = single(Role::Memo);
  mapping.iAmount = single(Role::Amount);
  mapping.iCharge = single(Role::Charge);
  mapping.iCredit = single(Role::Credit);
  if (!mapping.bHeader || mapping.iDate < 0) detection.aMissing.push_back("date=");
  if (mapping.iDescription < 0) detection.aMissing.push_back("description=");
  // A full pair of charge and credit columns wins over an amount column. With an amount column and
  // only half a pair, that half is dropped below.
  const bool bSplit = mapping.iCharge >= 0 && mapping.iCredit >= 0;
  if (bSplit) {
    mapping.iAmount = -1;
  } else if (mapping.iAmount < 0) {
    detection.aMissing.push_back("amount= (or charge= and credit=)");
  } else {
    mapping.iCharge = mapping.iCredit = -1;
  }

  // The lines below the header tell the date order, the decimal mark and
  // the sign of a charge.
  bool bMonthFirst = true;
  bool bDayFirst = true;
  bool bYearFirst = true;
  bool bAnyDate = false;
  bool bAllEightDigits = true;
  bool bPointOk = true;
  bool bCommaOk = true;
  std::vector<std::pair<std::string, std::string>> aAmounts;  // amount text, description
  for (std::size_t r = mapping.bHeader ? 1 : 0; r < aRecords.size(); ++r) {
    if (aRecords[r].empty()) continue;
    const std::vector<std::string> aFields = SplitCsvRecord(aRecords[r], mapping.cSeparator);
    // A record may have fewer fields than the header; the missing ones read as empty.
    auto field = [&](int i) {
      return i >= 0 && i < static_cast<int>(aFields.size()) ? aFields[i] : std::string();
    };
    if (mapping.iDate >= 0) {
      StatementDate date;
      const std::string sDate = field(mapping.iDate);
      bAnyDate = true;
      // Each order stays possible until one date fails to read in it, and is not tried again after
      // that.
      bMonthFirst = bMonthFirst && ParseStatementDate(sDate, DateOrder::MonthDayYear, date);
      bDayFirst = bDayFirst && ParseStatementDate(sDate, DateOrder::DayMonthYear, date);
      bYearFirst = bYearFirst && ParseStatementDate(sDate, DateOrder::YearMonthDay, date);
      bAllEightDigits = bAllEightDigits && Digits(sDate) && sDate.size() == 8;
    }
    for (int iColumn : {mapping.iAmount, mapping.iCharge, mapping.iCredit}) {
      if (iColumn < 0) continue;
      const std::string sAmount = field(iColumn);
      // A cell without digits, such as the empty half of a charge and credit pair, says nothing
      // about the decimal mark.
      if (sAmount.find_first_of("0123456789") == std::string::npos) continue;
      std::int64_t iCents = 0;
      bPointOk = bPointOk && ParseStatementAmount(sAmount, false, iCents);
      bCommaOk = bCommaOk && ParseStatementAmount(sAmount, true, iCents);
      // "12,50" reads as 1250 with a point and as 12.50 with a comma: a comma
      // followed by exactly two digits at the end is the decimal mark.
      const std::size_t iComma = sAmount.rfind(',');
      // "1,250" has three digits after the comma (1 + 3 is not 5), so it does not rule out the
      // point; a text that contains a point is not judged here.
      if (sAmount.find('.') == std::string::npos && iComma != std::string::npos &&
          iComma + 3 == sAmount.size())
        bPointOk = false;
    }
    if (mapping.iAmount >= 0) aAmounts.emplace_back(field(mapping.iAmount), field(mapping.iDescription));
  }
  const int iOrders = (bMonthFirst ? 1 : 0) + (bDayFirst ? 1 : 0) + (bYearFirst ? 1 : 0);
  // Where several orders fit, month first is kept over day first, and day first over year first.
  // If month first fits, the mapping's initial order stays.
  if (bYearFirst && !bMonthFirst && !bDayFirst)
    mapping.dateOrder = DateOrder::YearMonthDay;
  else if (bDayFirst && !bMonthFirst)
    mapping.dateOrder = DateOrder::DayMonthYear;
  // Dates whose first two numbers are 12 or less read more than one way;
  // eight-digit dates read the same in every order.
  if (mapping.iDate >= 0 && bAnyDate && iOrders != 1 && !bAllEightDigits)
    detection.aMissing.push_back("order=");
  // The comma is taken only when the point has failed. If both read every amount, the point stays.
  mapping.bDecimalComma = !bPointOk && bCommaOk;
  if (!bPointOk && !bCommaOk) detection.aMissing.push_back("decimal=");
  if (mapping.iAmount >= 0) {
    std::vector<SignEvidence> aEvidence;
    // A second pass over the kept texts, since their cents depend on the decimal mark just chosen.
    // Amounts that do not read are left out of the evidence.
    for (const auto& [sAmount, sDescription] : aAmounts) {
      std::int64_t iCents = 0;
      if (!ParseStatementAmount(sAmount, mapping.bDecimalComma, iCents)) continue;
      aEvidence.push_back({iCents, 0, sDescription});
    }
    const SignVerdict verdict = DecideSignConvention(aEvidence);
    mapping.bNegativeIsCharge = verdict.decision == SignDecision::NegativeIsCharge;
    if (!verdict.bClear) detection.aMissing.push_back("charge=");
  }
  return detection;
}

// Writes the form that ReadCsvMappingText reads. Columns count from 1 here and from 0 in the
// mapping, so iDate 0 is written "date=1", and a negative column is "none".
std::string CsvMappingText(const CsvMapping& m) {
  auto column = [](int i) { return i < 0 ? std::string("none") : std::to_string(i + 1); };
  std::string sSeparator = m.cSeparator == '\t' ? "tab" : m.cSeparator == ';' ? "semicolon" : "comma";
  std::string sOrder = m.dateOrder == DateOrder::MonthDayYear   ? "mdy"
                       : m.dateOrder == DateOrder::DayMonthYear ? "dmy"
                                                                : "ymd";
  std::string sText = "separator=" + sSeparator + ";header=" + (m.bHeader ? "yes" : "no") +
                      ";date=" + column(m.iDate) + ";order=" + sOrder +
                      ";description=" + column(m.iDescription) + ";memo=" + column(m.iMemo);
  // Two similar keys differ in meaning: "charge" is the sign of a charge in the single amount
  // column, "charges" is a column number. The sign is not written for a pair of columns.
  if (m.iAmount >= 0)
    sText += ";amount=" + column(m.iAmount) + ";charge=" + (m.bNegativeIsCharge ? "negative" : "positive");
  else
    sText += ";charges=" + column(m.iCharge) + ";credits=" + column(m.iCredit);
  sText += std::string(";decimal=") + (m.bDecimalComma ? "comma" : "point") +
           ";encoding=" + (m.encoding == TextEncoding::Utf8 ? "utf-8" : "windows-1252");
  return sText;
}

// Changes m key by key: keys not named keep their values, and a repeated key takes the last one.
// After a refusal m may be partly changed. Empty text is accepted and changes nothing, so whether
// the mapping suffices is left to IsCompleteMapping.
bool ReadCsvMappingText(const std::string& sText, CsvMapping& m, std::string& sError) {
  for (const std::string& sPart : SplitCsvRecord(sText, ';')) {
    if (sPart.empty()) continue;
    const std::size_t iEq = sPart.find('=');
    if (iEq == std::string::npos) {
      sError = "\"" + sPart + "\" is not key=value";
      return false;
    }
    const std::string sKey = Lower(sPart.substr(0, iEq));
    const std::string sValue = Lower(sPart.substr(iEq + 1));
    auto column = [&](int& iColumn) {
      if (sValue == "none") {
        iColumn = -1;
        return true;
      }
      // The order of the tests matters: digits only, then at most three, so std::stoi can neither
      // throw nor overflow. Columns 1 to 999 pass; "3" is stored as 2, and "0" is refused.
      if (!Digits(sValue) || sValue.size() > 3 || std::stoi(sValue) < 1) return false;
      iColumn = std::stoi(sValue) - 1;
      return true;
    };
    bool bOk = true;
    if (sKey == "separator") {
      bOk = sValue == "comma" || sValue == "semicolon" || sValue == "tab";
      m.cSeparator = sValue == "tab" ? '\t' : sValue == "semicolon" ? ';' : ',';
    } else if (sKey == "header") {
      bOk = sValue == "yes" || sValue == "no";
      m.bHeader = sValue == "yes";
    } else if (sKey == "date") {
      bOk = column(m.iDate);
    } else if (sKey == "order") {
      bOk = sValue == "mdy" || sValue == "dmy" || sValue == "ymd";
      m.dateOrder = sValue == "dmy"   ? DateOrder::DayMonthYear
                    : sValue == "ymd" ? DateOrder::YearMonthDay
                                      : DateOrder::MonthDayYear;
    } else if (sKey == "description") {
      bOk = column(m.iDescription);
    } else if (sKey == "memo") {
      bOk = column(m.iMemo);
    } else if (sKey == "amount") {
      bOk = column(m.iAmount);
      // An amount column and a pair exclude each other, and the later key wins:
      // "charges=2;credits=3;amount=4" keeps the amount alone. "none" clears just its own column.
      if (bOk && m.iAmount >= 0) m.iCharge = m.iCredit = -1;
    } else if (sKey == "charges") {
      bOk = column(m.iCharge);
      if (bOk && m.iCharge >= 0) m.iAmount = -1;
    } else if (sKey == "credits") {
      bOk = column(m.iCredit);
      if (bOk && m.iCredit >= 0) m.iAmount = -1;
    } else if (sKey == "charge") {
      bOk = sValue == "negative" || sValue == "positive";
      m.bNegativeIsCharge = sValue == "negative";
    } else if (sKey == "decimal") {
      bOk = sValue == "point" || sValue == "comma";
      m.bDecimalComma = sValue == "comma";
    } else if (sKey == "encoding") {
      bOk = sValue == "utf-8" || sValue == "windows-1252";
      m.encoding = sValue == "utf-8" ? TextEncoding::Utf8 : TextEncoding::Windows1252;
    } else {
      sError = "unknown key \"" + sKey + "\"";
      return false;
    }
    // Quotes the part as it was typed, not in lower case.
    if (!bOk) {
      sError = "\"" + sPart + "\" has a value that does not fit its key";
      return false;
    }
  }
  return true;
}

// Names only the first gap, in the order date, description, amount, and leaves sMissing alone when
// there is none. The memo is optional; without an amount column both halves of the pair are
// needed.
bool IsCompleteMapping(const CsvMapping& m, std::string& sMissing) {
  if (m.iDate < 0)
    sMissing = "date=";
  else if (m.iDescription < 0)
    sMissing = "description=";
  else if (m.iAmount < 0 && (m.iCharge < 0 || m.iCredit < 0))
    sMissing = "amount= (or charges= and credits=)";
  else
    return true;
  return false;
}
