// The object behind one of the register's edit controls: what the control
// shows, how its text is formatted and read, and the command it derives from
// an action.
#pragma once

#include "platform/PlatformTypes.h"
#include "register/CellAction.h"
#include "register/GridLayout.h"

// A cell holds at most 93 characters and the terminator.
constexpr int CELL_TEXT_SIZE = 94;

class GridCell {
 public:
  GridCell(int iControlId, int iCellKind);

  // Puts szText into the control; a non-empty amount and every display text
  // gets its thousands commas first.
  void Show();
  // Sets szText (cut to 93 characters) and shows it.
  void ShowText(const char* szNewText);
  // Reads the control's text into szText and then into szDest (at least
  // CELL_TEXT_SIZE bytes, or null). An amount cell is checked as it is read:
  // bad characters or a value above 999,999.99 set bBadAmount, and the text
  // is stripped to digits and the point.
  void GetText(char* szDest);
  int TakeBadAmount();
  // An amount cell shows its bare number, without commas, for editing.
  void StripToNumber();
  void SelectAll();
  // Derives iCommand from the action.
  void TakeAction(const CellAction& action);

  HWND Window() const;

  int iId;
  char szText[CELL_TEXT_SIZE];
  int iIndex;
  int iCommand;
  int iKind;
  int bBadAmount;
};
