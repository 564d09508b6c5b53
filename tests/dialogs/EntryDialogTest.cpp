// The five entry dialogs run for real: what they refuse, with which message
// and beep, what they accept, and what they hand back.
#include <cstring>
#include <string>
#include <vector>

#include "dialogs/DialogProcs.h"
#include "dialogs/DialogSpec.h"
#include "dialogs/RunDialog.h"
#include "tests/dialogs/DialogGui.h"
#include "tests/dialogs/DialogScript.h"
#include "values/AmountText.h"
#include "values/DateValue.h"

namespace {

const char* const FORMAT_MESSAGE = "Enter a valid amount in the following\nformat 000,000.00.";
const char* const BALANCE_MESSAGE = "Enter a valid amount in the following\nformat 0,000,000.00.";
const char* const NEGATIVE_MESSAGE = "The credit limit cannot be a negative number.";
const char* const DATE_MESSAGE_MDY = "Enter a valid date in the following format MM/DD/YY (i.e. 12/31/04).";

// One press of OK with a typed text; szMessage nullptr means it is accepted.
struct Attempt {
  std::string sTyped;
  const char* szMessage;
  const char* szCaption;
  bool bBeep;
};

struct EntryCase {
  const char* szName;
  int iDialog;
  DLGPROC pProc;
  const char* szInitial;
  std::vector<Attempt> aAttempts;
  // When the last attempt is refused the script presses Cancel.
  INT_PTR iResult;
  std::string sHandedBack;  // the accepted text; checked when iResult is 1
};

std::vector<EntryCase> Cases() {
  const std::string s88(88, 'N');
  return {
      {"name refuses empty, takes blanks",
       DLG_ACCOUNT_NAME,
       AccountNameDlgProc,
       "",
       {{"", "Account must have a name.", "Name Error", false}, {"   ", nullptr, nullptr, false}},
       IDOK,
       "   "},
      {"name of 88 characters is handed back whole",
       DLG_ACCOUNT_NAME,
       AccountNameDlgProc,
       "",
       {{s88, nullptr, nullptr, false}},
       IDOK,
       s88},
      {"name cancelled after a refusal",
       DLG_ACCOUNT_NAME,
       AccountNameDlgProc,
       "",
       {{"", "Account must have a name.", "Name Error", false}},
       IDCANCEL,
       ""},
      {"ending balance empty",
       DLG_ENDING_BALANCE,
       EndingBalanceDlgProc,
       "0.00",
       {{"", nullptr, nullptr, false}},
       IDOK,
       ""},
      {"ending balance loses its commas",
       DLG_ENDING_BALANCE,
       EndingBalanceDlgProc,
       "0.00",
       {{"1,234.50", nullptr, nullptr, false}},
       IDOK,
       "1234.50"},
      {"ending balance negative",
       DLG_ENDING_BALANCE,
       EndingBalanceDlgProc,
       "0.00",
       {{"-1,234.50", nullptr, nullptr, false}},
       IDOK,
       "-1234.50"},
      {"ending balance refuses a million and letters",
       DLG_ENDING_BALANCE,
       EndingBalanceDlgProc,
       "0.00",
       {{"1,000,000", FORMAT_MESSAGE, "Amount Error", false},
        {"12a", FORMAT_MESSAGE, "Amount Error", false},
        {"999,999.99", nullptr, nullptr, false}},
       IDOK,
       "999999.99"},
      {"new credit limit refuses negative and too large, each after a beep",
       DLG_NEW_CREDIT_LIMIT,
       CreditLimitDlgProc,
       "0.00",
       {{"-5", NEGATIVE_MESSAGE, "Amount Error", true},
        {"1,000,000", FORMAT_MESSAGE, "Amount Error", true},
        {"5-", FORMAT_MESSAGE, "Amount Error", true},
        {"2,500", nullptr, nullptr, false}},
       IDOK,
       "2500"},
      {"edit credit limit keeps the current limit",
       DLG_EDIT_CREDIT_LIMIT,
       CreditLimitDlgProc,
       "1,500.00",
       {{"1,500.00", nullptr, nullptr, false}},
       IDOK,
       "1500.00"},
      {"edit credit limit cancelled",
       DLG_EDIT_CREDIT_LIMIT,
       CreditLimitDlgProc,
       "1,500.00",
       {{"-0.01", NEGATIVE_MESSAGE, "Amount Error", true}},
       IDCANCEL,
       ""},
      {"current balance takes thirteen characters",
       DLG_CURRENT_BALANCE,
       CurrentBalanceDlgProc,
       "0.00",
       {{"-9,999,999.99", nullptr, nullptr, false}},
       IDOK,
       "-9999999.99"},
      {"current balance refuses ten million and a minus inside",
       DLG_CURRENT_BALANCE,
       CurrentBalanceDlgProc,
       "0.00",
       {{"10,000,000", BALANCE_MESSAGE, "Amount Error", false},
        {"1-2", BALANCE_MESSAGE, "Amount Error", false},
        {"9,999,999.99", nullptr, nullptr, false}},
       IDOK,
       "9999999.99"},
      {"statement date refuses month 13 with the plain message",
       DLG_STATEMENT_DATE,
       StatementDateDlgProc,
       "06/30/04",
       {{"13/01/04", DATE_MESSAGE_MDY, "Incorrect Date Format", true},
        {"1/1/", DATE_MESSAGE_MDY, "Incorrect Date Format", true},
        {"12/31/04", nullptr, nullptr, false}},
       IDOK,
       std::string("12\0"
                   "31\0"
                   "04",
                   8)},
  };
}

class EntryDialogTest : public DialogGuiTest {};

TEST_F(EntryDialogTest, RefusesBadInputsAndHandsBackTheAcceptedText) {
  for (const EntryCase& c : Cases()) {
    SCOPED_TRACE(c.szName);
    DateReader.SetDateFormat(DATE_FORMAT_MMDDYY);
    char aBuffer[128];
    std::memset(aBuffer, '#', sizeof aBuffer);
    std::strcpy(aBuffer, c.szInitial);
    DialogScript script;
    std::vector<HWND> aFocusAfterRefusal;
    std::string sShownFirst;
    for (std::size_t i = 0; i < c.aAttempts.size(); ++i) {
      const Attempt& a = c.aAttempts[i];
      script.Then([&, i](HWND hDlg) {
        if (i == 0) {
          sShownFirst = ItemText(hDlg, IDC_ENTRY_FIELD);
        } else {
          aFocusAfterRefusal.push_back(GetFocus());
          EXPECT_EQ(GetFocus(), GetDlgItem(hDlg, IDC_ENTRY_FIELD)) << "attempt " << i;
        }
        SetDlgItemTextA(hDlg, IDC_ENTRY_FIELD, a.sTyped.c_str());
        PressDialogButton(hDlg, IDOK);
      });
    }
    if (c.iResult == IDCANCEL) script.Then([](HWND hDlg) { PressDialogButton(hDlg, IDCANCEL); });

    INT_PTR iResult = RunDialog(Owner(), c.iDialog, c.pProc, reinterpret_cast<LPARAM>(aBuffer));

    EXPECT_EQ(iResult, c.iResult);
    EXPECT_TRUE(script.AllStepsRun());
    EXPECT_EQ(script.iAbandoned, 0);
    EXPECT_EQ(sShownFirst, c.szInitial);
    // One message per refused attempt, owned by the dialog, and a beep before
    // it only where the dialog sounds one.
    std::vector<std::string> aExpectedEvents;
    std::size_t iBox = 0;
    for (const Attempt& a : c.aAttempts) {
      if (a.szMessage == nullptr) continue;
      if (a.bBeep) aExpectedEvents.push_back("beep");
      aExpectedEvents.push_back("box");
      ASSERT_LT(iBox, script.aBoxes.size());
      const DialogScript::Box& box = script.aBoxes[iBox++];
      EXPECT_EQ(box.sText, a.szMessage);
      EXPECT_EQ(box.sCaption, a.szCaption);
      EXPECT_EQ(box.uType, MB_OK | MB_ICONINFORMATION);
      ASSERT_FALSE(script.aDialogs.empty());
      EXPECT_EQ(box.hOwner, script.aDialogs.front());
    }
    EXPECT_EQ(script.aBoxes.size(), iBox);
    EXPECT_EQ(script.aEvents, aExpectedEvents);
    for (UINT uBeep : script.aBeeps) EXPECT_EQ(uBeep, 0u);
    if (c.iResult == IDOK) {
      EXPECT_EQ(std::string(aBuffer, c.sHandedBack.size()), c.sHandedBack);
      EXPECT_EQ(aBuffer[c.sHandedBack.size()], '\0');
    } else {
      // A refused text never reaches the caller.
      EXPECT_STREQ(aBuffer, c.szInitial);
    }
  }
}

TEST_F(EntryDialogTest, FieldsTakeNoMoreThanIsReadBack) {
  struct Case {
    int iDialog;
    DLGPROC pProc;
    int nChars;
  };
  const Case aCases[] = {
      {DLG_ACCOUNT_NAME, AccountNameDlgProc, ACCOUNT_NAME_CHARS},
      {DLG_ENDING_BALANCE, EndingBalanceDlgProc, ENDING_BALANCE_CHARS},
      {DLG_NEW_CREDIT_LIMIT, CreditLimitDlgProc, CREDIT_LIMIT_CHARS},
      {DLG_STATEMENT_DATE, StatementDateDlgProc, STATEMENT_DATE_CHARS},
      {DLG_CURRENT_BALANCE, CurrentBalanceDlgProc, CURRENT_BALANCE_CHARS},
  };
  for (const Case& c : aCases) {
    SCOPED_TRACE(c.iDialog);
    char aBuffer[128] = "";
    std::string sHeld;
    DialogScript script;
    script.Then([&](HWND hDlg) {
      HWND hEdit = GetDlgItem(hDlg, IDC_ENTRY_FIELD);
      SetFocus(hEdit);
      // Typed one key at a time, as a person would: the field stops taking
      // them at its limit.
      for (int i = 0; i < c.nChars + 5; ++i) SendMessageA(hEdit, WM_CHAR, '1', 0);
      sHeld = ItemText(hDlg, IDC_ENTRY_FIELD);
      PressDialogButton(hDlg, IDCANCEL);
    });
    EXPECT_EQ(RunDialog(Owner(), c.iDialog, c.pProc, reinterpret_cast<LPARAM>(aBuffer)), IDCANCEL);
    EXPECT_EQ(sHeld, std::string(static_cast<std::size_t>(c.nChars), '1'));
  }
}

TEST_F(EntryDialogTest, StatementDatePromptFollowsTheDateFormat) {
  struct Case {
    DateFormat iFormat;
    const char* szPrompt;
    const char* szExample;
    const char* szRefused;
    const char* szMessage;
    const char* szAccepted;
    const char* szKey;
  };
  const Case aCases[] = {
      {DATE_FORMAT_MMDDYY, "Enter the date from your last statement for this credit card.  Format:  MM/DD/YY",
       "(i.e. 12/31/04).", "31/12/04", DATE_MESSAGE_MDY, "2/29/04", "20040229"},
      {DATE_FORMAT_DDMMYY, "Enter the date from your last statement for this credit card.  Format:  DD/MM/YY",
       "(i.e. 31/12/04).", "12/31/04", "Enter a valid date in the following format DD/MM/YY (i.e. 31/12/04).",
       "31/12/04", "20041231"},
      {DATE_FORMAT_YYDDMM, "Enter the date from your last statement for this credit card.  Format:  YY/DD/MM",
       "(i.e. 04/31/12).", "04/12/31", "Enter a valid date in the following format YY/DD/MM (i.e. 04/31/12).",
       "80/1/1", "19800101"},
  };
  for (const Case& c : aCases) {
    SCOPED_TRACE(c.iFormat);
    DateReader.SetDateFormat(c.iFormat);
    char aBuffer[16] = "01/01/04";
    std::string sPrompt, sExample;
    DialogScript script;
    script
        .Then([&](HWND hDlg) {
          sPrompt = ItemText(hDlg, 2501);
          sExample = ItemText(hDlg, 2502);
          SetDlgItemTextA(hDlg, IDC_ENTRY_FIELD, c.szRefused);
          PressDialogButton(hDlg, IDOK);
        })
        .Then([&](HWND hDlg) {
          SetDlgItemTextA(hDlg, IDC_ENTRY_FIELD, c.szAccepted);
          PressDialogButton(hDlg, IDOK);
        });
    EXPECT_EQ(RunDialog(Owner(), DLG_STATEMENT_DATE, StatementDateDlgProc, reinterpret_cast<LPARAM>(aBuffer)),
              IDOK);
    EXPECT_EQ(sPrompt, c.szPrompt);
    EXPECT_EQ(sExample, c.szExample);
    ASSERT_EQ(script.aBoxes.size(), 1u);
    EXPECT_EQ(script.aBoxes[0].sText, c.szMessage);
    EXPECT_EQ(script.aBoxes[0].sCaption, "Incorrect Date Format");
    EXPECT_EQ(script.aBeeps.size(), 1u);
    // The accepted date is left in the date reader.
    EXPECT_STREQ(DateReader.szDateKey, c.szKey);
  }
  DateReader.SetDateFormat(DATE_FORMAT_MMDDYY);
}

}  // namespace
