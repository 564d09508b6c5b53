// The printed register: the transactions of a range in date order with the
// running balance counted from the first transaction of the account (as
// View All shows it), the account's totals, and how they fall onto pages.
//
// A page is laid out in a printer's logical units: a line 595 units wide
// (the printable width) divided into seven spans, the same on every line.
#pragma once

#include <vector>

#include "platform/Platform.h"
#include "register/model/TransactionList.h"
#include "shell/PrintRegister.h"

struct PrintSpan {
  int iLeft;
  int iRight;
  UINT uAlign;  // DT_LEFT, DT_CENTER or DT_RIGHT
};
constexpr int PRINT_SPAN_COUNT = 7;
constexpr int PRINT_LINE_WIDTH = 595;
// Mark, date, (an empty span), description, charge, credit, balance.
extern const PrintSpan PrintSpans[PRINT_SPAN_COUNT];

struct PrintedEntry {
  const Transaction* pTransaction;
  double dBalance;  // after this transaction, counted from the account's first
};

// The heights, in logical units, that decide how many lines fit a page.
constexpr int PRINT_LINE_HEIGHT = 14;
constexpr int PRINT_FIRST_LINE_Y = 64;   // below the heading and its rule
constexpr int PRINT_FOOTER_HEIGHT = 22;  // the page number
constexpr int PRINT_TOTALS_LINES = 6;    // sums, a gap and four totals

class RegisterPrintout {
 public:
  // Takes the account's transactions (those without a date are blank lines
  // and are left out) in date order; keeps those of the range.
  void Collect(const TransactionList& list, const PrintRange& range, double dCreditLimit);

  const std::vector<PrintedEntry>& Entries() const { return aEntries; }
  double OpeningBalance() const { return dOpening; }
  double NewBalance() const { return dNew; }
  double Limit() const { return dLimit; }
  double Available() const { return dLimit - dNew; }
  double ChargeSum() const { return dCharges; }
  double CreditSum() const { return dCredits; }

  // The texts of the page head: the account's name, the printing date and
  // what the range is, all in the display forms of the moment.
  void SetHeading(const char* szAccountName, const char* szPrintedOn, const char* szRangeText);

  // Transaction lines a page of that height holds (at least one).
  static int LinesPerPage(int iPageHeight);
  // Pages for a page of that height; the totals are never split.
  int PageCount(int iPageHeight) const;
  // Draws page iPage (from 0) of iPageCount onto a printer context.
  void DrawPage(HDC hdc, int iPage, int iPageCount, int iPageHeight) const;

 private:
  void DrawHead(HDC hdc, HFONT hTitle, HFONT hBold, HFONT hBody) const;
  void DrawTotals(HDC hdc, int y, HFONT hBold, HFONT hBody) const;

  std::vector<PrintedEntry> aEntries;
  double dOpening = 0.0;
  double dNew = 0.0;
  double dLimit = 0.0;
  double dCharges = 0.0;
  double dCredits = 0.0;
  char szName[ACCOUNT_NAME_SIZE] = {};
  char szDate[DATE_TEXT_SIZE] = {};
  char szRange[64] = {};
};

// Draws a text into a span on one line with its top at y, cut short with
// "..." when it does not fit.
void PrintInSpan(HDC hdc, const PrintSpan& span, int y, const char* szText);
