// Runs the program's real dialogs offscreen: the GUI half calls the driver
// once the dialog is initialised and again whenever a message box it raised
// has been answered; each call runs the next step of the script. Message
// boxes and beeps are recorded in the order they came.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "Platform.h"

class DialogScript : public ModalDriver {
 public:
  struct Box {
    HWND hOwner;
    std::string sText;
    std::string sCaption;
    UINT uType;
  };
  using Step = std::function<void(HWND hDlg)>;

  DialogScript() : pPrevious(GetModalDriver()) { SetModalDriver(this); }
  ~DialogScript() override { SetModalDriver(pPrevious); }
  DialogScript(const DialogScript&) = delete;
  DialogScript& operator=(const DialogScript&) = delete;

  DialogScript& Then(Step step) {
    aSteps.push_back(std::move(step));
    return *this;
  }

  int OnMessageBox(HWND hOwner, LPCSTR lpText, LPCSTR lpCaption, UINT uType) override {
    aBoxes.push_back({hOwner, lpText != nullptr ? lpText : "", lpCaption != nullptr ? lpCaption : "", uType});
    aEvents.push_back("box");
    return IDOK;
  }
  void OnBeep(UINT uType) override {
    aBeeps.push_back(uType);
    aEvents.push_back("beep");
  }
  void OnDialog(HWND hDlg) override {
    if (aDialogs.empty() || aDialogs.back() != hDlg) aDialogs.push_back(hDlg);
    if (aSteps.empty()) return;
    Step step = std::move(aSteps.front());
    aSteps.pop_front();
    step(hDlg);
  }
  void OnDialogAbandoned(HWND) override { ++iAbandoned; }

  bool AllStepsRun() const { return aSteps.empty(); }

  std::vector<Box> aBoxes;
  std::vector<UINT> aBeeps;
  std::vector<std::string> aEvents;
  std::vector<HWND> aDialogs;
  int iAbandoned = 0;

 private:
  ModalDriver* pPrevious;
  std::deque<Step> aSteps;
};

// The text of a dialog's control.
inline std::string ItemText(HWND hDlg, int id) {
  char sz[1024] = {};
  GetDlgItemTextA(hDlg, id, sz, sizeof sz);
  return sz;
}

// Where the pictures of the dialogs go, to be looked at.
inline std::string DialogImagePath(const std::string& sName) {
  const char* szFolder = std::getenv("TAVRENN_DIALOG_IMAGES");
  std::string sFolder = szFolder != nullptr ? szFolder : "/tmp/tavrenn-dialog-images";
  std::error_code ec;
  std::filesystem::create_directories(sFolder, ec);
  return sFolder + "/" + sName + ".png";
}
