// A person at the running program: keys typed into the cell that has the
// keyboard focus, clicks on cells, menu entries chosen from the menu bar,
// the window dragged and closed with its close box, and what the window
// shows read back from its controls. Between actions the waiting messages
// are run as the program's own message loop runs them.
#pragma once

#include <QString>
#include <QStringList>
#include <Qt>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/Platform.h"
#include "support/ScriptedDriver.h"

class SessionUser {
 public:
  explicit SessionUser(ScriptedDriver& driver) : driver(driver) {}

  // Runs fnSession once, from inside the program's message loop, as soon as
  // the program waits for the keyboard with an account open: no dialog up,
  // the cursor in a cell of the register. When that does not come within a
  // minute the test fails and the main window is destroyed, so that the
  // program ends.
  void WhenReady(std::function<void()> fnSession);
  bool Ready() const;

  // Dispatches what waits, accelerators first, until nothing is left.
  void Pump();
  // A person's pause: the program's messages go on being run meanwhile.
  void Pause(int iMilliseconds);
  void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
  void Type(const std::string& sText);
  // Selects the focused cell's whole text and types over it.
  void Retype(const std::string& sText);
  void Click(int iRow, int iColumn);
  // A menu entry chosen by its texts, e.g. {"&Edit", "&New Transaction"}.
  void Choose(const QStringList& asPath);
  // The window dragged by its caption so that its frame starts at x, y.
  void DragWindowTo(int x, int y);
  // The window's close box.
  void CloseWindow();

  std::string Caption() const;
  bool Checked(const QStringList& asPath) const;
  std::string CellText(int iRow, int iColumn) const;
  std::string RowTexts(int iRow) const;
  std::vector<std::string> AllRows() const;
  std::string TotalText(int iControlId) const;
  std::vector<std::string> AllTotals() const;
  // Row and column of the cell that has the keyboard focus; {-1, -1} for none.
  std::pair<int, int> FocusedCell() const;
  // The grid row whose description cell shows this text; -1 for none.
  int RowShowing(const std::string& sDescription) const;
  RECT WindowRect() const;
  // The window's picture as a PNG file.
  bool SavePicture(const std::string& sPath) const;

 private:
  bool DialogOpen() const;

  ScriptedDriver& driver;
};
