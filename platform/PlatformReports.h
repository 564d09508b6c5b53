// The reports window: a window of its own beside the main window with the
// charges and credits per month as bars, the balance over time as a line
// with the credit limit, and the descriptions that took most as a table,
// over a period the user chooses. The program computes and formats every
// figure; this layer only shows them. Texts are Windows-1252.
#pragma once

#include <string>
#include <vector>

struct ReportsMonth {
  std::string sLabel;  // "Jan 26"
  double dCharges = 0.0;
  double dCredits = 0.0;
};

struct ReportsPoint {
  int iYear = 0;
  int iMonth = 0;
  int iDay = 0;
  double dBalance = 0.0;
};

struct ReportsRow {
  std::string sDescription;
  std::string sAmount;  // as the program shows amounts
  int iCount = 0;
};

// The period chooser's entries, in order.
enum ReportsPeriodChoice : int {
  REPORTS_THIS_STATEMENT = 0,
  REPORTS_LAST_12_MONTHS = 1,
  REPORTS_ALL = 2,
  REPORTS_RANGE = 3,
};

struct ReportsView {
  std::string sCaption;       // the window's caption
  std::string sSummary;       // one line over the charts: the period and its totals
  int iPeriod = REPORTS_ALL;  // the entry the chooser shows
  std::string sFrom;          // the range's dates, in the current date format
  std::string sTo;
  std::string sAxisDateFormat;  // the date axis as "MM/dd/yy" and the like
  std::vector<ReportsMonth> aMonths;
  std::vector<ReportsPoint> aBalance;
  double dCreditLimit = 0.0;
  std::vector<ReportsRow> aTop;
};

// Called when the user picks a period or presses Show with a range: the
// program answers with UpdateReportsWindow (or a message about the dates).
using ReportsPeriodHandler = void (*)(int iPeriod, const char* szFrom, const char* szTo);

// Shows the window (made the first time), in front.
void ShowReportsWindow(ReportsPeriodHandler pfnHandler);
bool IsReportsWindowOpen();
void CloseReportsWindow();
void UpdateReportsWindow(const ReportsView& view);
// The last view shown, for what follows the window (and its tests).
const ReportsView* CurrentReportsView();

// Runs pfnRefresh once, when the events now waiting have been handled, however
// often it is asked for before then.
void ScheduleReportsRefresh(void (*pfnRefresh)());

// The window's picture as a PNG file, and its charts and table as a PDF
// document; false when the window is not open or the file cannot be written.
bool SaveReportsPng(const char* szPath);
bool SaveReportsPdf(const char* szPath);
// The period chooser as the user works it (tests drive the window so).
void ChooseReportsPeriod(int iPeriod, const char* szFrom, const char* szTo);
