// The statement-date dialog's prompt follows the current date format, so it
// is filled in each time the dialog opens.
#include "platform/Platform.h"
#include "values/DateValue.h"

void DateValue::SetStatementDatePrompt(HWND hDlg) {
  char szPattern[DATE_TEXT_SIZE];
  char szExample[DATE_TEXT_SIZE];
  GetDateFormatText(szPattern, szExample);
  // wsprintfA may write up to 1024 bytes.
  char szLine[1024];
  wsprintfA(szLine, "Enter the date from your last statement for this credit card.  Format:  %s", szPattern);
  SetDlgItemTextA(hDlg, IDC_STATEMENT_PROMPT, szLine);
  wsprintfA(szLine, "(i.e. %s).", szExample);
  SetDlgItemTextA(hDlg, IDC_STATEMENT_EXAMPLE, szLine);
}
