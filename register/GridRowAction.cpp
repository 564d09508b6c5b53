// How a row applies an action to its current cell and which move it asks
// the controller for.
#include "register/BalancePass.h"
#include "register/EditingController.h"
#include "register/GridRow.h"
#include "register/RegisterMessages.h"
#include "register/model/Balances.h"
#include "register/model/RegisterState.h"
#include "values/AmountText.h"

namespace {

// The moves that every column makes of the keys that leave the row.
int RowMoveOf(int iCommand) {
  switch (iCommand) {
    case CELL_COMMAND_UP:
      return ROW_MOVE_PREVIOUS_ROW;
    case CELL_COMMAND_DOWN:
      return ROW_MOVE_NEXT_ROW;
    case CELL_COMMAND_PAGE_DOWN:
      return ROW_MOVE_PAGE_DOWN;
    case CELL_COMMAND_PAGE_UP:
      return ROW_MOVE_PAGE_UP;
    default:
      return ROW_MOVE_STAY;
  }
}

// An amount read for its move is cut to nine characters, the longest bare
// number a cell accepts ("999999.99").
constexpr int AMOUNT_READ_LENGTH = 9;

}  // namespace

RowMove GridRow::HandleAction(const CellAction& action) {
  ApplyAction(action);
  return static_cast<RowMove>(iMove);
}

void GridRow::ApplyAction(const CellAction& action) {
  iPrevCol = iCol;
  iMove = ROW_MOVE_STAY;
  if (action.iKind == CELL_ACTION_POSITION && action.iPhase == CELL_PHASE_CARRY_OUT) {
    const int iColumn = action.iCell >= 0 ? ColumnOfCellIndex(action.iCell) : -1;
    // The balance column never takes the cursor.
    if (iColumn >= COLUMN_MARK && iColumn <= COLUMN_CREDIT) iCol = iColumn;
  }
  if (iCol < COLUMN_MARK || iCol > COLUMN_CREDIT) return;

  GridCell& cell = Cell(iCol);
  cell.TakeAction(action);
  const int iCommand = cell.iCommand;

  switch (iCol) {
    case COLUMN_MARK:
    case COLUMN_DESCRIPTION:
      if (iCommand == CELL_COMMAND_NEXT || iCommand == CELL_COMMAND_ENTER) {
        iCol += 1;
        iMove = ROW_MOVE_NEXT_CELL;
      } else {
        iMove = RowMoveOf(iCommand);
      }
      return;

    case COLUMN_DATE: {
      if (iCommand == CELL_COMMAND_NONE) return;
      if (TheEditingController.bAtTail) {
        CheckDate();
        // Only the keys that go on into the register need a date on the
        // blank last line; Up and Page Up may leave it empty.
        const bool bGoesOn = iCommand == CELL_COMMAND_NEXT || iCommand == CELL_COMMAND_ENTER ||
                             iCommand == CELL_COMMAND_DOWN || iCommand == CELL_COMMAND_PAGE_DOWN;
        if (iDateState == DATE_STATE_INVALID || (iDateState == DATE_STATE_EMPTY && bGoesOn)) ValidateDate();
      } else {
        ValidateDate();
      }
      if (iDateState == DATE_STATE_INVALID) return;
      iMove = ROW_MOVE_DATE_ACCEPTED;
      if (iCommand == CELL_COMMAND_NEXT || iCommand == CELL_COMMAND_ENTER) {
        iCol += 1;
      } else if (iCommand != CELL_COMMAND_NONE) {
        iMove = RowMoveOf(iCommand);
      }
      return;
    }

    case COLUMN_CHARGE:
    case COLUMN_CREDIT:
      HandleAmount(iCol, iCommand);
      return;

    default:
      return;
  }
}

void GridRow::HandleAmount(int iColumn, int iCommand) {
  if (iCommand == CELL_COMMAND_NONE) return;
  const bool bCharge = iColumn == COLUMN_CHARGE;
  char szAmount[CELL_TEXT_SIZE];
  GridCell& cell = Cell(iColumn);
  cell.GetText(szAmount);
  if (cell.TakeBadAmount() != 0) {
    ShowRegisterMessage(CELL_AMOUNT_MESSAGE, AMOUNT_ERROR_CAPTION);
    iMove = ROW_MOVE_AMOUNT_REFUSED;
    return;
  }
  szAmount[AMOUNT_READ_LENGTH] = '\0';
  const double dValue = ReadAmount(szAmount);
  double& dEntry = bCharge ? dChargeEntry : dCreditEntry;
  dEntry = dValue;
  // The amount counts at once, so that the balances show what was typed.
  TransactionNode* pNode = apRowNode[iRow];
  if (pNode != nullptr) {
    double& dStored = bCharge ? pNode->pTransaction->dCharge : pNode->pTransaction->dCredit;
    // A value that is not a number is never equal, so it always counts as a
    // change.
    if (!(dStored == dValue)) BalancePass::AmountChanged(pNode);
    dStored = dValue;
  }
  const int iResult = BalancePass::Run();
  ShowBalanceOverflow(iResult);
  if (iResult != BALANCE_OK) {
    iMove = ROW_MOVE_AMOUNT_REFUSED;
    dEntry = 0.0;
    return;
  }
  if (dValue != 0.0) (bCharge ? dCreditEntry : dChargeEntry) = 0.0;

  switch (iCommand) {
    case CELL_COMMAND_NEXT:
      iCol = bCharge ? COLUMN_CREDIT : COLUMN_MARK;
      iMove = ROW_MOVE_NEXT_CELL;
      return;
    case CELL_COMMAND_ENTER:
      // Enter after a charge goes on to the next row's date; with no charge
      // the credit may still follow.
      if (!bCharge || dValue != 0.0) {
        iCol = COLUMN_DATE;
        iMove = ROW_MOVE_NEXT_ROW;
      } else {
        iCol = COLUMN_CREDIT;
        iMove = ROW_MOVE_NEXT_CELL;
      }
      return;
    default:
      iMove = RowMoveOf(iCommand);
      return;
  }
}
