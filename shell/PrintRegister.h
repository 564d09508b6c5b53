// Printing the register: the Print Range dialog, the system's print dialog,
// the "Printing" notice while the pages are produced, and the pages.
#pragma once

#include "Platform.h"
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

// What the "Printing" notice produces and how it ended.
class RegisterPrintout;
enum PrintOutcome : int { PRINT_FAILED = 0, PRINT_DONE = 1, PRINT_CANCELLED = 2 };
struct PrintJobParam {
  HDC hdc;                            // the printer context, from the print dialog
  const RegisterPrintout* pPrintout;  // the pages
  const char* szDocName;              // the job's name (the account's name)
  int bUserAbort;                     // set by the notice's Cancel
  PrintOutcome iOutcome;
};
// Dialog 10. lParam is the PrintJobParam. It produces the pages once it is
// on the screen, letting its Cancel through between them, and ends with the
// outcome.
INT_PTR PrintingDlgProc(HWND hDlg, UINT uMsg, WPARAM wParam, LPARAM lParam);

// The Print command after its checks: asks for the range and the printer,
// prints the open account's register, and tells the user when it could not.
void PrintRegisterCommand();
