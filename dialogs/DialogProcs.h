// The procedures of the program's dialogs. The entry dialogs take a writable
// text buffer owned by the caller as their parameter: it carries the initial
// text in and, after OK, the accepted text (in its cleaned form) out.
#pragma once

#include "platform/PlatformUser.h"

// The most characters each entry dialog reads back into the caller's buffer;
// the buffer must hold one more for the terminator.
constexpr int ACCOUNT_NAME_CHARS = 88;
constexpr int ENDING_BALANCE_CHARS = 11;
constexpr int CREDIT_LIMIT_CHARS = 11;
constexpr int STATEMENT_DATE_CHARS = 8;
constexpr int CURRENT_BALANCE_CHARS = 14;

// The dialog results besides IDOK (1) and IDCANCEL (2): the start-up choice
// answers these.
constexpr INT_PTR START_CHOICE_OPEN = 1;
constexpr INT_PTR START_CHOICE_CREATE = 0;

// What the Delete Account Verification dialog shows and, on OK, deletes.
struct DeleteVerifyParam {
  const char* szName;      // the account's name
  const char* szPath;      // the file that OK deletes
  const char* szFileName;  // the file name shown under the name
};

// The message shown when OK could not delete the file, with its path.
inline constexpr const char* DELETE_FAILED_MESSAGE = "Unable to delete account %s.";
inline constexpr const char* DELETE_FAILED_CAPTION = "Delete Account";

INT_PTR AboutDlgProc(HWND hDlg, UINT uMsg, WPARAM wParam, LPARAM lParam);
// Open and Delete Existing Account; lParam is the AccountListParam.
INT_PTR AccountListDlgProc(HWND hDlg, UINT uMsg, WPARAM wParam, LPARAM lParam);
// lParam is a DeleteVerifyParam.
INT_PTR DeleteVerifyDlgProc(HWND hDlg, UINT uMsg, WPARAM wParam, LPARAM lParam);
INT_PTR AccountNameDlgProc(HWND hDlg, UINT uMsg, WPARAM wParam, LPARAM lParam);
INT_PTR EndingBalanceDlgProc(HWND hDlg, UINT uMsg, WPARAM wParam, LPARAM lParam);
// Both credit-limit dialogs: the new account's and Edit Credit Limit.
INT_PTR CreditLimitDlgProc(HWND hDlg, UINT uMsg, WPARAM wParam, LPARAM lParam);
INT_PTR StatementDateDlgProc(HWND hDlg, UINT uMsg, WPARAM wParam, LPARAM lParam);
// Answers START_CHOICE_OPEN or START_CHOICE_CREATE (also for Escape).
INT_PTR StartChoiceDlgProc(HWND hDlg, UINT uMsg, WPARAM wParam, LPARAM lParam);
INT_PTR CurrentBalanceDlgProc(HWND hDlg, UINT uMsg, WPARAM wParam, LPARAM lParam);
INT_PTR MustChooseDlgProc(HWND hDlg, UINT uMsg, WPARAM wParam, LPARAM lParam);
