// The report of an account file: months with their charges and credits,
// and the descriptions that took the most, from the same figures the
// reports window shows.
#include "tools/tvn/Report.h"

#include <cstdio>
#include <ostream>
#include <string>

#include "register/model/ReportFigures.h"
#include "register/model/StatementCycle.h"
#include "tools/tvn/AccountLoad.h"
#include "tools/tvn/ToolText.h"

// Turns the arguments into a period, loads the account, lets ComputeReportFigures do the adding up
// and hands the result to WriteText or WriteCsv, which only lay it out. The arguments are checked
// before the file is loaded, so a bad date is answered without reading it. Dates are held as
// eight-digit keys, and an empty key leaves that side of the period open.
const char* const REPORT_USAGE =
    "  report [--from DATE] [--to DATE] [--csv] FILE\n"
    "      Charges and credits per month and the ten descriptions that took the\n"
    "      most, for the dates from and to (YYYY-MM-DD, both included; default all).\n"
    "      --csv            as CSV (UTF-8): Kind,Period,Charges,Credits,Count\n";

namespace {

constexpr int TOP_COUNT = 10;

// YYYY-MM-DD (or YYYYMMDD) to a DateKey; false for anything else.
bool ReadIsoDate(const std::string& sText, std::string& sKey) {
  std::string s = sText;
  // "2024-03-05" becomes "20240305"; a text of any other shape goes on unchanged and is left to
  // IsCalendarKey. sKey is written only on success.
  if (s.size() == 10 && s[4] == '-' && s[7] == '-') s = s.substr(0, 4) + s.substr(5, 2) + s.substr(8, 2);
  if (!IsCalendarKey(s)) return false;
  sKey = s;
  return true;
}

std::string MonthText(const MonthTotals& month) {
  char sz[40];
  std::snprintf(sz, sizeof sz, "%04d-%02d", month.iYear, month.iMonth);
  return sz;
}

std::string IsoText(const std::string& sKey) {
  std::string s;
  return KeyToIsoDate(sKey.c_str(), s) ? s : std::string();
}

std::string CsvField(const std::string& s) {
  // A blank at either end is quoted too, as some readers trim bare fields. The empty test must
  // come first: front() and back() are undefined on an empty string.
  if (s.find_first_of(",\"\r\n") == std::string::npos &&
      (s.empty() || (s.front() != ' ' && s.back() != ' '))) {
    return s;
  }
  std::string sQuoted = "\"";
  for (char c : s) {
    if (c == '"') sQuoted += '"';
    sQuoted += c;
  }
  return sQuoted + "\"";
}

std::string PadLeft(const std::string& s, std::size_t n) {
  return s.size() >= n ? s : std::string(n - s.size(), ' ') + s;
}

// Pads by characters, not bytes: the descriptions are UTF-8.
std::string PadRight(const std::string& s, std::size_t n) {
  std::size_t nChars = 0;
  // UTF-8 continuation bytes (10xxxxxx) are not counted: "Café" is five bytes but four characters,
  // so a width of 40 adds 36 blanks.
  for (unsigned char c : s) nChars += (c & 0xC0) != 0x80 ? 1 : 0;
  return nChars >= n ? s : s + std::string(n - nChars, ' ');
}

void WriteText(const LoadedAccount& account, const ReportPeriod& period, const ReportFigures& f,
               std::ostream& out) {
  out << "Account: " << DisplayText(account.header.szAccountName, sizeof account.header.szAccountName)
      << "\n";
  // A bound that was asked for is printed as given, even when the transactions start later or end
  // sooner; an open side takes the figures' own first or last key.
  const std::string sFrom = period.sFromKey.empty() ? IsoText(f.sFirstKey) : IsoText(period.sFromKey);
  const std::string sTo = period.sToKey.empty() ? IsoText(f.sLastKey) : IsoText(period.sToKey);
  out << "Period:  " << (sFrom.empty() ? "no transactions" : sFrom + " to " + sTo) << "\n\n";
  out << "Month          Charges        Credits\n";
  for (const MonthTotals& m : f.aMonths) {
    // Seven characters of month and 15 for each amount end the columns at 22 and 37, under their
    // headings; "Total  " has two blanks to be seven wide as well.
    out << MonthText(m) << PadLeft(BoxAmount(m.dCharges), 15) << PadLeft(BoxAmount(m.dCredits), 15) << "\n";
  }
  out << "Total  " << PadLeft(BoxAmount(f.dCharges), 15) << PadLeft(BoxAmount(f.dCredits), 15) << "\n\n";
  out << "Description                                  Charges  Count\n";
  for (const DescriptionTotal& d : f.aTop) {
    // A description of more than 40 characters is not cut; it pushes its amounts to the right.
    out << PadRight(DisplayText(d.sDescription.c_str(), d.sDescription.size()), 40)
        << PadLeft(BoxAmount(d.dCharges), 12) << PadLeft(std::to_string(d.iCount), 7) << "\n";
  }
}

void WriteCsv(const ReportFigures& f, std::ostream& out) {
  out << "Kind,Period,Charges,Credits,Count\r\n";
  for (const MonthTotals& m : f.aMonths) {
    // Both kinds of row keep five fields: a month ends with a comma for its empty Count, a
    // description leaves Credits empty.
    out << "month," << MonthText(m) << "," << PlainAmount(m.dCharges) << "," << PlainAmount(m.dCredits)
        << ",\r\n";
  }
  for (const DescriptionTotal& d : f.aTop) {
    out << "description," << CsvField(DisplayText(d.sDescription.c_str(), d.sDescription.size())) << ","
        << PlainAmount(d.dCharges) << ",," << d.iCount << "\r\n";
  }
}

}  // namespace

int RunReportCommand(const CommandArgs& args, std::ostream& out, std::ostream& err) {
  ReportPeriod period;
  if (args.Has("--from") && !ReadIsoDate(args.Value("--from"), period.sFromKey)) {
    return BadArguments(err, "--from takes a date as YYYY-MM-DD, not '" + args.Value("--from") + "'");
  }
  if (args.Has("--to") && !ReadIsoDate(args.Value("--to"), period.sToKey)) {
    return BadArguments(err, "--to takes a date as YYYY-MM-DD, not '" + args.Value("--to") + "'");
  }
  // Eight-digit keys sort as text in date order ("20231231" before "20240101"). Equal bounds pass
  // and give a single day.
  if (!period.sFromKey.empty() && !period.sToKey.empty() && period.sFromKey > period.sToKey) {
    return BadArguments(err, "--from is after --to");
  }
  LoadedAccount account;
  const int iLoad = LoadAccountFile(args.aOperands[0], account, err);
  if (iLoad != TVN_EXIT_OK) return iLoad;
  const ReportFigures figures = ComputeReportFigures(account.list, period, TOP_COUNT);
  if (args.Has("--csv")) {
    WriteCsv(figures, out);
  } else {
    WriteText(account, period, figures, out);
  }
  return TVN_EXIT_OK;
}
