// One of the grid's 19 rows: six cells that show one Transaction, and the
// operations that show, check, store and edit it.
#pragma once

#include "records/TransactionRecord.h"
#include "register/CellAction.h"
#include "register/GridCell.h"

// iDateState
constexpr int DATE_STATE_INVALID = 0;
constexpr int DATE_STATE_VALID = 1;
constexpr int DATE_STATE_EMPTY = 2;

// Results of Store.
constexpr int STORE_DONE = 0;
constexpr int STORE_REFUSED = 1;

class GridRow {
 public:
  explicit GridRow(int iRowNumber);
  // The cell pointers point into the row itself.
  GridRow(const GridRow&) = delete;
  GridRow& operator=(const GridRow&) = delete;

  // Showing.
  void ShowRecord(const Transaction& transaction);
  void ShowBalance(double dBalance);
  void Clear();
  // With a column (not -1) makes it iCol; an amount column shows its bare
  // number; the cell gets the keyboard focus with its whole text selected.
  void Focus(int iColumn);

  // Editing: applies the action to the current cell and answers the move it
  // asks the controller for (also kept in iMove).
  RowMove HandleAction(const CellAction& action);

  // Storing and checking. Store answers STORE_DONE or STORE_REFUSED; a
  // refusal has shown its message and left bError set. With both amounts or
  // neither typed, iLeavingColumn (the column the cursor is leaving) decides
  // which one the transaction keeps.
  int Store(Transaction& transaction, int iLeavingColumn);
  int TakeError();
  void CheckDate();
  void ValidateDate();
  int IsEmpty();
  void InsertDate();

  GridCell& Cell(int iColumn) { return *apCells[iColumn]; }

  // The text ShowRecord puts in the date cell for the transaction's stored
  // date (a shared buffer, valid until the next date is formatted).
  static const char* StoredDateText(const Transaction& transaction);
  // The date cell's text is what ShowRecord showed for the stored date: the
  // user has typed no date there. Such a date is never read back from the
  // cell, which cannot show every stored date (a year outside the two-digit
  // window, or a damaged key from a file) so that it reads back the same.
  static bool ShowsStoredDate(const Transaction& transaction, const char* szCellText);

  int iFirstCellId;
  int iDateState;
  int iMove;
  double dCreditEntry;
  double dChargeEntry;
  int iRow;
  int iCol;
  int iPrevCol;
  GridCell* apCells[GRID_COLUMN_COUNT];
  int bError;

 private:
  // Reads the date cell into DateReader and sets iDateState to valid or
  // invalid; true when it holds a date.
  bool ParseDateCell();
  // HandleAction's work: sets iMove.
  void ApplyAction(const CellAction& action);
  // Its work on an amount cell (charge or credit).
  void HandleAmount(int iColumn, int iCommand);
  // Reads an amount cell for Store; 0 when it holds a bad amount (message
  // shown), 1 with the value in dValue otherwise.
  int ReadAmountCell(int iColumn, double& dValue);

  GridCell aCells[GRID_COLUMN_COUNT];
};
