// The five dialogs that ask for one value: an account name, an ending
// balance, a credit limit, a statement date and a current balance.
#include "dialogs/DialogProcs.h"
#include "dialogs/DialogSpec.h"
#include "dialogs/EntryDialog.h"
#include "platform/Platform.h"
#include "values/AmountText.h"
#include "values/DateValue.h"

namespace {

// Each of the five dialogs is a thin window procedure that hands its messages to
// HandleEntryDialog, with a constant rules record and a buffer pointer of its own. The record
// holds the dialog table, the character limit, an optional prompt function and a check. Every
// check answers 1 to accept the text, or 0 after it has reported the error itself, so its caller
// has nothing more to tell the user.
int CheckAccountName(HWND hDlg, char* szText) {
  // Blanks are a name like any other; only nothing at all is refused.
  if (szText[0] != '\0') return 1;
  RefuseEntry(hDlg, "Account must have a name.", "Name Error", false);
  return 0;
}

int CheckEndingBalance(HWND hDlg, char* szText) {
  // The value is looked at only when the characters pass, because && stops at the first failed
  // test.
  if (AmountHasBadChars(szText) == 0 && CheckStatementAmount(szText) == 0) return 1;
  RefuseEntry(hDlg, DIALOG_AMOUNT_MESSAGE, AMOUNT_ERROR_CAPTION, false);
  return 0;
}

// A negative limit gets its own message; bad characters and every other refusal share the general
// one. The default case also refuses an answer that CheckCreditLimit might gain later.
int CheckLimit(HWND hDlg, char* szText) {
  if (AmountHasBadChars(szText) != 0) {
    RefuseEntry(hDlg, DIALOG_AMOUNT_MESSAGE, AMOUNT_ERROR_CAPTION, true);
    return 0;
  }
  switch (CheckCreditLimit(szText)) {
    case AMOUNT_IN_RANGE:
      return 1;
    case AMOUNT_NEGATIVE:
      RefuseEntry(hDlg, NEGATIVE_LIMIT_MESSAGE, AMOUNT_ERROR_CAPTION, true);
      return 0;
    default:
      RefuseEntry(hDlg, DIALOG_AMOUNT_MESSAGE, AMOUNT_ERROR_CAPTION, true);
      return 0;
  }
}

void ShowStatementDatePrompt(HWND hDlg) { DateReader.SetStatementDatePrompt(hDlg); }

int CheckStatementDate(HWND hDlg, char* szText) {
  // Only an answer of exactly 1 accepts the date; otherwise the focus goes to the field before the
  // error is shown.
  if (DateReader.ParseDate(szText) == 1) return 1;
  SetFocus(GetDlgItem(hDlg, IDC_ENTRY_FIELD));
  DateReader.ShowDateError(hDlg, DATE_ERROR_STATEMENT);
  return 0;
}

int CheckCurrentBalance(HWND hDlg, char* szText) {
  if (AmountHasBadChars(szText) == 0 && CheckBalanceAmount(szText) == 0) return 1;
  RefuseEntry(hDlg, BALANCE_AMOUNT_MESSAGE, AMOUNT_ERROR_CAPTION, false);
  return 0;
}

constexpr EntryDialogRules ACCOUNT_NAME_RULES = {DLG_ACCOUNT_NAME, ACCOUNT_NAME_CHARS, nullptr,
                                                 CheckAccountName};
constexpr EntryDialogRules ENDING_BALANCE_RULES = {DLG_ENDING_BALANCE, ENDING_BALANCE_CHARS, nullptr,
                                                   CheckEndingBalance};
// Table 5 carries every control id of both credit-limit dialogs.
constexpr EntryDialogRules CREDIT_LIMIT_RULES = {DLG_ENDING_BALANCE, CREDIT_LIMIT_CHARS, nullptr, CheckLimit};
// The only record with a prompt function; the others pass nullptr.
constexpr EntryDialogRules STATEMENT_DATE_RULES = {DLG_STATEMENT_DATE, STATEMENT_DATE_CHARS,
                                                   ShowStatementDatePrompt, CheckStatementDate};
constexpr EntryDialogRules CURRENT_BALANCE_RULES = {DLG_CURRENT_BALANCE, CURRENT_BALANCE_CHARS, nullptr,
                                                    CheckCurrentBalance};

}  // namespace

INT_PTR AccountNameDlgProc(HWND hDlg, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  // Static, because Windows calls the procedure afresh for each message and a plain local would be
  // lost in between. Each procedure has its own, so the five dialogs do not share one.
  static char* pBuffer = nullptr;
  return HandleEntryDialog(ACCOUNT_NAME_RULES, pBuffer, hDlg, uMsg, wParam, lParam);
}

INT_PTR EndingBalanceDlgProc(HWND hDlg, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  static char* pBuffer = nullptr;
  return HandleEntryDialog(ENDING_BALANCE_RULES, pBuffer, hDlg, uMsg, wParam, lParam);
}

INT_PTR CreditLimitDlgProc(HWND hDlg, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  static char* pBuffer = nullptr;
  return HandleEntryDialog(CREDIT_LIMIT_RULES, pBuffer, hDlg, uMsg, wParam, lParam);
}

INT_PTR StatementDateDlgProc(HWND hDlg, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  static char* pBuffer = nullptr;
  return HandleEntryDialog(STATEMENT_DATE_RULES, pBuffer, hDlg, uMsg, wParam, lParam);
}

INT_PTR CurrentBalanceDlgProc(HWND hDlg, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  static char* pBuffer = nullptr;
  return HandleEntryDialog(CURRENT_BALANCE_RULES, pBuffer, hDlg, uMsg, wParam, lParam);
}
