// Storing a row into its Transaction and the checks on its date cell.
#include <cstring>
#include <initializer_list>

#include "common/ProgramGlobals.h"
#include "platform/Platform.h"
#include "register/BalancePass.h"
#include "register/FixedField.h"
#include "register/GridRow.h"
#include "register/RegisterMessages.h"
#include "register/model/Balances.h"
#include "register/model/RegisterState.h"
#include "storage/AccountState.h"
#include "values/AmountText.h"
#include "values/DateValue.h"

int GridRow::ReadAmountCell(int iColumn, double& dValue) {
  char szAmount[CELL_TEXT_SIZE];
  GridCell& cell = Cell(iColumn);
  cell.GetText(szAmount);
  if (cell.TakeBadAmount() != 0) {
    ShowRegisterMessage(CELL_AMOUNT_MESSAGE, AMOUNT_ERROR_CAPTION);
    return 0;
  }
  dValue = ReadAmount(szAmount);
  return 1;
}

int GridRow::Store(Transaction& transaction, int iLeavingColumn) {
  bError = 0;
  iDateState = DATE_STATE_INVALID;

  char szText[CELL_TEXT_SIZE];
  Cell(COLUMN_MARK).GetText(szText);
  szText[1] = '\0';
  if (szText[0] != 'R' && szText[0] != '\0') {
    ShowRegisterMessage(MARK_ERROR_MESSAGE, MARK_ERROR_CAPTION);
    bError = 1;
    Cell(COLUMN_MARK).ShowText("");
    return STORE_REFUSED;
  }
  // The mark decides which balances a transaction counts in.
  if (transaction.szMark[0] != szText[0]) BalancePass::Changed();
  StoreField(transaction.szMark, szText);

  Cell(COLUMN_DATE).GetText(szText);
  if (ShowsStoredDate(transaction, szText)) {
    // Not typed: the stored key, year and day stay as they are.
    iDateState = DATE_STATE_VALID;
  } else {
    if (DateReader.ParseDate(szText) == 0) {
      DateReader.ShowDateError(hMainWnd, DATE_ERROR_REGISTER);
      bError = 1;
      iDateState = DATE_STATE_INVALID;
      return STORE_REFUSED;
    }
    iDateState = DATE_STATE_VALID;
    std::memcpy(transaction.szDateKey, DateReader.szDateKey, DATE_KEY_SIZE);
    transaction.szDateKey[DATE_KEY_SIZE - 1] = '\0';
    transaction.iDayOfYear = static_cast<std::uint16_t>(DateReader.iDayOfYear);
    transaction.iYear = static_cast<std::uint16_t>(DateReader.iYear);
  }

  Cell(COLUMN_DESCRIPTION).GetText(szText);
  StoreField(transaction.szDescription, szText);

  for (int iColumn : {COLUMN_CREDIT, COLUMN_CHARGE}) {
    double& dEntry = iColumn == COLUMN_CREDIT ? dCreditEntry : dChargeEntry;
    if (ReadAmountCell(iColumn, dEntry) == 0) {
      iDateState = DATE_STATE_INVALID;
      bError = 1;
      return STORE_REFUSED;
    }
  }

  // A transaction holds a charge or a credit. With both or neither typed,
  // the column being left says which one the user meant.
  const double dCharge = dChargeEntry;
  const double dCredit = dCreditEntry;
  bool bKeptCredit;
  bool bByColumn = false;
  if (dCharge == 0.0 && dCredit != 0.0) {
    bKeptCredit = true;
  } else if (dCredit == 0.0 && dCharge != 0.0) {
    bKeptCredit = false;
  } else {
    bByColumn = true;
    bKeptCredit = iLeavingColumn == COLUMN_CREDIT;
  }
  const double dNewCredit = bKeptCredit ? dCredit : 0.0;
  const double dNewCharge = bKeptCredit ? 0.0 : dCharge;
  // A value that is not a number is never equal, so it always counts as a
  // change.
  if (!(transaction.dCredit == dNewCredit && transaction.dCharge == dNewCharge)) {
    BalancePass::AmountChanged(apRowNode[iRow] != nullptr && apRowNode[iRow]->pTransaction == &transaction
                                   ? apRowNode[iRow]
                                   : nullptr);
  }
  transaction.dCredit = dNewCredit;
  transaction.dCharge = dNewCharge;

  const int iResult = BalancePass::Run();
  ShowBalanceOverflow(iResult);
  if (iResult != BALANCE_OK) {
    iDateState = DATE_STATE_INVALID;
    bError = 1;
    // The amount just stored stays; the one set aside gets its entry back.
    if (bKeptCredit) {
      transaction.dCharge = dChargeEntry;
    } else {
      transaction.dCredit = dCreditEntry;
    }
    BalancePass::AmountChanged(nullptr);
    return STORE_REFUSED;
  }

  if (bByColumn) Cell(bKeptCredit ? COLUMN_CHARGE : COLUMN_CREDIT).ShowText("");
  dChargeEntry = 0.0;
  dCreditEntry = 0.0;
  return STORE_DONE;
}

bool GridRow::ParseDateCell() {
  char szDate[CELL_TEXT_SIZE];
  Cell(COLUMN_DATE).GetText(szDate);
  // A date the user has not typed stands as stored, whatever it shows.
  const TransactionNode* pNode = apRowNode[iRow];
  if (pNode != nullptr && ShowsStoredDate(*pNode->pTransaction, szDate)) {
    iDateState = DATE_STATE_VALID;
    return true;
  }
  iDateState = DateReader.ParseDate(szDate) != 0 ? DATE_STATE_VALID : DATE_STATE_INVALID;
  return iDateState == DATE_STATE_VALID;
}

void GridRow::CheckDate() {
  if (!ParseDateCell() && Cell(COLUMN_DATE).szText[0] == '\0') {
    iDateState = DATE_STATE_EMPTY;
    // An empty row has nothing to save, but an account whose last save
    // failed still has: the next move must try again.
    if (bUnsaved == 0) bModified = 0;
  }
}

void GridRow::ValidateDate() {
  if (ParseDateCell()) return;
  DateReader.ShowDateError(hMainWnd, DATE_ERROR_REGISTER);
  Focus(-1);
}

int GridRow::IsEmpty() {
  for (int iColumn : {COLUMN_MARK, COLUMN_DESCRIPTION, COLUMN_CREDIT, COLUMN_CHARGE}) {
    char szText[CELL_TEXT_SIZE];
    Cell(iColumn).GetText(szText);
    if (szText[0] != '\0') return 0;
  }
  return 1;
}

void GridRow::InsertDate() {
  if (iCol != COLUMN_DATE) {
    ShowRegisterMessage(LOCATION_ERROR_MESSAGE, LOCATION_ERROR_CAPTION);
    Focus(-1);
    return;
  }
  GridCell& cell = Cell(COLUMN_DATE);
  cell.ShowText("");
  char szToday[DATE_KEY_SIZE];
  DateReader.GetTodayKey(szToday);
  cell.ShowText(DateReader.DateKeyToText(szToday));
  bModified = 1;
}
