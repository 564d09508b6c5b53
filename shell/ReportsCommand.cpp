// The reports window's figures: the period chosen, the figures of the open
// account over it, formatted as the program shows amounts and dates.
#include "shell/ReportsCommand.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "common/ProgramGlobals.h"
#include "common/RegisterEvents.h"
#include "register/model/RegisterState.h"
#include "register/model/StatementCycle.h"
#include "register/model/TransactionNode.h"
#include "shell/ShownFigures.h"
#include "storage/AccountState.h"
#include "storage/CycleSettingsFile.h"
#include "storage/StatementHistory.h"
#include "values/DateValue.h"

namespace {

constexpr int TOP_COUNT = 10;

// The last choice and range outlive the reports window; an empty sRangeFromKey means that no range
// has been entered yet.
int iReportsPeriod = REPORTS_LAST_12_MONTHS;
std::string sRangeFromKey;
std::string sRangeToKey;

const char* const MONTH_NAMES[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                     "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
// Indexed by DateReader.iDateFormat, so the order must follow the numbers of the date formats.
const char* const AXIS_FORMATS[DATE_FORMAT_COUNT] = {"MM/dd/yy", "dd/MM/yy", "yy/MM/dd", "yy/dd/MM"};

// Going through the day number carries over the ends of months and years: 20070131 gives 20070201.
std::string NextDay(const std::string& sKey) { return DayNumberToKey(KeyToDayNumber(sKey) + 1); }

// A date typed in the current format to its key; false after the message.
bool ReadDate(const char* szText, int iKind, std::string& sKey) {
  char szCopy[32] = {};
  // The buffer is zeroed and its last byte is not written, so input cut at 31 characters stays
  // terminated.
  std::strncpy(szCopy, szText != nullptr ? szText : "", sizeof szCopy - 1);
  if (DateReader.ParseDate(szCopy) != 1) {
    DateReader.ShowDateError(hMainWnd, iKind);
    return false;
  }
  sKey.assign(DateReader.szDateKey, 8);
  return true;
}

// A range takes effect only when both dates can be read; otherwise the earlier period, range and
// figures stay. A period outside the known ones leaves the choice alone and just refreshes.
void OnPeriodChosen(int iPeriod, const char* szFrom, const char* szTo) {
  if (iPeriod == REPORTS_RANGE) {
    std::string sFrom;
    std::string sTo;
    if (!ReadDate(szFrom, DATE_ERROR_RANGE_FROM, sFrom) || !ReadDate(szTo, DATE_ERROR_RANGE_TO, sTo)) return;
    // Keys are YYYYMMDD, so comparing them as text compares the dates; 20070131 to 20070101 is
    // turned round.
    if (sFrom > sTo) std::swap(sFrom, sTo);
    sRangeFromKey = sFrom;
    sRangeToKey = sTo;
  }
  if (iPeriod >= REPORTS_THIS_STATEMENT && iPeriod <= REPORTS_RANGE) iReportsPeriod = iPeriod;
  RefreshReports();
}

// Every change the register shows is reported once the events that made it
// have been handled.
void OnRegisterShown() {
  if (IsReportsWindowOpen()) ScheduleReportsRefresh(RefreshReports);
}

}  // namespace

ReportPeriod ReportsPeriodFor(int iPeriod) {
  const std::string sToday = TodayKey();
  switch (iPeriod) {
    case REPORTS_THIS_STATEMENT: {
      // The transactions the next statement will list: after the last
      // closing date of the cycle, or of the last statement recorded, or
      // else this month's.
      CycleSettings cycle;
      if (bAccountOpen && ReadCycleSettings(szAccountPath, cycle)) {
        // With a last closing of 20070115 the period starts on 20070116 and runs to the closing
        // that follows, which may lie after today. On a closing day itself it starts tomorrow.
        const std::string sLast = ClosingOnOrBefore(cycle, sToday);
        return {NextDay(sLast), NextClosingAfter(cycle, sLast)};
      }
      StatementRecord statement;
      // Without a cycle the next closing date is not known, so the period ends today.
      if (bAccountOpen && StatementHistory(szAccountPath).LatestOnOrBefore(sToday.c_str(), statement)) {
        return {NextDay(statement.sClosingKey), sToday};
      }
      return {sToday.substr(0, 6) + "01", sToday};
    }
    case REPORTS_LAST_12_MONTHS:
      return LastTwelveMonths(sToday);
    case REPORTS_RANGE:
      return {sRangeFromKey, sRangeToKey};
    default:
      // Other choices give empty keys, which BuildReportsView replaces in its summary with the
      // first and last dates of the figures.
      return {};
  }
}

ReportsView BuildReportsView() {
  ReportsView view;
  // strnlen stops at the field's end, so a name that fills it without a terminator is not read
  // past it.
  const std::string sName =
      bAccountOpen
          ? std::string(TheAccountHeader.szAccountName,
                        strnlen(TheAccountHeader.szAccountName, sizeof TheAccountHeader.szAccountName))
          : std::string();
  view.sCaption = bAccountOpen ? "Tavrenn Reports - [" + sName + "]" : "Tavrenn Reports";
  view.iPeriod = iReportsPeriod;
  view.sAxisDateFormat =
      AXIS_FORMATS[DateReader.iDateFormat >= 0 && DateReader.iDateFormat < DATE_FORMAT_COUNT
                       ? DateReader.iDateFormat
                       : 0];
  const ReportPeriod period = ReportsPeriodFor(iReportsPeriod);
  view.sFrom = DateText(iReportsPeriod == REPORTS_RANGE ? sRangeFromKey : period.sFromKey);
  view.sTo = DateText(iReportsPeriod == REPORTS_RANGE ? sRangeToKey : period.sToKey);
  if (!bAccountOpen) {
    view.sSummary = "No account is open.";
    return view;
  }
  // Two empty keys would otherwise go to ComputeReportFigures as the period, so the view asks for
  // the dates first.
  if (iReportsPeriod == REPORTS_RANGE && sRangeFromKey.empty()) {
    view.sSummary = "Type the range's first and last dates, then choose Show.";
    return view;
  }
  const ReportFigures figures = ComputeReportFigures(TheTransactionList, period, TOP_COUNT);
  for (const MonthTotals& month : figures.aMonths) {
    // MONTH_NAMES counts from 0 and iMonth from 1; January 2007 becomes "Jan 07".
    char szYear[16];
    std::snprintf(szYear, sizeof szYear, "%02d", month.iYear % 100);
    view.aMonths.push_back(
        {std::string(MONTH_NAMES[month.iMonth - 1]) + " " + szYear, month.dCharges, month.dCredits});
  }
  for (const BalancePoint& point : figures.aBalance) {
    // atoi reads decimal whatever the leading zeros, so 20070809 is taken apart as 2007, 8 and 9.
    view.aBalance.push_back({std::atoi(point.sDateKey.substr(0, 4).c_str()),
                             std::atoi(point.sDateKey.substr(4, 2).c_str()),
                             std::atoi(point.sDateKey.substr(6, 2).c_str()), point.dBalance});
  }
  view.dCreditLimit = TheAccountHeader.dCreditLimit;
  for (const DescriptionTotal& total : figures.aTop) {
    view.aTop.push_back({total.sDescription, AmountText(total.dCharges), total.iCount});
  }
  const std::string sFrom = DateText(period.sFromKey.empty() ? figures.sFirstKey : period.sFromKey);
  const std::string sTo = DateText(period.sToKey.empty() ? figures.sLastKey : period.sToKey);
  view.sSummary = figures.iTransactions == 0
                      ? "No transactions from " + sFrom + " to " + sTo + "."
                      : sFrom + " to " + sTo + ":   Charges " + AmountText(figures.dCharges) + "   Credits " +
                            AmountText(figures.dCredits) + "   " + std::to_string(figures.iTransactions) +
                            (figures.iTransactions == 1 ? " transaction" : " transactions");
  return view;
}

void RefreshReports() {
  if (IsReportsWindowOpen()) UpdateReportsWindow(BuildReportsView());
}

void ReportsCommand(HWND, WORD) {
  AddRegisterShownListener(OnRegisterShown);
  ShowReportsWindow(OnPeriodChosen);
  // The figures go in after the window has been shown, and choosing the command again brings them
  // up to date.
  UpdateReportsWindow(BuildReportsView());
}
