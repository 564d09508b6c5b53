// A main window started the way the program starts it, in a private home
// folder, with every message box answered by a recording driver.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "Platform.h"
#include "storage/OptionsRecord.h"
#include "support/RecordingDriver.h"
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
  int StartProgram();
  // Dispatches what waits in the queue, paints included, until it is empty.
  // Answers false once WM_QUIT has been taken from the queue.
  bool Pump();
  // Closes the main window as its close box does.
  void CloseProgram();

  std::string OptionsFile() const;
  void WriteOptionsFile(const OptionsRecord& record) const;
  std::optional<OptionsRecord> ReadOptionsFile() const;

  TempFolder home;
  std::unique_ptr<RecordingDriver> pDriver;
};
