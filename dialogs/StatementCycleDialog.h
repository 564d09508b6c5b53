// The Statement Cycle dialog: closing day, due day or days after closing,
// and the minimum payment rule.
#pragma once

#include "platform/Platform.h"
#include "register/model/StatementCycle.h"

constexpr int IDC_CYCLE_CLOSING = 2140;
constexpr int IDC_CYCLE_DUE_DAY = 2141;
constexpr int IDC_CYCLE_DAYS_AFTER = 2142;
constexpr int IDC_CYCLE_PERCENT = 2143;
constexpr int IDC_CYCLE_FLOOR = 2144;
constexpr int IDC_CYCLE_BY_DAY = 1110;
constexpr int IDC_CYCLE_BY_DAYS_AFTER = 1111;
// Ends the dialog with this: the account has no cycle any more.
constexpr int IDC_CYCLE_NONE = 1112;

inline constexpr const char* CYCLE_CAPTION = "Statement Cycle";
inline constexpr const char* CYCLE_CLOSING_MESSAGE =
    "Enter the day of the month your statement closes, from 1 to 31.";
inline constexpr const char* CYCLE_DUE_DAY_MESSAGE =
    "Enter the day of the month your payment is due, from 1 to 31.";
inline constexpr const char* CYCLE_DAYS_AFTER_MESSAGE =
    "Enter the number of days from closing to the due date, from 1 to 90.";
inline constexpr const char* CYCLE_PERCENT_MESSAGE =
    "Enter the minimum payment as a percentage from 0 to 100.";
inline constexpr const char* CYCLE_NOT_SAVED_MESSAGE =
    "Unable to save the statement cycle beside the account file.";

// Runs the dialog with *pCycle (a cycle not set offers the usual values);
// answers IDOK (the cycle then holds the new one), IDC_CYCLE_NONE or IDCANCEL.
INT_PTR RunStatementCycleDialog(HWND hOwner, CycleSettings* pCycle);
INT_PTR StatementCycleDlgProc(HWND hDlg, UINT uMsg, WPARAM wParam, LPARAM lParam);
