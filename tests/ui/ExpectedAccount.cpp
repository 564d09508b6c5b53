// What an account should hold after a session at the keyboard.
#include "ExpectedAccount.h"

#include <bit>
#include <charconv>
#include <cstdint>
#include <fstream>
#include <sstream>

namespace {

// The header and each entry fill one block of this size, so entry i starts at BLOCK * (i + 1):
// entry 0 at byte 128, entry 1 at 256.
constexpr size_t BLOCK = 128;

// Strict on purpose: two equal dates are not later than each other in either direction, which is
// what stops Place beside an entry of the same day.
bool Later(const ExpectedDate& a, const ExpectedDate& b) {
  if (a.iYear != b.iYear) return a.iYear > b.iYear;
  return DayOfYear(a) > DayOfYear(b);
}

// Keeps the last two decimal digits with a leading zero, so 7 gives "07". The number must not be
// negative.
std::string TwoDigits(int i) {
  const char sz[3] = {static_cast<char>('0' + (i / 10) % 10), static_cast<char>('0' + i % 10), '\0'};
  return sz;
}

std::string DateKey(const ExpectedDate& date) {
  return std::to_string(date.iYear) + TwoDigits(date.iMonth) + TwoDigits(date.iDay);
}

// Low byte first: 2007 is 0x07D7 and goes out as D7 07.
void PutU16(std::string& s, size_t iAt, int iValue) {
  s[iAt] = static_cast<char>(iValue & 0xFF);
  s[iAt + 1] = static_cast<char>((iValue >> 8) & 0xFF);
}

// Shifting the bit pattern out from its low end gives the same bytes whatever the byte order of
// the machine running the test.
void PutDouble(std::string& s, size_t iAt, double dValue) {
  const std::uint64_t u = std::bit_cast<std::uint64_t>(dValue);
  for (int i = 0; i < 8; ++i) s[iAt + i] = static_cast<char>((u >> (8 * i)) & 0xFF);
}

// A text in a field of its width, zero-filled behind it.
void PutText(std::string& s, size_t iAt, const std::string& sText) { s.replace(iAt, sText.size(), sText); }

// Sums of cents in binary leave tiny remainders. Turning them into a plain 0.0 keeps them from
// adding up, and keeps a balance of nothing from showing as "-0.00".
double Snap(double d) { return (d > -0.001 && d < 0.001) ? 0.0 : d; }

// Without a precision, to_chars writes the shortest text that reads back as the same double, so
// amounts survive Save and Load exactly.
std::string Number(double d) {
  char sz[64];
  const auto result = std::to_chars(sz, sz + sizeof sz, d);
  return std::string(sz, result.ptr);
}

// Text that does not start with a number gives 0.0.
double ReadNumber(const std::string& s) {
  double d = 0.0;
  std::from_chars(s.data(), s.data() + s.size(), d);
  return d;
}

}  // namespace

// Adds the lengths of the months before this one to the day: March 1 is 1 + 31 + 28 = 60 in 2007
// and 61 in 2008. The month must be from 1 to 12, as it limits the table lookup.
int DayOfYear(const ExpectedDate& date) {
  static const int aDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const int y = date.iYear;
  const bool bLeap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
  int iDay = date.iDay;
  for (int m = 1; m < date.iMonth; ++m) iDay += aDays[m - 1] + (m == 2 && bLeap ? 1 : 0);
  return iDay;
}

std::string DateText(const ExpectedDate& date, int iFormat) {
  const std::string sYear = TwoDigits(date.iYear % 100);
  const std::string sMonth = TwoDigits(date.iMonth);
  const std::string sDay = TwoDigits(date.iDay);
  switch (iFormat) {
    case 1:
      return sDay + "/" + sMonth + "/" + sYear;
    case 2:
      return sYear + "/" + sMonth + "/" + sDay;
    case 3:
      return sYear + "/" + sDay + "/" + sMonth;
    // Format 0 and any value not listed above.
    default:
      return sMonth + "/" + sDay + "/" + sYear;
  }
}

std::string MoneyText(double dValue) {
  char sz[64];
  const auto result = std::to_chars(sz, sz + sizeof sz, dValue, std::chars_format::fixed, 2);
  std::string s(sz, result.ptr);
  const bool bNegative = !s.empty() && s[0] == '-';
  // The sign must be off before the commas go in, or "-123.00" would become "-,123.00".
  if (bNegative) s.erase(0, 1);
  // Works leftward from the point: in "1234567.50" commas go in at 4 and then 1, giving
  // "1,234,567.50". Stopping at 0 keeps "123.00" from starting with a comma.
  for (int i = static_cast<int>(s.find('.')) - 3; i > 0; i -= 3) s.insert(static_cast<size_t>(i), ",");
  return bNegative ? "-" + s : s;
}

void ExpectedAccount::Create(const std::string& sAccountName, double dBalance, const ExpectedDate& date,
                             double dLimit) {
  sName = sAccountName;
  dStatementBalance = dBalance;
  statementDate = date;
  dCreditLimit = dLimit;
  ExpectedEntry opening;
  opening.sMark = "R";
  opening.date = date;
  opening.sDescription = "OPENING BALANCE";
  // A charge raises the balance and a credit lowers it, so either sign opens the account at
  // dBalance. Zero still makes an entry, with both amounts empty.
  if (dBalance > 0) opening.dCharge = dBalance;
  if (dBalance < 0) opening.dCredit = -dBalance;
  aEntries = {opening};
}

int ExpectedAccount::Append(const ExpectedEntry& entry) {
  aEntries.push_back(entry);
  return Place(static_cast<int>(aEntries.size()) - 1);
}

int ExpectedAccount::InsertBefore(int i, const ExpectedEntry& entry) {
  aEntries.insert(aEntries.begin() + i, entry);
  return Place(i);
}

int ExpectedAccount::Replace(int i, const ExpectedEntry& entry) {
  aEntries[static_cast<size_t>(i)] = entry;
  return Place(i);
}

// Taking one entry out leaves the others in order, so Place is not needed; later indexes drop by
// one.
void ExpectedAccount::Remove(int i) { aEntries.erase(aEntries.begin() + i); }

// The match is exact, and among duplicates the first in list order wins.
int ExpectedAccount::Find(const std::string& sDescription) const {
  for (size_t i = 0; i < aEntries.size(); ++i) {
    if (aEntries[i].sDescription == sDescription) return static_cast<int>(i);
  }
  return -1;
}

// At most one of the two loops moves the entry. With days 5, 10, 10, 20, a new 10 added at the end
// passes only the 20 and lands behind both others; put in at the front, it passes only the 5 and
// lands before them. Order within a day therefore depends on where the entry started.
int ExpectedAccount::Place(int i) {
  while (i > 0 && Later(aEntries[i - 1].date, aEntries[i].date)) {
    std::swap(aEntries[i - 1], aEntries[i]);
    --i;
  }
  while (i + 1 < static_cast<int>(aEntries.size()) && Later(aEntries[i].date, aEntries[i + 1].date)) {
    std::swap(aEntries[i], aEntries[i + 1]);
    ++i;
  }
  return i;
}

double ExpectedAccount::OpeningBalance() const {
  double d = 0.0;
  for (const ExpectedEntry& e : aEntries) {
    // Reconciled entries count wherever they stand in the list, not just at its head.
    if (e.sMark == "R") d = Snap((e.dCharge - e.dCredit) + d);
  }
  return d;
}

double ExpectedAccount::NewBalance() const {
  const std::vector<double> a = RunningBalances(true);
  return a.empty() ? 0.0 : a.back();
}

std::vector<double> ExpectedAccount::RunningBalances(bool bViewAll) const {
  std::vector<double> a;
  // The current view hides reconciled entries but starts from their sum. With a reconciled charge
  // of 100 and an open one of 9.50, it gives 109.50 alone, the full view 100 and 109.50.
  double d = bViewAll ? 0.0 : OpeningBalance();
  for (const ExpectedEntry& e : aEntries) {
    // This must skip the same entries as GridRows does, since GridRows pairs entries and balances
    // by index.
    if (!bViewAll && e.sMark == "R") continue;
    d = Snap((e.dCharge - e.dCredit) + d);
    a.push_back(d);
  }
  return a;
}

std::vector<std::string> ExpectedAccount::GridRows(bool bViewAll, int iFormat) const {
  std::vector<const ExpectedEntry*> aShown;
  for (const ExpectedEntry& e : aEntries) {
    if (bViewAll || e.sMark != "R") aShown.push_back(&e);
  }
  const std::vector<double> aBalances = RunningBalances(bViewAll);
  // With 20 shown entries the first is 2, so rows 0 to 17 hold 2 to 19 and row 18 stays blank. The
  // test also keeps the unsigned subtraction from wrapping on short lists.
  const size_t iFirst = aShown.size() >= 18 ? aShown.size() - 18 : 0;
  std::vector<std::string> aRows;
  for (size_t r = 0; r < 19; ++r) {
    const size_t i = iFirst + r;
    if (i >= aShown.size()) {
      aRows.push_back("|||||");
      continue;
    }
    const ExpectedEntry& e = *aShown[i];
    aRows.push_back(e.sMark + "|" + DateText(e.date, iFormat) + "|" + e.sDescription + "|" +
                    (e.dCharge != 0 ? MoneyText(e.dCharge) : "") + "|" +
                    (e.dCredit != 0 ? MoneyText(e.dCredit) : "") + "|" + MoneyText(aBalances[i]));
  }
  return aRows;
}

std::vector<std::string> ExpectedAccount::TotalTexts() const {
  return {MoneyText(OpeningBalance()), MoneyText(NewBalance()), MoneyText(dCreditLimit),
          MoneyText(Available())};
}

std::string ExpectedAccount::FileBytes() const {
  // Zero-filling up front supplies the ends of short texts, the empty marks and the gaps between
  // fields; the writes below only overlay it.
  std::string s(BLOCK * (aEntries.size() + 1), '\0');
  s[0] = static_cast<char>(0xFD);
  PutText(s, 2, sName);
  PutDouble(s, 91, dStatementBalance);
  PutText(s, 99, DateKey(statementDate));
  PutU16(s, 108, statementDate.iYear);
  PutU16(s, 110, DayOfYear(statementDate));
  PutDouble(s, 112, dCreditLimit);
  for (size_t i = 0; i < aEntries.size(); ++i) {
    const ExpectedEntry& e = aEntries[i];
    const size_t iAt = BLOCK * (i + 1);
    PutText(s, iAt + 0, e.sMark);
    PutText(s, iAt + 2, DateKey(e.date));
    PutU16(s, iAt + 11, e.date.iYear);
    PutU16(s, iAt + 13, DayOfYear(e.date));
    PutText(s, iAt + 22, e.sDescription);
    // Credit comes before charge here, the reverse of ExpectedEntry; the charge ends on the
    // record's last byte.
    PutDouble(s, iAt + 112, e.dCredit);
    PutDouble(s, iAt + 120, e.dCharge);
  }
  return s;
}

// Tabs separate the fields and newlines the entries, so names and descriptions must contain
// neither for Load to split them again.
bool ExpectedAccount::Save(const std::string& sPath) const {
  std::ofstream file(sPath, std::ios::trunc);
  const ExpectedDate& d = statementDate;
  file << sName << '\t' << Number(dStatementBalance) << '\t' << d.iYear << '\t' << d.iMonth << '\t' << d.iDay
       << '\t' << Number(dCreditLimit) << '\n';
  for (const ExpectedEntry& e : aEntries) {
    file << e.sMark << '\t' << e.date.iYear << '\t' << e.date.iMonth << '\t' << e.date.iDay << '\t'
         << e.sDescription << '\t' << Number(e.dCharge) << '\t' << Number(e.dCredit) << '\n';
  }
  return file.good();
}

bool ExpectedAccount::Load(const std::string& sPath) {
  std::ifstream file(sPath);
  std::string sLine;
  std::vector<std::vector<std::string>> aLines;
  while (std::getline(file, sLine)) {
    if (sLine.empty()) continue;
    std::vector<std::string> aFields;
    std::stringstream line(sLine);
    std::string sField;
    while (std::getline(line, sField, '\t')) aFields.push_back(sField);
    aLines.push_back(aFields);
  }
  // A file that cannot be opened yields no lines and ends here too, before any member has changed.
  if (aLines.empty() || aLines[0].size() != 6) return false;
  const std::vector<std::string>& h = aLines[0];
  sName = h[0];
  dStatementBalance = ReadNumber(h[1]);
  statementDate = {std::stoi(h[2]), std::stoi(h[3]), std::stoi(h[4])};
  dCreditLimit = ReadNumber(h[5]);
  aEntries.clear();
  for (size_t i = 1; i < aLines.size(); ++i) {
    const std::vector<std::string>& f = aLines[i];
    // An empty mark still counts as a field, because its line begins with a tab.
    if (f.size() != 7) return false;
    // Added as saved, without Place: the order within a day cannot be worked out again from the
    // dates.
    aEntries.push_back({f[0],
                        {std::stoi(f[1]), std::stoi(f[2]), std::stoi(f[3])},
                        f[4],
                        ReadNumber(f[5]),
                        ReadNumber(f[6])});
  }
  return true;
}
