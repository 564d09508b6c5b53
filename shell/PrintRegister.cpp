// File > Print: the range, the print dialog, the notice and the pages.
#include "shell/PrintRegister.h"

#include <cstdio>
#include <cstring>

#include "common/ProgramGlobals.h"
#include "dialogs/DialogSpec.h"
#include "dialogs/RunDialog.h"
#include "register/model/CreditLimit.h"
#include "register/model/RegisterState.h"
#include "shell/PrintLayout.h"
#include "storage/AccountState.h"

namespace {

void ShowPrintFailed(const char* szAccountName) {
  char szMessage[1024];
  wsprintfA(szMessage, PRINT_FAILED_FORMAT, szAccountName);
  MessageBoxA(hMainWnd, szMessage, PRINT_ERROR_CAPTION, MB_OK | MB_ICONINFORMATION);
}

// "All transactions" or "From 01/05/07 to 01/31/07", in the current format.
void DescribeRange(const PrintRange& range, char* szText, std::size_t nSize) {
  if (range.bAll) {
    std::snprintf(szText, nSize, "%s", "All transactions");
    return;
  }
  char szFrom[DATE_TEXT_SIZE];
  // strncpy leaves no terminator when the text fills the space it is given, so the last byte is
  // set by hand.
  std::strncpy(szFrom, DateReader.DateKeyToText(range.szFromKey), sizeof szFrom - 1);
  szFrom[sizeof szFrom - 1] = '\0';
  std::snprintf(szText, nSize, "Transactions from %s to %s", szFrom, DateReader.DateKeyToText(range.szToKey));
}

}  // namespace

void PrintRegisterCommand() {
  if (!bAccountOpen) return;
  PrintRange range{};
  if (RunDialog(hMainWnd, DLG_PRINT_RANGE, PrintRangeDlgProc, reinterpret_cast<LPARAM>(&range)) != IDOK)
    return;

  char szName[ACCOUNT_NAME_SIZE];
  std::memcpy(szName, TheAccountHeader.szAccountName, sizeof szName);
  // The header's name field is copied whole, so a name that fills it loses its last character to
  // the terminator.
  szName[sizeof szName - 1] = '\0';
  RegisterPrintout printout;
  printout.Collect(TheTransactionList, range, TheCreditLimit.GetLimit());
  char szToday[DATE_KEY_SIZE];
  DateReader.GetTodayKey(szToday);
  char szTodayText[DATE_TEXT_SIZE];
  std::strncpy(szTodayText, DateReader.DateKeyToText(szToday), sizeof szTodayText - 1);
  szTodayText[sizeof szTodayText - 1] = '\0';
  char szRange[64];
  DescribeRange(range, szRange, sizeof szRange);
  printout.SetHeading(szName, szTodayText, szRange);

  PRINTDLGA pd{};
  pd.lStructSize = sizeof pd;
  pd.hwndOwner = hMainWnd;
  // The range is chosen by date above; pages and a selection mean nothing.
  pd.Flags = PD_RETURNDC | PD_NOPAGENUMS | PD_NOSELECTION;
  pd.nCopies = 1;
  if (!PrintDlgA(&pd)) {
    // PrintDlgA returns zero for Cancel as well as for an error; the extended error is zero for
    // Cancel, which ends the command without a message.
    if (CommDlgExtendedError() != 0) ShowPrintFailed(szName);
    return;
  }
  if (pd.hDC == nullptr) {
    ShowPrintFailed(szName);
    return;
  }
  // The notice works on this local through its address, which holds because the dialog is modal
  // and returns once the job is over. The outcome starts as PRINT_FAILED, so a notice that never
  // opened is told as a failure.
  PrintJobParam job{pd.hDC, &printout, szName, FALSE, PRINT_FAILED};
  RunDialog(hMainWnd, DLG_PRINTING, PrintingDlgProc, reinterpret_cast<LPARAM>(&job));
  // PD_RETURNDC leaves the context to the caller, and it must outlive the notice, which draws on
  // it.
  DeleteDC(pd.hDC);
  if (job.iOutcome == PRINT_FAILED) ShowPrintFailed(szName);
}
