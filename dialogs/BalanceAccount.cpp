// Balance Account: the reconciled transactions against a new statement's balance.
#include "dialogs/BalanceAccount.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "common/ProgramGlobals.h"
#include "dialogs/DialogProcs.h"
#include "dialogs/DialogSpec.h"
#include "dialogs/RunDialog.h"
#include "platform/Platform.h"
#include "register/model/RegisterState.h"
#include "storage/AccountState.h"
#include "storage/CycleSettingsFile.h"
#include "storage/StatementHistory.h"
#include "values/AmountText.h"
#include "values/DateValue.h"

int iBalanceState = BALANCE_STATE_STOPPED;
double dBalanceDifference = 0.0;

namespace {

// Differences smaller than a tenth of a cent are rounding left over from
// summing the reconciled amounts, not money the user is missing.
constexpr double BALANCE_TOLERANCE = 0.001;

// The statement balance as the dialog hands it back: at most
// CURRENT_BALANCE_CHARS characters, commas removed.
char szCurrentBalance[CURRENT_BALANCE_CHARS + 2];
static_assert(sizeof szCurrentBalance >= 16, "room for at least 15 characters and the terminator");
// The balance as typed, for the statement recorded when the account balanced.
Amount dStatementBalance = 0.0;

void ShowBalanceMessage(const char* szText, UINT uButtons) {
  MessageBoxA(hMainWnd, szText, BALANCE_ACCOUNT_CAPTION, uButtons | MB_ICONINFORMATION);
}

}  // namespace

void BalanceAccount() {
  iBalanceState = BALANCE_STATE_ASKING;
  const int iAnswer =
      MessageBoxA(hMainWnd, BALANCE_MARKS_QUESTION, BALANCE_ACCOUNT_CAPTION, MB_YESNO | MB_ICONINFORMATION);
  iBalanceState = iAnswer == IDYES ? BALANCE_STATE_CONFIRMED : BALANCE_STATE_STOPPED;
  if (iBalanceState == BALANCE_STATE_STOPPED) {
    ShowBalanceHelp();
    return;
  }
  while (iBalanceState == BALANCE_STATE_CONFIRMED) AskStatementBalance();
  if (iBalanceState == BALANCE_STATE_BALANCED) {
    ShowBalanced();
    RecordBalancedStatement();
  } else if (iBalanceState == BALANCE_STATE_NOT_BALANCED) {
    ShowDifference();
  }
}

void AskStatementBalance() {
  dBalanceDifference = 0.0;
  std::memset(szCurrentBalance, 0, sizeof szCurrentBalance);
  std::memcpy(szCurrentBalance, "0.00", sizeof "0.00");
  if (RunDialog(hMainWnd, DLG_CURRENT_BALANCE, CurrentBalanceDlgProc,
                reinterpret_cast<LPARAM>(szCurrentBalance)) != IDOK) {
    iBalanceState = BALANCE_STATE_STOPPED;
    return;
  }
  szCurrentBalance[CURRENT_BALANCE_CHARS] = '\0';
  const Amount dStatement = ReadAmount(StripAmountText(szCurrentBalance));
  dStatementBalance = dStatement;

  // The answer rests on the same double-precision difference that is shown:
  // comparing in single precision would call amounts near a million equal
  // when they are a cent apart.
  double dDifference = dStatement - dOpeningBalance;
  if (dDifference > -BALANCE_TOLERANCE && dDifference < BALANCE_TOLERANCE) dDifference = 0.0;
  dBalanceDifference = dDifference;
  iBalanceState = dDifference == 0.0 ? BALANCE_STATE_BALANCED : BALANCE_STATE_NOT_BALANCED;
}

void ShowBalanced() { ShowBalanceMessage(BALANCED_MESSAGE, MB_OK); }

void ShowDifference() {
  // Written so that a difference that is no number at all (an amount
  // damaged in the file) is refused too, instead of being shown as "nan".
  if (!(std::fabs(dBalanceDifference) <= MAX_DISPLAY_AMOUNT)) {
    ShowBalanceMessage(DIFFERENCE_TOO_LARGE_MESSAGE, MB_OK);
    return;
  }
  char szAmount[AMOUNT_TEXT_SIZE] = {};
  FormatAmountText(dBalanceDifference, szAmount);
  InsertThousandsCommas(szAmount);

  char szMessage[96] = {};
  static_assert(
      sizeof szMessage > std::char_traits<char>::length(DIFFERENCE_MESSAGE_START) + AMOUNT_TEXT_SIZE + 1,
      "room for the text, the widest amount and the full stop");
  std::snprintf(szMessage, sizeof szMessage, "%s%s.", DIFFERENCE_MESSAGE_START, szAmount);
  ShowBalanceMessage(szMessage, MB_OK);
}

void ShowBalanceHelp() { ShowBalanceMessage(BALANCE_HELP_MESSAGE, MB_OK); }

void RecordBalancedStatement() {
  if (!bAccountOpen || szAccountPath[0] == '\0') return;
  StatementRecord statement;
  statement.sClosingKey = BalancedStatementClosingKey();
  statement.dBalance = dStatementBalance;
  statement.sSource = STATEMENT_FROM_BALANCE;
  if (!StatementHistory(szAccountPath).Append(statement)) {
    MessageBoxA(hMainWnd, STATEMENT_NOT_RECORDED_MESSAGE, STATEMENT_NOT_RECORDED_CAPTION,
                MB_OK | MB_ICONINFORMATION);
  }
}

std::string BalancedStatementClosingKey() {
  char szToday[DATE_KEY_SIZE] = {};
  DateReader.GetTodayKey(szToday);
  // With a cycle the statement at hand is the one that closed last; without
  // one, the day it was balanced is the best date there is.
  CycleSettings cycle;
  if (bAccountOpen && ReadCycleSettings(szAccountPath, cycle)) return ClosingOnOrBefore(cycle, szToday);
  return szToday;
}
