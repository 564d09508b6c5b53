// Closing and due dates of a statement cycle, and the figures of the statement due.
#include "register/model/StatementCycle.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

bool IsLeap(int iYear) { return (iYear % 4 == 0 && iYear % 100 != 0) || iYear % 400 == 0; }

// iMonth must be 1 to 12, as it indexes the table unchecked.
int MonthLength(int iYear, int iMonth) {
  static const int aDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return iMonth == 2 && IsLeap(iYear) ? 29 : aDays[iMonth - 1];
}

// Reads the first eight characters and ignores the rest. The digit test comes first so that stoi
// cannot throw, and the month is tested before MonthLength uses it as an index. The outputs may be
// set even when the answer is false.
bool SplitKey(const std::string& sKey, int& iYear, int& iMonth, int& iDay) {
  if (sKey.size() < 8) return false;
  for (int i = 0; i < 8; ++i) {
    if (sKey[i] < '0' || sKey[i] > '9') return false;
  }
  iYear = std::stoi(sKey.substr(0, 4));
  iMonth = std::stoi(sKey.substr(4, 2));
  iDay = std::stoi(sKey.substr(6, 2));
  return iMonth >= 1 && iMonth <= 12 && iDay >= 1 && iDay <= MonthLength(iYear, iMonth);
}

std::string MakeKey(int iYear, int iMonth, int iDay) {
  char sz[40];
  std::snprintf(sz, sizeof sz, "%04d%02d%02d", iYear, iMonth, iDay);
  return sz;
}

// The closing date in a month: the closing day, or the month's last day.
std::string ClosingIn(const CycleSettings& cycle, int iYear, int iMonth) {
  return MakeKey(iYear, iMonth, std::min(cycle.iClosingDay, MonthLength(iYear, iMonth)));
}

// Works on a running month count so that years carry over: January 2024 less one is 24287, which
// gives 2023 and month 12.
void StepMonth(int& iYear, int& iMonth, int iBy) {
  const int iIndex = iYear * 12 + (iMonth - 1) + iBy;
  iYear = iIndex / 12;
  iMonth = iIndex % 12 + 1;
}

}  // namespace

// Days since 1 March of year 0, counted in 400-year eras.
int KeyToDayNumber(const std::string& sKey) {
  int y = 0, m = 0, d = 0;
  // A bad key answers 0, which is also the number of 1 March of year 0, so callers check the key
  // beforehand.
  if (!SplitKey(sKey, y, m, d)) return 0;
  // January and February count as the end of the year before, which puts a leap day last and
  // leaves the other months' offsets fixed.
  y -= m <= 2 ? 1 : 0;
  const int iEra = y / 400;
  const int iYearOfEra = y - iEra * 400;
  // Days before the month, counted from March: for 1 May the month number is 2, and (153 * 2 + 2)
  // / 5 = 61, the 31 days of March and 30 of April.
  const int iDayOfYear = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int iDayOfEra = iYearOfEra * 365 + iYearOfEra / 4 - iYearOfEra / 100 + iDayOfYear;
  return iEra * 146097 + iDayOfEra;
}

// The inverse of KeyToDayNumber, for numbers from 0 up.
std::string DayNumberToKey(int iDayNumber) {
  const int iEra = iDayNumber / 146097;
  const int iDayOfEra = iDayNumber - iEra * 146097;
  // Takes the leap days out before dividing by 365. The last term matters on an era's final day:
  // 146096 - 100 + 4 - 1 = 145999 gives year 399, where 146000 would give 400.
  const int iYearOfEra = (iDayOfEra - iDayOfEra / 1460 + iDayOfEra / 36524 - iDayOfEra / 146096) / 365;
  const int iDayOfYear = iDayOfEra - (365 * iYearOfEra + iYearOfEra / 4 - iYearOfEra / 100);
  // Months count from March as 0: day 61 gives 307 / 153 = 2, which is May, and the next line
  // makes it day 1.
  const int mp = (5 * iDayOfYear + 2) / 153;
  const int d = iDayOfYear - (153 * mp + 2) / 5 + 1;
  const int m = mp < 10 ? mp + 3 : mp - 9;
  const int y = iYearOfEra + iEra * 400 + (m <= 2 ? 1 : 0);
  return MakeKey(y, m, d);
}

// Stricter than SplitKey, which also accepts a longer key.
bool IsCalendarKey(const std::string& sKey) {
  int y = 0, m = 0, d = 0;
  return sKey.size() == 8 && SplitKey(sKey, y, m, d);
}

std::string ClosingOnOrBefore(const CycleSettings& cycle, const std::string& sTodayKey) {
  int y = 0, m = 0, d = 0;
  if (!cycle.IsSet() || !SplitKey(sTodayKey, y, m, d)) return "";
  std::string sClosing = ClosingIn(cycle, y, m);
  // Keys have fixed width, so comparing them as text compares dates. One step back is enough, as
  // any date in the previous month is before today. With closing day 31, 20240215 gives 20240229,
  // too late, and then 20240131.
  if (sClosing > sTodayKey.substr(0, 8)) {
    StepMonth(y, m, -1);
    sClosing = ClosingIn(cycle, y, m);
  }
  return sClosing;
}

std::string NextClosingAfter(const CycleSettings& cycle, const std::string& sClosingKey) {
  int y = 0, m = 0, d = 0;
  if (!cycle.IsSet() || !SplitKey(sClosingKey, y, m, d)) return "";
  std::string sNext = ClosingIn(cycle, y, m);
  // The given key need not be a closing date of this cycle; the search starts in its own month and
  // moves on until the date is strictly later.
  while (sNext <= sClosingKey.substr(0, 8)) {
    StepMonth(y, m, 1);
    sNext = ClosingIn(cycle, y, m);
  }
  return sNext;
}

std::string DueDateFor(const CycleSettings& cycle, const std::string& sClosingKey) {
  if (!IsCalendarKey(sClosingKey.substr(0, 8))) return "";
  // A due day outside 1 to 31 selects the count of days, clamped to 0 to 90: 20 days after
  // 20240215 is 20240306.
  if (cycle.iDueDay < 1 || cycle.iDueDay > 31) {
    const int iDays = std::clamp(cycle.iDueDaysAfter, 0, CYCLE_MAX_DAYS_AFTER);
    return DayNumberToKey(KeyToDayNumber(sClosingKey) + iDays);
  }
  // The first due day after the closing date, a short month's last day
  // standing in for a day it does not have.
  int y = 0, m = 0, d = 0;
  SplitKey(sClosingKey, y, m, d);
  // The following month always holds a later date, so the second pass answers at the latest. Due
  // day 10 after 20240115 skips 20240110 and gives 20240210.
  for (int i = 0; i < 3; ++i) {
    std::string sDue = MakeKey(y, m, std::min(cycle.iDueDay, MonthLength(y, m)));
    if (sDue > sClosingKey.substr(0, 8)) return sDue;
    StepMonth(y, m, 1);
  }
  return "";
}

double MinimumPaymentFor(const CycleSettings& cycle, double dStatementBalance) {
  // Written this way round so that a balance that is not a number also gives 0.
  if (!(dStatementBalance > 0.0)) return 0.0;
  // Balance times percent is already in cents: 1234.56 at 2 percent is 2469.12, rounded to 2469,
  // or 24.69.
  const double dPercent = std::round(dStatementBalance * cycle.dMinimumPercent) / 100.0;
  return std::min(dStatementBalance, std::max(dPercent, cycle.dMinimumFloor));
}

CycleFigures ComputeCycleFigures(const CycleSettings& cycle, const std::string& sTodayKey,
                                 bool bHaveStatement, const std::string& sStatementKey,
                                 double dStatementBalance, const TransactionList& list) {
  CycleFigures figures;
  if (!cycle.IsSet() || !IsCalendarKey(sTodayKey)) return figures;
  const int iToday = KeyToDayNumber(sTodayKey);
  figures.sLastClosingKey = ClosingOnOrBefore(cycle, sTodayKey);
  figures.sNextClosingKey = NextClosingAfter(cycle, figures.sLastClosingKey);
  figures.iDaysToNextClosing = KeyToDayNumber(figures.sNextClosingKey) - iToday;
  // Without a usable statement the closing dates stay filled in, while bHaveStatement remains
  // false and the amounts 0.
  if (!bHaveStatement || !IsCalendarKey(sStatementKey)) return figures;

  figures.bHaveStatement = true;
  figures.sStatementKey = sStatementKey;
  figures.dStatementBalance = dStatementBalance;
  double dPaid = 0.0;
  for (const TransactionNode* p = list.pHead; p != nullptr; p = p->pNext) {
    const Transaction& t = *p->pTransaction;
    // Credits dated on the closing day belong to the statement and do not count as payments since;
    // undated ones are left out too.
    if (t.szDateKey[0] == '\0' || std::strncmp(t.szDateKey, sStatementKey.c_str(), 8) <= 0) continue;
    if (std::isfinite(t.dCredit)) dPaid += t.dCredit;
  }
  // Sums of cents drift in the last bits; the figures are shown in cents.
  figures.dPaymentsSince = std::round(dPaid * 100.0) / 100.0;
  figures.dStillDue = std::max(0.0, std::round((dStatementBalance - figures.dPaymentsSince) * 100.0) / 100.0);
  const double dMinimum = MinimumPaymentFor(cycle, dStatementBalance);
  // The same payments reduce both amounts: with a balance of 500, a minimum of 35 and 20 paid, 480
  // is still due and 15 of the minimum.
  figures.dMinimumDue = std::max(0.0, std::round((dMinimum - figures.dPaymentsSince) * 100.0) / 100.0);
  figures.sDueKey = DueDateFor(cycle, sStatementKey);
  figures.iDaysLeft = KeyToDayNumber(figures.sDueKey) - iToday;
  return figures;
}
