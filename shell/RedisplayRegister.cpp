// Shows the register again from the last page of the view.
#include "register/BalancePass.h"
#include "register/RegisterGrid.h"
#include "register/model/Balances.h"
#include "register/model/RegisterState.h"
#include "shell/MainWindow.h"

namespace {

// The grid shows the last page of the view: this many transactions above the
// last, so that its last row is the one below the newest, ready for entry.
constexpr int LAST_PAGE_OFFSET = 18;

}  // namespace

void RedisplayRegister() {
  // One pass for the redisplay, and none when nothing the balances read has
  // changed (a new date format). A balance beyond what can be shown has
  // been told when it arose; the register is shown all the same.
  BalancePass::Scope scope;
  BalancePass::Run();
  iFirstShown = iShownCount >= LAST_PAGE_OFFSET ? iShownCount - LAST_PAGE_OFFSET : 0;
  PositionFirstShown(iFirstShown);
  TheRegisterGrid.RefreshGrid(TheTransactionList.pFirstShown);
  TheRegisterGrid.SetFocusCell(iLastFilledRow, -1);
  TheRegisterGrid.UpdateScrollRange();
}
