// The civil dates of statement files: checks, keys, day numbers and the banks' date orders.
#include "import/StatementDates.h"

#include <cstdio>

namespace {

bool IsLeap(int iYear) { return (iYear % 4 == 0 && iYear % 100 != 0) || iYear % 400 == 0; }

int DaysIn(int iMonth, int iYear) {
  static const int aDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (iMonth < 1 || iMonth > 12) return 0;
  return iMonth == 2 && IsLeap(iYear) ? 29 : aDays[iMonth - 1];
}

std::string Trimmed(const std::string& sText) {
  std::size_t iBegin = 0;
  std::size_t iEnd = sText.size();
  while (iBegin < iEnd && (sText[iBegin] == ' ' || sText[iBegin] == '\t')) ++iBegin;
  while (iEnd > iBegin && (sText[iEnd - 1] == ' ' || sText[iEnd - 1] == '\t')) --iEnd;
  return sText.substr(iBegin, iEnd - iBegin);
}

int WidenYear(int iYear, int iDigits) {
  if (iDigits == 4) return iYear;
  return iYear < 80 ? 2000 + iYear : 1900 + iYear;
}

}  // namespace

bool IsStatementDate(const StatementDate& date) {
  return date.iYear >= 1980 && date.iYear <= 2079 && date.iDay >= 1 &&
         date.iDay <= DaysIn(date.iMonth, date.iYear);
}

std::string DateKeyOf(const StatementDate& date) {
  // As "%04d%02d%02d" of the fields cut to their widths would write it,
  // without the formatting machinery: a long statement makes a key a line.
  std::string sKey(8, '0');
  const auto put = [&](int iValue, int iAt, int iWidth) {
    const bool bNegative = iValue < 0;
    unsigned u = bNegative ? 0u - static_cast<unsigned>(iValue) : static_cast<unsigned>(iValue);
    for (int k = iAt + iWidth - 1; k >= iAt; --k) {
      sKey[k] = static_cast<char>('0' + u % 10);
      u /= 10;
    }
    if (bNegative) sKey[iAt] = '-';
  };
  const int iYear = date.iYear % 10000;
  const int iMonth = date.iMonth % 100;
  const int iDay = date.iDay % 100;
  if (iYear < 0 || iMonth < 0 || iDay < 0) {
    char szKey[16];
    std::snprintf(szKey, sizeof szKey, "%04d%02d%02d", iYear, iMonth, iDay);
    return szKey;
  }
  put(iYear, 0, 4);
  put(iMonth, 4, 2);
  put(iDay, 6, 2);
  return sKey;
}

bool DateFromKey(const char* szKey, StatementDate& date) {
  for (int i = 0; i < 8; ++i)
    if (szKey[i] < '0' || szKey[i] > '9') return false;
  if (szKey[8] != '\0') return false;
  auto number = [&](int iFrom, int iCount) {
    int iValue = 0;
    for (int i = iFrom; i < iFrom + iCount; ++i) iValue = iValue * 10 + (szKey[i] - '0');
    return iValue;
  };
  date.iYear = number(0, 4);
  date.iMonth = number(4, 2);
  date.iDay = number(6, 2);
  return IsStatementDate(date);
}

long DayNumber(const StatementDate& date) {
  // Days from civil, after the well-known era arithmetic.
  const int y = date.iYear - (date.iMonth <= 2 ? 1 : 0);
  const long era = (y >= 0 ? y : y - 399) / 400;
  const long yoe = y - era * 400;
  const long mp = (date.iMonth + 9) % 12;
  const long doy = (153 * mp + 2) / 5 + date.iDay - 1;
  const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe;
}

int DayOfYear(const StatementDate& date) {
  int iDays = date.iDay;
  for (int m = 1; m < date.iMonth; ++m) iDays += DaysIn(m, date.iYear);
  return iDays;
}

std::string IsoDate(const StatementDate& date) {
  char szText[16];
  std::snprintf(szText, sizeof szText, "%04d-%02d-%02d", date.iYear % 10000, date.iMonth % 100,
                date.iDay % 100);
  return szText;
}

bool ParseStatementDate(const std::string& sRaw, DateOrder order, StatementDate& date) {
  const std::string sText = Trimmed(sRaw);
  if (sText.empty() || sText.size() > 12) return false;
  bool bAllDigits = true;
  for (char c : sText)
    if (c < '0' || c > '9') bAllDigits = false;
  if (bAllDigits) {
    if (sText.size() != 8) return false;
    return DateFromKey(sText.c_str(), date);
  }
  int aParts[3] = {0, 0, 0};
  int aDigits[3] = {0, 0, 0};
  int iPart = 0;
  for (char c : sText) {
    if (c >= '0' && c <= '9') {
      if (aDigits[iPart] >= 4) return false;
      aParts[iPart] = aParts[iPart] * 10 + (c - '0');
      ++aDigits[iPart];
    } else if (c == ' ' && aDigits[iPart] == 0) {
      continue;  // QIF pads one-digit numbers with a blank: " 4/ 3'24"
    } else if (c == '/' || c == '-' || c == '.' || c == '\'') {
      if (aDigits[iPart] == 0 || iPart == 2) return false;
      ++iPart;
    } else {
      return false;
    }
  }
  if (iPart != 2 || aDigits[2] == 0) return false;
  int iYearAt = 2;
  int iMonthAt = 0;
  int iDayAt = 1;
  if (order == DateOrder::DayMonthYear) {
    iDayAt = 0;
    iMonthAt = 1;
  } else if (order == DateOrder::YearMonthDay) {
    iYearAt = 0;
    iMonthAt = 1;
    iDayAt = 2;
  }
  if (aDigits[iYearAt] != 2 && aDigits[iYearAt] != 4) return false;
  if (aDigits[iMonthAt] > 2 || aDigits[iDayAt] > 2) return false;
  date.iYear = WidenYear(aParts[iYearAt], aDigits[iYearAt]);
  date.iMonth = aParts[iMonthAt];
  date.iDay = aParts[iDayAt];
  return IsStatementDate(date);
}
