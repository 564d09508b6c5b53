// A main window started the way the program starts it, in a private home
// folder, with every message box answered by a recording driver.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "platform/Platform.h"
#include "records/OptionsRecord.h"
#include "support/ScriptedDriver.h"
#include "support/TempFolder.h"

// The window system, started once per test program.
void EnsurePlatformGui();

// The program's own rectangle of a control, in the main window's client area.
struct ClientRect {
  int x;
  int y;
  int iWidth;
  int iHeight;
  bool operator==(const ClientRect&) const = default;
};
ClientRect ChildRect(HWND hChild);

class ShellFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Everything WinMain does before its message loop: folders, paths,
  // options, the class and the main window. Answers CreateMainWindow's result.
  // With bWithAccounts (the default) two account files wait in the account
  // folder and the start-up choice at the first paint is answered by
  // opening the first of the list; without, the test scripts it itself.
  int StartProgram();
  bool bWithAccounts = true;
  // Dispatches what waits in the queue, paints included, until it is empty.
  // Answers false once WM_QUIT has been taken from the queue.
  bool Pump();
  // Pumps for a while, as the window system settles a new state in its own
  // time (a person's first drag comes long after the window appeared).
  void PumpFor(int iMilliseconds);
  // Closes the main window as its close box does.
  void CloseProgram();

  std::string OptionsFile() const;
  void WriteOptionsFile(const OptionsRecord& record) const;
  std::optional<OptionsRecord> ReadOptionsFile() const;

  TempFolder home;
  // Not strict: boxes no test expects are answered so that nothing changes.
  std::unique_ptr<ScriptedDriver> pDriver;
};
