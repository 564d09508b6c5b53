// The figures of the reports: charges and credits per month, the balance
// over time, and the descriptions that took the most money, for a period.
#pragma once

#include <string>
#include <vector>

#include "register/model/TransactionList.h"

// Both DateKeys included; an empty one leaves that end open.
struct ReportPeriod {
  std::string sFromKey;
  std::string sToKey;
};

struct MonthTotals {
  int iYear = 0;
  int iMonth = 0;
  double dCharges = 0.0;
  double dCredits = 0.0;
};

// The balance owed at the end of a day on which something happened; the
// first point is the balance brought into the period.
struct BalancePoint {
  std::string sDateKey;
  double dBalance = 0.0;
};

// Descriptions told apart without case or accents, shown as first written.
struct DescriptionTotal {
  std::string sDescription;
  double dCharges = 0.0;
  int iCount = 0;
};

struct ReportFigures {
  std::vector<MonthTotals> aMonths;  // every month of the period's transactions, none left out
  std::vector<BalancePoint> aBalance;
  std::vector<DescriptionTotal> aTop;  // most charged first, at most the count asked for
  double dCharges = 0.0;
  double dCredits = 0.0;
  int iTransactions = 0;
  std::string sFirstKey;  // the first and last dates in the period
  std::string sLastKey;
};

// Dated transactions only (a blank line has no place in time); amounts that
// are no number are left out rather than poisoning every sum.
ReportFigures ComputeReportFigures(const TransactionList& list, const ReportPeriod& period,
                                   int iTopCount = 10);

// The last twelve months to today: from the first day of the month eleven
// months back.
ReportPeriod LastTwelveMonths(const std::string& sTodayKey);
