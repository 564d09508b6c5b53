// Printing the register: the Print Range dialog, the system's print dialog,
// the "Printing" notice while the pages are produced, and the pages.
#pragma once

#include "dialogs/PrintRange.h"
#include "platform/Platform.h"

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
