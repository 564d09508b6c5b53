// The one place that decides whether the cursor may leave a cell or row,
// stores and saves rows, keeps the blank last line, pages the grid and puts
// the focus into the next cell. Keys and clicks reach it from the cells'
// window procedure, the scroll bar and Insert Date from the main window.
#pragma once

#include "register/CellAction.h"

class EditingController {
 public:
  // For a Position action: 1 when the click or thumb move may go on, 0 when
  // it has been dealt with. Other callers ignore the answer.
  int ProcessCellAction(const CellAction& action);

  // The action being or last handled; Store reads its kind.
  CellAction lastAction{};
  // Computed at the start of each action: the current row shows the list's
  // tail and the row under it, if any, shows nothing.
  bool bAtTail = false;

 private:
  // Clicks and thumb moves. bGoOnAsKey is set when a click on the first
  // empty row has been turned into Down on the last line.
  int PositionPath(CellAction& action, bool& bGoOnAsKey);
  int ClickInCurrentRow(const CellAction& action);
  int LeaveRowForPosition();
  int CheckTarget(CellAction& action);

  // Keys, carried-out clicks and a click turned into a key. Answers
  // REACHED_END when the action ran to its end, otherwise the answer.
  int KeyPath(const CellAction& action);
  int MoveNextRow(const CellAction& action);
  void MovePreviousRow();
  int MovePageDown();
  int MovePageUp();
  int MoveDateAccepted();
  int MoveNextCell();

  // Stores the current row into its node; false after a refusal (message
  // shown) or, with a beep, when the row shows no node.
  bool StoreCurrentRow();
  // Stores the current row, shows what it now holds and runs the balance
  // pass; false, with the focus put back, when the row or the pass refused.
  bool StoreAndRecompute();
  // The row being left was edited: show it, recompute and save.
  void SaveAfterLeaving(bool bStaysInView);
  // The current row's Transaction stays in the view (it is not a reconciled
  // one in View Current).
  bool CurrentStaysInView() const;
  // Removes the empty blank last line shown in the current row.
  void DropBlankLastLine();
  void Refocus();

  static constexpr int REACHED_END = -1;
};

// The program's one controller.
extern EditingController Editor;

// Hands an action to the controller.
int ProcessCellAction(const CellAction& action);
