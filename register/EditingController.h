// The one place that decides whether the cursor may leave a cell or row,
// stores and saves rows, keeps the blank last line, pages the grid and puts
// the focus into the next cell. Keys and clicks reach it from the cells'
// window procedure, the scroll bar and Insert Date from the main window.
#pragma once

#include "register/CellAction.h"

class GridRow;

class EditingController {
 public:
  // For a Position action: 1 when the click or thumb move may go on, 0 when
  // it has been dealt with. Other callers ignore the answer.
  int ProcessCellAction(const CellAction& action);

  // The column the cursor is leaving in row: the one before the last action
  // when that came from a key, otherwise the row's current column. Store
  // keeps the amount of that column when both or neither are typed.
  int LeavingColumn(const GridRow& row) const;

  // The action being or last handled.
  CellAction lastAction{};
  // Computed at the start of each action: the current row shows the list's
  // tail and the row under it, if any, shows nothing.
  bool bAtTail = false;

 private:
  // Clicks and thumb moves. bGoOnAsKey is set when a click on the first
  // empty row has been turned into Down on the last line.
  int PositionPath(CellAction& action, bool& bGoOnAsKey);
  int ClickInCurrentRow(const CellAction& action);
  int ClickInOtherRow(int iRow, int iColumn);
  int LeaveRowForPosition();
  int CheckTarget(CellAction& action);

  // Keys, carried-out clicks and a click turned into a key. Answers
  // REACHED_END when the action ran to its end, otherwise the answer. Each
  // move checks that the row may be left, commits it, and then does its own
  // cursor arithmetic.
  int KeyPath(const CellAction& action);
  int MoveNextRow(bool bEnter);
  void MovePreviousRow();
  int MovePageDown();
  int MovePageUp();
  int MoveDateAccepted();
  int MoveNextCell();
  // The empty blank last line left upward: Up or Page Up drops it.
  void LeaveBlankLastLineUp(bool bPage);

  // Stores the current row into its node; false after a refusal (message
  // shown) or, with a beep, when the row shows no node.
  bool StoreCurrentRow();
  // The guard of every move that leaves the row: the row is stored and the
  // balances can all be shown. False, with the focus put back, otherwise.
  bool LeaveRow();
  // Commits the row the cursor is leaving, the current row, when it was
  // edited: shows what it now holds, puts it in date order, shows the
  // balances, saves the account and, when the row's transaction has left
  // the view, shows the grid again. Every committed row passes through here
  // exactly once per user action, and this is the one place that saves the
  // account after a committed row. Answers whether it committed.
  bool CommitLeftRow(bool bStaysInView);
  // The current row's Transaction stays in the view (it is not a reconciled
  // one in View Current).
  bool CurrentStaysInView() const;
  // Removes the empty blank last line shown in the current row.
  void DropBlankLastLine();
  // Appends a blank line at the end of the list, for the cursor to go to.
  void AppendBlankLine();
  void Refocus();

  static constexpr int REACHED_END = -1;
};

// The program's one controller.
extern EditingController TheEditingController;

// Hands an action to the controller.
int ProcessCellAction(const CellAction& action);
