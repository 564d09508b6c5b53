// The Print Range dialog: what it hands back, its controls and texts, and
// which transactions a range takes.
#pragma once

#include "platform/Platform.h"
#include "register/model/TransactionList.h"
#include "values/DateValue.h"

// What the Print Range dialog hands back on OK: every transaction, or those
// dated from szFromKey to szToKey (both included, From never after To).
struct PrintRange {
  int bAll;
  char szFromKey[DATE_KEY_SIZE];
  char szToKey[DATE_KEY_SIZE];
};

// The controls of the two dialogs that the program reads and writes.
constexpr int IDC_PRINT_ALL = 1000;
constexpr int IDC_PRINT_RANGE = 1001;
constexpr int IDC_RANGE_FROM = 2100;
constexpr int IDC_RANGE_TO = 2101;
constexpr int IDC_PRINTING_LINE = 3070;

// The most characters a range date takes (the edit is limited to it).
constexpr int RANGE_DATE_CHARS = 8;

inline constexpr const char* PRINT_RANGE_CAPTION = "Print Range";
inline constexpr const char* NOTHING_IN_RANGE_MESSAGE = "There are no transactions to print in this range.";
inline constexpr const char* NOTHING_TO_PRINT_MESSAGE = "There are no transactions to print.";
inline constexpr const char* PRINT_FAILED_FORMAT = "Unable to print account %s.";
inline constexpr const char* PRINT_ERROR_CAPTION = "Print Error";

// Dialog 0. lParam is the PrintRange that OK fills; it also offers the
// first and last transaction dates of the open account as the range.
INT_PTR PrintRangeDlgProc(HWND hDlg, UINT uMsg, WPARAM wParam, LPARAM lParam);

// True when the transaction is dated inside the range (every transaction is
// inside "All"); blank lines have no date and are never printed.
bool IsInPrintRange(const Transaction& transaction, const PrintRange& range);
