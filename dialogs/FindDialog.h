// The Find dialog: words of a description, an amount, or a range of dates.
#pragma once

#include <string>

#include "platform/Platform.h"
#include "register/model/TransactionSearch.h"

// What the dialog shows when it opens and hands back on Find Next: the
// query, and the texts as typed so that the next Find offers them again.
struct FindRequest {
  SearchQuery query;
  std::string sText;
  std::string sAmount;
  std::string sFrom;
  std::string sTo;
};

constexpr int IDC_FIND_BY_TEXT = 1100;
constexpr int IDC_FIND_BY_AMOUNT = 1101;
constexpr int IDC_FIND_BY_DATES = 1102;
constexpr int IDC_FIND_TEXT = 2130;
constexpr int IDC_FIND_AMOUNT = 2131;
constexpr int IDC_FIND_FROM = 2132;
constexpr int IDC_FIND_TO = 2133;

inline constexpr const char* FIND_CAPTION = "Find";
inline constexpr const char* FIND_NO_MATCH_MESSAGE = "No transaction matches.";
inline constexpr const char* FIND_NO_TEXT_MESSAGE = "Enter the words to find in the descriptions.";

// Runs the dialog over the main window with *pRequest; answers IDOK after
// Find Next (the request then holds the new query) or IDCANCEL.
INT_PTR RunFindDialog(HWND hOwner, FindRequest* pRequest);
INT_PTR FindDlgProc(HWND hDlg, UINT uMsg, WPARAM wParam, LPARAM lParam);
