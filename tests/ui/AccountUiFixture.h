// The main window offscreen with the account folder of a private home: the
// account files a test places there, the first paint that starts the account
// choice, and what the window then shows (caption, View marks, grid).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "support/register/RegisterFixture.h"

// A scripted driver that lets a test look at the world at the moment a
// message box comes up (before it is answered).
class WatchingDriver : public ScriptedDriver {
 public:
  int OnMessageBox(HWND hOwner, LPCSTR lpText, LPCSTR lpCaption, UINT uType) override;
  std::function<void(const std::string& sCaption)> onBox;

 private:
  int iBoxCount = 0;
};

class AccountUiFixture : public RegisterFixture {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A fresh start within one test: a new main window and an empty account
  // folder, for tables of cases that each start the program.
  void Restart();
  // Gives the main window back the activation, as the desktop does when a
  // modal dialog over it has gone (the offscreen platform does not), so that
  // the keyboard focus is where the program last put it.
  void ActivateMain();

  // Path of a file in the account folder.
  std::string AccountFile(const std::string& sName) const;
  // Writes an account file into the account folder; answers its path.
  std::string PlaceAccount(const std::string& sName, const char* szAccountName,
                           const std::vector<Transaction>& aRecords, double dCreditLimit = 5000.0);
  // Writes arbitrary bytes as a file of the account folder; answers its path.
  std::string PlaceBytes(const std::string& sName, const std::string& sBytes);
  // The names in the account folder, sorted.
  std::vector<std::string> FolderNames() const;

  // The main window's first paint, which runs the account choice with the
  // scripts queued so far.
  void FirstPaint();
  // Opens the account at sPath as the program does with a path to open.
  void OpenPath(const std::string& sPath);
  // Open Existing Account: the Open list, then whatever it leads to.
  void OpenFromList();

  std::string Caption() const;
  // 1 when the View entry carries the check mark.
  bool Checked(int iCommand) const;
  // The window's picture, kept in $TAVRENN_TEST_PICTURES (or
  // /tmp/tavrenn-ui-images) under the name.
  void SavePicture(const std::string& sName) const;

  WatchingDriver* pWatch = nullptr;
};

// Escape pressed in a dialog. The keyboard goes to the dialog itself, also
// when none of its items takes the focus.
DialogScript& PressEscape(DialogScript& script);

// The caption the main window shows with an account of this name open.
std::string TitleWith(const std::string& sName);
