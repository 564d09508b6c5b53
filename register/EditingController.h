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
  int PositionPath(CellAction& action, bool& bGoOnAsKey);
  int ClickInCurrentRow(const CellAction& action);
  int LeaveRowForPosition();
  int CheckTarget(CellAction& action);
  void KeyPath(const CellAction& action);
  int StoreCurrentRow();
  void SaveAfterLeaving(bool bStaysInView);
  void MoveNextRow(const CellAction& action);
  void MovePreviousRow();
  void MovePageDown();
  void MovePageUp();
  void DropBlankLastLine();
  void RefocusAndBeep();
};

// The program's one controller.
extern EditingController Editor;

// Hands an action to the controller.
int ProcessCellAction(const CellAction& action);
