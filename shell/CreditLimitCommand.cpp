// Edit > Credit Limit...: the limit changed through its dialog and saved.
#include "dialogs/DialogProcs.h"
#include "dialogs/DialogSpec.h"
#include "dialogs/RunDialog.h"
#include "register/model/CreditLimit.h"
#include "shell/CommandActions.h"
#include "shell/MainWindow.h"
#include "storage/AccountState.h"
#include "storage/UndoHistory.h"
#include "values/AmountText.h"

namespace {

constexpr int LIMIT_TEXT_SIZE = 128;
static_assert(LIMIT_TEXT_SIZE >= AMOUNT_TEXT_SIZE, "the display form and its commas fit");
static_assert(LIMIT_TEXT_SIZE > CREDIT_LIMIT_CHARS, "the dialog hands back at most this many characters");

}  // namespace

void CreditLimitCommand(HWND hWnd, WORD) {
  // The display form, not a bare "%1.2f": a limit damaged in the file (far
  // beyond anything the dialog accepts) is shown in its star form instead of
  // running over the buffer.
  char szLimit[LIMIT_TEXT_SIZE] = {};
  FormatAmountText(TheAccountHeader.dCreditLimit, szLimit);
  InsertThousandsCommas(szLimit);

  // On OK the dialog leaves the accepted amount, checked and stripped to
  // digits and the point, in the buffer.
  if (RunDialog(hWnd, DLG_EDIT_CREDIT_LIMIT, CreditLimitDlgProc, reinterpret_cast<LPARAM>(szLimit)) == IDOK) {
    const double dLimit = ReadAmount(szLimit);
    TheAccountHeader.dCreditLimit = dLimit;
    TheCreditLimit.SetLimit(dLimit);
    TheUndoHistory.SetNextLabel("Credit Limit");
    SaveAccount();
  }
  // The available credit follows the limit; after Cancel the redraw puts the
  // cursor back where the register wants it.
  if (bAccountOpen) RedisplayRegister();
}
