// How the columns of a bank's CSV file map onto a statement line: which
// column holds the date and in which order, the description, the amount
// (one signed column, or a charge and a credit column), which sign is a
// charge, the decimal mark, the encoding.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "import/StatementDates.h"
#include "import/StatementText.h"

struct CsvMapping {
  char cSeparator = ',';
  bool bHeader = true;
  int iDate = -1;  // columns from 0; -1 none
  DateOrder dateOrder = DateOrder::MonthDayYear;
  int iDescription = -1;
  int iMemo = -1;
  int iAmount = -1;  // one signed column ...
  int iCharge = -1;  // ... or two
  int iCredit = -1;
  bool bNegativeIsCharge = true;  // for the signed column
  bool bDecimalComma = false;
  TextEncoding encoding = TextEncoding::Utf8;
};

// What the header and the first lines tell, and what they leave open.
struct CsvDetection {
  CsvMapping mapping;
  // Names of what could not be told (each a tvn option: "--date-column",
  // "--date-order", "--charge-sign", ...); empty when the mapping is whole.
  std::vector<std::string> aMissing;
};

// Splits one CSV record (quotes as RFC 4180 has them) into its fields.
std::vector<std::string> SplitCsvRecord(const std::string& sLine, char cSeparator);
// The same into aFields, whose strings are reused, for a caller that splits
// many records.
void SplitCsvRecordInto(std::string_view line, char cSeparator, std::vector<std::string>& aFields);
// Splits the whole text into records (a quoted field may hold a line
// break); stops after nMax records.
std::vector<std::string> CsvRecords(const std::string& sText, std::size_t nMax);

// Reads the header and the lines after it and proposes a mapping.
CsvDetection DetectCsvMapping(const std::string& sText);

// "separator=,;header=1;date=1;order=mdy;description=2;amount=3;charge=negative;decimal=point;encoding=utf-8",
// columns counted from 1 as a person counts them. The remembered form and the
// form tvn's --csv-mapping takes.
std::string CsvMappingText(const CsvMapping& mapping);
// Reads that form over the given mapping (keys not named keep their
// value). False with the reason for an unknown key or a bad value.
bool ReadCsvMappingText(const std::string& sText, CsvMapping& mapping, std::string& sError);
// True when the mapping names a date, a description and the amounts.
bool IsCompleteMapping(const CsvMapping& mapping, std::string& sMissing);
