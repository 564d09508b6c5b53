// A card's statement cycle: the day each statement closes, when its payment
// is due, the minimum payment rule, and what that makes of today's figures.
#pragma once

#include <string>

#include "register/model/TransactionList.h"

// As the user sets it; a closing day of 0 means no cycle is set.
struct CycleSettings {
  int iClosingDay = 0;           // 1 to 31; a shorter month closes on its last day
  int iDueDay = 0;               // 1 to 31: the next such day after closing; 0: use iDueDaysAfter
  int iDueDaysAfter = 0;         // 1 to 90 days after closing
  double dMinimumPercent = 0.0;  // of the statement balance, 0 to 100
  double dMinimumFloor = 0.0;    // but never less than this (or the balance itself)

  bool IsSet() const { return iClosingDay >= 1 && iClosingDay <= 31; }
};

constexpr int CYCLE_MAX_DAYS_AFTER = 90;

// Date arithmetic on DateKeys ("YYYYMMDD"), in the proleptic Gregorian calendar.
int KeyToDayNumber(const std::string& sKey);
std::string DayNumberToKey(int iDayNumber);
bool IsCalendarKey(const std::string& sKey);

// The latest closing date on or before sTodayKey.
std::string ClosingOnOrBefore(const CycleSettings& cycle, const std::string& sTodayKey);
// The first closing date after sClosingKey.
std::string NextClosingAfter(const CycleSettings& cycle, const std::string& sClosingKey);
// When the payment of the statement closing on sClosingKey is due.
std::string DueDateFor(const CycleSettings& cycle, const std::string& sClosingKey);
// The minimum payment of a statement balance: the percentage rounded to the
// cent, at least the floor, at most the balance; 0 for a balance of 0 or a credit.
double MinimumPaymentFor(const CycleSettings& cycle, double dStatementBalance);

// The figures the window shows for today.
struct CycleFigures {
  bool bHaveStatement = false;
  std::string sStatementKey;  // the statement's closing date
  double dStatementBalance = 0.0;
  double dPaymentsSince = 0.0;  // credits dated after the closing date
  double dStillDue = 0.0;       // balance less payments, not below 0
  double dMinimumDue = 0.0;     // minimum less payments, not below 0
  std::string sDueKey;
  int iDaysLeft = 0;            // from today to the due date; below 0 when past
  std::string sNextClosingKey;  // the next closing after today's last one
  int iDaysToNextClosing = 0;
  // Transactions dated after this belong to the next statement.
  std::string sLastClosingKey;
};

// bHaveStatement: a statement was recorded (sStatementKey, dStatementBalance).
CycleFigures ComputeCycleFigures(const CycleSettings& cycle, const std::string& sTodayKey,
                                 bool bHaveStatement, const std::string& sStatementKey,
                                 double dStatementBalance, const TransactionList& list);
