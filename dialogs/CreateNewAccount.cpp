// Create New Account: four dialogs for the last statement's figures, the
// new file, and the register started with the statement's balance as one
// reconciled "OPENING BALANCE" transaction.
#include <cstring>

#include "common/ProgramGlobals.h"
#include "dialogs/AccountOperations.h"
#include "dialogs/AccountTitle.h"
#include "dialogs/DialogProcs.h"
#include "dialogs/DialogSpec.h"
#include "dialogs/RunDialog.h"
#include "platform/Platform.h"
#include "register/RegisterGrid.h"
#include "register/RegisterMessages.h"
#include "register/RowChecks.h"
#include "register/model/Balances.h"
#include "register/model/CreditLimit.h"
#include "register/model/RegisterState.h"
#include "storage/AccountFiles.h"
#include "storage/AccountState.h"
#include "storage/DataFile.h"
#include "values/AmountText.h"
#include "values/DateValue.h"

namespace {

constexpr const char* OUTSTANDING_MESSAGE =
    "You will now need to enter any outstanding transactions that are not shown on your last statement for "
    "this credit card.";
constexpr const char* CREATE_CAPTION = "Create New Account";
constexpr const char* OPENING_DESCRIPTION = "OPENING BALANCE";
constexpr const char* OPENING_MARK = "R";
constexpr const char* ZERO_AMOUNT = "0.00";

// One buffer serves the four dialogs; the name is the longest answer.
constexpr std::size_t ANSWER_SIZE = ACCOUNT_NAME_CHARS + 1;
static_assert(ANSWER_SIZE == ACCOUNT_NAME_SIZE, "the name answer fills the header's name field");
static_assert(ANSWER_SIZE > ENDING_BALANCE_CHARS && ANSWER_SIZE > CREDIT_LIMIT_CHARS &&
              ANSWER_SIZE > STATEMENT_DATE_CHARS);

void CopyPath(char* szTarget, const char* szSource) {
  std::memset(szTarget, 0, PATH_BUFFER_SIZE);
  std::memcpy(szTarget, szSource, strnlen(szSource, PATH_BUFFER_SIZE - 1));
}

void SetAnswer(char* szAnswer, const char* szText) {
  std::memset(szAnswer, 0, ANSWER_SIZE);
  std::memcpy(szAnswer, szText, strnlen(szText, ANSWER_SIZE - 1));
}

// 1 when the dialog was ended with OK and its answer is in szAnswer.
bool Ask(int iDialog, DLGPROC pfnProc, char* szAnswer) {
  return RunDialog(hMainWnd, iDialog, pfnProc, reinterpret_cast<LPARAM>(szAnswer)) == IDOK;
}

// Cancel in any dialog: the account that was open before comes back from its
// file. With none before (or only a path that no longer loaded) nothing is
// opened, and no further dialog follows the user's Cancel.
void GoBackTo(const char* szKept) {
  CopyPath(szAccountPath, szKept);
  if (szKept[0] == '\0') {
    CopyPath(szPendingPath, NEW_ACCOUNT_MARKER);
  } else {
    CopyPath(szPendingPath, szKept);
  }
  OpenAccount();
}

// The four answers, in the header. false when the user cancelled one.
bool AskStatement(AccountHeader& header) {
  char szAnswer[ANSWER_SIZE];
  SetAnswer(szAnswer, "");
  if (!Ask(DLG_ACCOUNT_NAME, AccountNameDlgProc, szAnswer)) return false;
  // Nothing of an earlier account's header may live on in the new file.
  std::memset(&header, 0, sizeof header);
  std::memcpy(header.szAccountName, szAnswer, strnlen(szAnswer, ACCOUNT_NAME_CHARS));

  SetAnswer(szAnswer, ZERO_AMOUNT);
  if (!Ask(DLG_ENDING_BALANCE, EndingBalanceDlgProc, szAnswer)) return false;
  header.dStatementBalance = ReadAmount(szAnswer);  // the text has been stripped; empty reads 0

  char szToday[DATE_KEY_SIZE];
  DateReader.GetTodayKey(szToday);
  SetAnswer(szAnswer, DateReader.DateKeyToText(szToday));
  if (!Ask(DLG_STATEMENT_DATE, StatementDateDlgProc, szAnswer)) return false;
  std::memcpy(header.szStatementDate, DateReader.szDateKey, DATE_KEY_SIZE);
  header.szStatementDate[DATE_KEY_SIZE - 1] = '\0';
  header.iStatementDayOfYear = static_cast<std::uint16_t>(DateReader.iDayOfYear);
  header.iStatementYear = static_cast<std::uint16_t>(DateReader.iYear);

  SetAnswer(szAnswer, ZERO_AMOUNT);
  if (!Ask(DLG_NEW_CREDIT_LIMIT, CreditLimitDlgProc, szAnswer)) return false;
  header.dCreditLimit = ReadAmount(szAnswer);
  TheCreditLimit.SetLimit(header.dCreditLimit);
  return true;
}

// The statement's balance as the account's first, reconciled transaction:
// a balance owed is a charge, one in the holder's favour a credit.
void FillOpeningBalance(Transaction& t, const AccountHeader& header) {
  std::memcpy(t.szMark, OPENING_MARK, std::strlen(OPENING_MARK) + 1);
  std::memcpy(t.szDateKey, header.szStatementDate, DATE_KEY_SIZE);
  t.iDayOfYear = header.iStatementDayOfYear;
  t.iYear = header.iStatementYear;
  std::memset(t.szDescription, 0, sizeof t.szDescription);
  std::memcpy(t.szDescription, OPENING_DESCRIPTION, std::strlen(OPENING_DESCRIPTION));
  const double dBalance = header.dStatementBalance;
  t.dCharge = dBalance > 0.0 ? dBalance : 0.0;
  t.dCredit = dBalance < 0.0 ? 0.0 - dBalance : 0.0;
}

}  // namespace

void CreateNewAccount(AccountHeader& header) {
  char szKept[PATH_BUFFER_SIZE];
  CopyPath(szKept, szAccountPath);
  CopyPath(szPendingPath, szAccountPath);
  const unsigned long ulAttempts = SaveAttempts();
  if (bModified && bUnsaved == 0) {
    if (CommitAllRows() == 0) return;  // the open account stays as it is
    SaveAccount();
  }
  if (EnsureAccountSaved(ulAttempts) == 0) return;

  CloseRegister();
  std::memset(szAccountPath, 0, sizeof szAccountPath);
  FindFreeAccountSlot();

  if (!AskStatement(header)) {
    GoBackTo(szKept);
    return;
  }
  if (&header != &TheAccountHeader) TheAccountHeader = header;
  SetMainTitle(true);
  TheAccountHeader.bFileType = ACCOUNT_FILE_TYPE;
  TheAccountHeader.bReserved1 = 0;

  // The header alone first: the file exists from here on even should the
  // rest of the creation be cut short. A failure has shown its message; the
  // next save tries again.
  TheDataFile.OpenForWrite(szAccountPath);
  TheDataFile.WriteHeader(&TheAccountHeader);
  TheDataFile.Close();

  bAccountOpen = 1;
  MessageBoxA(hMainWnd, OUTSTANDING_MESSAGE, CREATE_CAPTION, MB_OK | MB_ICONINFORMATION);

  TransactionList& list = TheTransactionList;
  if (TransactionNode* pOpening = list.AppendTransaction())
    FillOpeningBalance(*pOpening->pTransaction, TheAccountHeader);

  // In View All the opening balance is shown and current while it is saved.
  bViewCurrent = 0;
  iFirstShown = 0;
  PositionFirstShown(0);
  ShowBalanceOverflow(RecomputeBalances());
  TheRegisterGrid.RefreshGrid(list.pFirstShown);
  TheRegisterGrid.SetFocusCell(iLastFilledRow, -1);
  TheRegisterGrid.iCurCol = 1;
  SaveAccount();

  // View Current hides it again: the register opens on a blank row for the
  // first transaction the statement does not show yet.
  bViewCurrent = 1;
  ShowViewCurrentMark();
  PositionFirstShown(iFirstShown);
  TheRegisterGrid.RefreshGrid(list.pFirstShown);
  TheRegisterGrid.SetFocusCell(iLastFilledRow, -1);
  TheRegisterGrid.UpdateScrollRange();
}
