// Reading typed dates and the calendar rules behind them.
#include "values/DateValue.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

DateValue DateReader;

namespace {

// A part of a typed date never has more than six digits (eight characters
// less the two "/"), so it fits in an unsigned long. Values that do not fit
// the 16-bit fields are held at the largest one, which no check accepts,
// rather than wrapping round into a day or month that looks valid.
std::int16_t ToField(unsigned long ulValue) {
  return ulValue > INT16_MAX ? INT16_MAX : static_cast<std::int16_t>(ulValue);
}

unsigned long ReadPart(const char* szPart) {
  unsigned long ulValue = 0;
  for (const char* p = szPart; *p != '\0'; ++p) {
    ulValue = ulValue * 10 + static_cast<unsigned long>(*p - '0');
  }
  return ulValue;
}

// The key has room for four year digits only.
constexpr int LAST_KEY_YEAR = 9999;

// The years that two digits show and read back unchanged.
constexpr unsigned long FIRST_SHOWN_YEAR = 1980;
constexpr unsigned long LAST_SHOWN_YEAR = 2079;

}  // namespace

int DaysInMonth(int iMonth, int iYear) {
  static constexpr int DAYS_IN_MONTH[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (iMonth < 1 || iMonth > 12) {
    return 0;
  }
  // Every fourth year is a leap year, centuries included: for the years the
  // two-digit rule gives (1980 to 2079) that is the calendar's own rule.
  if (iMonth == 2 && iYear % 4 == 0) {
    return 29;
  }
  return DAYS_IN_MONTH[iMonth - 1];
}

DateValue::DateValue()
    : iDay(0), iMonth(0), iYear(0), szDateKey{}, iDayOfYear(0), iDateFormat(DATE_FORMAT_MMDDYY) {}

void DateValue::SetDateFormat(int iFormat) {
  iDateFormat = (iFormat >= 0 && iFormat < DATE_FORMAT_COUNT) ? iFormat : DATE_FORMAT_MMDDYY;
}

int DateValue::IsValidMonth() const { return (iMonth >= 1 && iMonth <= 12) ? 1 : 0; }

int DateValue::IsValidDay() const {
  if (IsValidMonth() == 0) {
    return 0;
  }
  return (iDay >= 0 && iDay <= DaysInMonth(iMonth, iYear)) ? 1 : 0;
}

void DateValue::ComputeDayOfYear() {
  int iTotal = iDay;
  int iLastFullMonth = iMonth - 1;
  if (iLastFullMonth > 12) {
    iLastFullMonth = 12;
  }
  for (int m = 1; m <= iLastFullMonth; ++m) {
    iTotal += DaysInMonth(m, iYear);
  }
  iDayOfYear = ToField(iTotal < 0 ? 0 : static_cast<unsigned long>(iTotal));
}

int DateValue::ParseDate(char* szText) {
  iDay = 0;
  iMonth = 0;
  iYear = 0;
  iDayOfYear = 0;
  if (szText == nullptr) {
    return 0;
  }

  // The shape first: digits and "/" only, 5 to 8 characters, two "/".
  std::size_t nLength = 0;
  int iSlashes = 0;
  for (const char* p = szText; *p != '\0'; ++p, ++nLength) {
    if (*p == '/') {
      ++iSlashes;
    } else if (*p < '0' || *p > '9') {
      return 0;
    }
  }
  if (nLength < 5 || nLength > 8 || iSlashes != 2) {
    return 0;
  }

  char* pSecond = std::strchr(szText, '/');
  *pSecond++ = '\0';
  char* pThird = std::strchr(pSecond, '/');
  *pThird++ = '\0';
  unsigned long ulFirst = ReadPart(szText);
  unsigned long ulSecond = ReadPart(pSecond);
  unsigned long ulThird = ReadPart(pThird);

  unsigned long ulYearPart = 0;
  switch (iDateFormat) {
    case DATE_FORMAT_DDMMYY:
      iDay = ToField(ulFirst);
      iMonth = ToField(ulSecond);
      ulYearPart = ulThird;
      break;
    case DATE_FORMAT_YYMMDD:
      ulYearPart = ulFirst;
      iMonth = ToField(ulSecond);
      iDay = ToField(ulThird);
      break;
    case DATE_FORMAT_YYDDMM:
      ulYearPart = ulFirst;
      iDay = ToField(ulSecond);
      iMonth = ToField(ulThird);
      break;
    default:
      iMonth = ToField(ulFirst);
      iDay = ToField(ulSecond);
      ulYearPart = ulThird;
      break;
  }

  // Two digits 80 to 99 are the 1900s; otherwise the part counts from 2000,
  // so 00 to 79 are 2000 to 2079 and three digits are added to 2000 as they
  // are. Four digits are the year itself, but only for the years that the
  // two-digit display reads back as the same year: a row is read again from
  // its shown text whenever it is stored, and 1950 shown as 50 would quietly
  // become 2050 there.
  const char* pYearPart =
      (iDateFormat == DATE_FORMAT_YYMMDD || iDateFormat == DATE_FORMAT_YYDDMM) ? szText : pThird;
  unsigned long ulYear = (ulYearPart >= 80 && ulYearPart <= 99) ? 1900 + ulYearPart : 2000 + ulYearPart;
  if (std::strlen(pYearPart) == 4) {
    if (ulYearPart < FIRST_SHOWN_YEAR || ulYearPart > LAST_SHOWN_YEAR) return 0;
    ulYear = ulYearPart;
  }
  iYear = ToField(ulYear);

  if (IsValidMonth() == 0 || IsValidDay() == 0) {
    return 0;
  }
  if (iYear == 0 || iMonth == 0 || iDay == 0) {
    return 0;
  }
  if (ulYear > LAST_KEY_YEAR) {
    return 0;
  }

  // The checks above hold every field to its digits; the remainders only
  // tell the compiler so.
  std::snprintf(szDateKey, sizeof szDateKey, "%4u%02d%02d", static_cast<unsigned>(iYear) % 10000u,
                iMonth % 100, iDay % 100);
  ComputeDayOfYear();
  return 1;
}
