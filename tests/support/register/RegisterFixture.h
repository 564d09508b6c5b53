// The program's main window, offscreen, with an account opened into the
// register from a small fixture file, and the means to type into it as a
// person would: real key and mouse events on the Qt widget of the focused
// cell, then the window system's messages dispatched as the message loop
// does. Message boxes are answered by a ScriptedDriver (strict: a box no
// test expected fails the test).
#pragma once

#include <gtest/gtest.h>

#include <Qt>
#include <memory>
#include <string>
#include <vector>

#include "platform/Platform.h"
#include "support/AccountFixture.h"
#include "support/ScriptedDriver.h"
#include "support/TempFolder.h"

class RegisterFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Writes the account file and opens it into the register as opening an
  // account does: View Current, the last 18 shown transactions, the cursor
  // on the last filled row.
  void OpenAccount(const std::vector<Transaction>& aRecords, double dCreditLimit = 5000.0);
  // Shows the open account again from its last 18 shown transactions in the
  // given view, as a view change does.
  void Redisplay(int bCurrent);

  // Dispatches what waits in the queue until it is empty.
  void Pump();
  // A key pressed and released in the focused cell.
  void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
  // Text typed into the focused cell, character by character.
  void Type(const std::string& sText);
  // Selects the focused cell's text and types over it.
  void Retype(const std::string& sText);
  // A mouse button pressed and released on a cell (row 19: a totals box).
  void Click(int iRow, int iColumn, Qt::MouseButton button = Qt::LeftButton);

  // The scroll bar's thumb dropped at a shown transaction's index, as the
  // scroll bar tells the main window.
  void Thumb(int iPosition);
  // The thumb dragged with the mouse to dFraction of the bar's height (0 the
  // top, 1 the bottom) and let go there; answers the position it was let go
  // at, as the bar tracked it.
  int DragThumb(double dFraction);
  // Another scroll bar request (SB_LINEUP, SB_PAGEDOWN ...).
  void Scroll(int iCode);
  // A menu command, as the menu sends it to the main window.
  void Command(int iId);
  // The next message box is expected with exactly this caption and text and
  // is answered with OK.
  void ExpectMessage(const std::string& sCaption, const std::string& sText);
  int ScrollPos() const;
  std::pair<int, int> ScrollRange() const;

  // What a control shows.
  std::string CellText(int iRow, int iColumn) const;
  std::string TotalText(int iControlId) const;
  // The six texts of a row, joined with "|".
  std::string RowTexts(int iRow) const;
  // Row and column of the cell with the keyboard focus; {-1, -1} for none.
  std::pair<int, int> FocusedCell() const;
  // The account file as it is on disk.
  std::string SavedBytes() const { return ReadFileBytes(sAccountPath); }
  std::vector<Transaction> SavedRecords() const { return ReadAccountRecords(sAccountPath); }
  // The list's transactions, head first.
  std::vector<Transaction> ListRecords() const;

  TempFolder home;
  std::unique_ptr<ScriptedDriver> pDriver;
  std::string sAccountPath;
  AccountHeader header{};
};
