// The five entry dialogs run for real: what they refuse, with which message
// and beep, what they accept, and what they hand back.
#include <cstring>
#include <string>
#include <vector>

#include "dialogs/DialogProcs.h"
#include "dialogs/DialogSpec.h"
#include "dialogs/RunDialog.h"
#include "support/ScriptedDriver.h"
#include "support/TextBuffer.h"
#include "tests/dialogs/DialogGui.h"
#include "tests/dialogs/DialogTestHelpers.h"
#include "values/AmountText.h"
#include "values/DateValue.h"

namespace {

// Runs the entry dialogs modally against scripts prepared beforehand, then compares the outcome
// with tables of cases. A case's script types a text and presses OK; a refusal brings a message
// box and leaves the dialog open for the next attempt, while an accepted text closes it and
// reaches the caller through the buffer passed as LPARAM. The driver records boxes, beeps and
// dialogs, which are checked after RunDialog returns. The dialogs share the global DateReader, so
// its format is set before a run that depends on it.
const char* const FORMAT_MESSAGE = "Enter a valid amount in the following\nformat 000,000.00.";
// One digit group longer than FORMAT_MESSAGE: the current balance takes up to 9,999,999.99, while
// the ending balance and the credit limit already refuse 1,000,000.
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

// One run of a dialog, from its opening text to its result. Only the last attempt may be an
// accepted one, because acceptance closes the dialog and later steps would find nothing to type
// into.
struct EntryCase {
  const char* szName;
  int iDialog;
  DLGPROC pProc;
  // Serves twice: the field must show it on opening, and after Cancel the buffer must still hold
  // it.
  const char* szInitial;
  std::vector<Attempt> aAttempts;
  // When the last attempt is refused the script presses Cancel.
  INT_PTR iResult;
  // A std::string rather than a C string because the statement date comes back as three parts with
  // zero bytes between them.
  std::string sHandedBack;  // the accepted text; checked when iResult is 1
};

std::vector<EntryCase> Cases() {
  const std::string s88(88, 'N');
  // Amounts come back without their commas: "1,234.50" is returned as "1234.50". The statement
  // date "12/31/04" comes back as 12, 31 and 04, each part closed by a zero byte; its length of 8
  // (2 + 1 + 2 + 1 + 2) is given explicitly, since the string would otherwise end at the first
  // zero.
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
    // The format is global state, and the date case expects the MM/DD/YY message whatever ran
    // before.
    DateReader.SetDateFormat(DATE_FORMAT_MMDDYY);
    char aBuffer[128];
    // The filler makes the later check of the terminator mean something. After "0.00" is copied
    // in, byte 7 is still '#', so finding a zero there behind "1234.50" shows that the dialog
    // wrote it.
    std::memset(aBuffer, '#', sizeof aBuffer);
    CopyInto(aBuffer, c.szInitial);
    ScriptedDriver driver;
    // The reference stays in use while the loop adds steps. Nothing runs yet: the steps are
    // carried out once RunDialog opens the dialog.
    DialogScript& script = driver.NextDialog(DialogCaption(c.iDialog));
    script.ExpectText(IDC_ENTRY_FIELD, c.szInitial);
    std::vector<std::string> aExpectedEvents;
    for (std::size_t i = 0; i < c.aAttempts.size(); ++i) {
      const Attempt& a = c.aAttempts[i];
      // A further attempt exists only if the one before was refused, so its steps wait until that
      // message box has been answered.
      if (i > 0) {
        // After a refusal the focus is back in the entry field.
        script.AfterBox().Call(
            [](HWND hDlg) { EXPECT_EQ(GetFocus(), GetDlgItem(hDlg, IDC_ENTRY_FIELD)) << "after a refusal"; });
      }
      script.SetText(IDC_ENTRY_FIELD, a.sTyped).Press(IDOK);
      // The box is announced to the driver together with its answer, and the expected events grow
      // in the same order: the beep, if there is one, before the box.
      if (a.szMessage != nullptr) {
        driver.ExpectBox(IDOK, a.szCaption, a.szMessage);
        if (a.bBeep) aExpectedEvents.push_back("beep");
        aExpectedEvents.push_back("box");
      }
    }
    // A cancelled case ends in a refusal, so the dialog is still open and Cancel has to wait for
    // the last box.
    if (c.iResult == IDCANCEL) script.AfterBox().Press(IDCANCEL);

    // Returns only when the dialog has closed, so everything below looks at a finished run.
    INT_PTR iResult = RunDialog(Owner(), c.iDialog, c.pProc, reinterpret_cast<LPARAM>(aBuffer));

    EXPECT_EQ(iResult, c.iResult);
    // Together these catch a script that stopped early: a message that never came, or steps left
    // over.
    EXPECT_TRUE(driver.AllBoxesShown());
    EXPECT_TRUE(driver.AllScriptsUsed());
    // An ASSERT, because the checks below index the first dialog.
    ASSERT_EQ(driver.Dialogs().size(), 1u);
    EXPECT_FALSE(driver.Dialogs()[0].bAbandoned);
    // A beep before a message only where the dialog sounds one; every
    // message owned by the dialog, with the information icon.
    EXPECT_EQ(BoxesAndBeeps(driver.Events()), aExpectedEvents);
    for (const ScriptedDriver::Box& box : driver.Boxes()) {
      EXPECT_EQ(box.uType, MB_OK | MB_ICONINFORMATION);
      EXPECT_EQ(box.hOwner, driver.Dialogs()[0].hDlg);
    }
    for (UINT uBeep : driver.Beeps()) EXPECT_EQ(uBeep, 0u);
    if (c.iResult == IDOK) {
      // Built with an explicit size so that the comparison goes past the zero bytes inside a date.
      EXPECT_EQ(std::string(aBuffer, c.sHandedBack.size()), c.sHandedBack);
      EXPECT_EQ(aBuffer[c.sHandedBack.size()], '\0');
    } else {
      // A refused text never reaches the caller.
      EXPECT_STREQ(aBuffer, c.szInitial);
    }
  }
}

// Types five characters more than each limit and reads the field before cancelling, so the result
// shows what the field itself let in, independent of whether the dialog would accept the text.
TEST_F(EntryDialogTest, FieldsTakeNoMoreThanIsReadBackAndHandBackAllTheyHold) {
  struct Case {
    int iDialog;
    DLGPROC pProc;
    int nChars;
    char cTyped;       // a narrow character the entry accepts
    // When set, only the upper limit and a field that is not empty are checked; otherwise the
    // field must hold exactly nChars.
    bool bWidthBinds;  // the field is full before the count is reached
  };
  const Case aCases[] = {
      {DLG_ACCOUNT_NAME, AccountNameDlgProc, ACCOUNT_NAME_CHARS, 'i', true},
      {DLG_ENDING_BALANCE, EndingBalanceDlgProc, ENDING_BALANCE_CHARS, '.', false},
      {DLG_NEW_CREDIT_LIMIT, CreditLimitDlgProc, CREDIT_LIMIT_CHARS, '.', false},
      {DLG_STATEMENT_DATE, StatementDateDlgProc, STATEMENT_DATE_CHARS, '/', false},
      {DLG_CURRENT_BALANCE, CurrentBalanceDlgProc, CURRENT_BALANCE_CHARS, '.', false},
  };
  for (const Case& c : aCases) {
    SCOPED_TRACE(c.iDialog);
    // Empty, so the field opens without text and the check for foreign characters below sees only
    // what was typed.
    char aBuffer[128] = "";
    // Filled while the dialog is open, since the control can no longer be read once RunDialog has
    // returned.
    std::string sHeld;
    ScriptedDriver driver;
    driver.SetStrict(false);  // the typed text may well be refused; only the field matters here
    driver.NextDialog()
        .Type(IDC_ENTRY_FIELD, std::string(static_cast<std::size_t>(c.nChars) + 5, c.cTyped))
        .Call([&](HWND hDlg) { sHeld = ItemText(hDlg, IDC_ENTRY_FIELD); })
        .Press(IDCANCEL);
    EXPECT_EQ(RunDialog(Owner(), c.iDialog, c.pProc, reinterpret_cast<LPARAM>(aBuffer)), IDCANCEL);
    EXPECT_EQ(sHeld.find_first_not_of(c.cTyped), std::string::npos);
    EXPECT_LE(sHeld.size(), static_cast<std::size_t>(c.nChars));
    EXPECT_GT(sHeld.size(), 0u);
    if (!c.bWidthBinds) {
      EXPECT_EQ(sHeld.size(), static_cast<std::size_t>(c.nChars));
    }
  }
}

TEST_F(EntryDialogTest, NameDialogHandsBackEveryCharacterTheFieldHolds) {
  // As many characters as the field takes, typed one by one.
  char aBuffer[ACCOUNT_NAME_CHARS + 1] = "";
  std::string sHeld;
  ScriptedDriver driver;
  driver.NextDialog(DialogCaption(DLG_ACCOUNT_NAME))
      .Type(IDC_ENTRY_FIELD, std::string(ACCOUNT_NAME_CHARS, 'i'))
      .Call([&](HWND hDlg) { sHeld = ItemText(hDlg, IDC_ENTRY_FIELD); })
      .Press(IDOK);
  EXPECT_EQ(RunDialog(Owner(), DLG_ACCOUNT_NAME, AccountNameDlgProc, reinterpret_cast<LPARAM>(aBuffer)),
            IDOK);
  // Without this, two empty strings would pass the comparison below.
  EXPECT_FALSE(sHeld.empty());
  EXPECT_EQ(std::string(aBuffer), sHeld);
}

// Each format is run once with a refused and once with an accepted date. The refused texts put 31
// in the month's place: "31/12/04" fails as MM/DD/YY, and "04/12/31" fails as YY/DD/MM.
TEST_F(EntryDialogTest, StatementDatePromptFollowsTheDateFormat) {
  struct Case {
    DateFormat iFormat;
    const char* szPrompt;
    const char* szExample;
    const char* szRefused;
    const char* szMessage;
    const char* szAccepted;
    // The accepted date as year, month and day with a four-digit year, whatever order was typed:
    // "2/29/04" gives 20040229 and "80/1/1" gives 19800101, so 04 is read as 2004 and 80 as 1980.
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
    // Must come before RunDialog, because the prompt, the example and the way the typed date is
    // read all follow the format.
    DateReader.SetDateFormat(c.iFormat);
    char aBuffer[16] = "01/01/04";
    std::string sPrompt, sExample;
    ScriptedDriver driver;
    driver.ExpectBox(IDOK, "Incorrect Date Format", c.szMessage);
    driver.NextDialog(DialogCaption(DLG_STATEMENT_DATE))
        .Call([&](HWND hDlg) {
          // Read as the first step, before anything is typed, and kept in strings that outlive the
          // dialog.
          sPrompt = ItemText(hDlg, 2501);
          sExample = ItemText(hDlg, 2502);
        })
        .SetText(IDC_ENTRY_FIELD, c.szRefused)
        .Press(IDOK)
        .AfterBox()
        .SetText(IDC_ENTRY_FIELD, c.szAccepted)
        .Press(IDOK);
    EXPECT_EQ(RunDialog(Owner(), DLG_STATEMENT_DATE, StatementDateDlgProc, reinterpret_cast<LPARAM>(aBuffer)),
              IDOK);
    EXPECT_EQ(sPrompt, c.szPrompt);
    EXPECT_EQ(sExample, c.szExample);
    EXPECT_TRUE(driver.AllBoxesShown());
    // The whole list is compared, so this also shows that the accepted date brings neither a beep
    // nor a box.
    EXPECT_EQ(BoxesAndBeeps(driver.Events()), (std::vector<std::string>{"beep", "box"}));
    // The accepted date is left in the date reader.
    EXPECT_STREQ(DateReader.szDateKey, c.szKey);
  }
  // Puts the shared reader back to MM/DD/YY for whatever runs next. The checks in the loop are
  // EXPECTs, which do not leave the function, so a failed one does not skip this.
  DateReader.SetDateFormat(DATE_FORMAT_MMDDYY);
}

}  // namespace
