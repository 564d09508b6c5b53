// The modal driver for UI tests: it answers message boxes from a queue of
// expected boxes and acts on each modal dialog from a script, the way a
// person at the desktop would, while recording every box, beep and dialog.
//
//   ScriptedDriver driver;                          // installed until destroyed
//   driver.ExpectBox(IDOK, "Amount Error");         // caption checked, text not
//   driver.NextDialog("Create New Account")         // caption checked
//       .SetText(2120, "12a").Press(IDOK)           // round 0: when it opens
//       .AfterBox().SetText(2120, "12.00").Press(IDOK);  // round 1: after the box
//
// The layer calls OnDialog when a dialog has been initialised (round 0) and
// again each time it is idle after a message box it raised was answered
// (rounds 1, 2 ...). A round that is not scripted does nothing, and the
// layer then cancels the dialog (IDCANCEL) and reports it as abandoned.
// Scripts are used by dialogs in the order the dialogs open; a nested dialog
// opened by a step takes the next script.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ModalDriver.h"
#include "platform/PlatformTypes.h"

class DialogScript {
 public:
  using Step = std::function<void(HWND hDlg)>;

  // The text of an item, set as a program would (WM_SETTEXT, no limits).
  DialogScript& SetText(int iId, const std::string& sText);
  // Types into an item character by character (WM_CHAR after the focus was
  // put there), so the edit's limits apply as they do for a person.
  DialogScript& Type(int iId, const std::string& sText);
  // Selects an entry of a list box as a click would: the selection and, for
  // a list box with LBS_NOTIFY, LBN_SELCHANGE to the dialog.
  DialogScript& Select(int iId, int iIndex);
  // Select, then LBN_DBLCLK.
  DialogScript& DoubleClick(int iId, int iIndex);
  // Clicks a button (PressDialogButton).
  DialogScript& Press(int iId);
  // A key pressed in the dialog (VK_RETURN, VK_ESCAPE, VK_TAB go through the
  // dialog keyboard; other keys go to the item with the focus).
  DialogScript& Key(WPARAM vk);
  // Checks that an item shows this text; a mismatch fails the test.
  DialogScript& ExpectText(int iId, const std::string& sText);
  // Anything else.
  DialogScript& Call(Step step);
  // The steps after this run in the next round: when the dialog is idle again
  // after a message box was answered.
  DialogScript& AfterBox();

  // For the driver.
  const std::string& Caption() const { return sCaption; }
  // Runs the steps of a round; false when the script has no such round.
  bool RunRound(size_t iRound, HWND hDlg);
  size_t Rounds() const { return aRounds.size(); }

 private:
  friend class ScriptedDriver;
  explicit DialogScript(std::string sExpectedCaption);
  DialogScript& Add(Step step);

  std::string sCaption;  // empty: any caption
  std::vector<std::vector<Step>> aRounds;
};

class ScriptedDriver : public ModalDriver {
 public:
  struct Box {
    HWND hOwner;
    std::string sCaption;
    std::string sText;
    UINT uType;  // buttons in MB_TYPEMASK, icon in MB_ICONMASK
    int iAnswer;
    bool bExpected;
  };
  struct Dialog {
    HWND hDlg;
    std::string sCaption;
    bool bScripted;
    bool bAbandoned;
    int iRoundsRun;
  };

  // Installs itself; the destructor puts back the driver that was there.
  ScriptedDriver();
  ~ScriptedDriver() override;
  ScriptedDriver(const ScriptedDriver&) = delete;
  ScriptedDriver& operator=(const ScriptedDriver&) = delete;

  // The next message box is answered with iAnswer. A non-empty caption or
  // text must match the box exactly, or the test fails.
  void ExpectBox(int iAnswer, const std::string& sCaption = "", const std::string& sText = "");
  // The next dialog for saving a file elsewhere is answered with sPath (an
  // empty path: Cancel). One nobody expected fails a strict test.
  void NextSaveFile(const std::string& sPath);
  // The suggested paths the save-file dialogs opened with, in order.
  const std::vector<std::string>& SaveFileSuggestions() const { return aSuggested; }
  // The script of the next dialog to open; a non-empty caption must match.
  DialogScript& NextDialog(const std::string& sCaption = "");
  // Strict (the default): a box nobody expected, a dialog without a script
  // and a dialog left open fail the test. Not strict: unexpected boxes get
  // the answer that changes nothing (IDNO for Yes/No, IDCANCEL where there is
  // a Cancel, else IDOK) and are only recorded.
  void SetStrict(bool bStrict) { bStrictMode = bStrict; }

  const std::vector<Box>& Boxes() const { return aBoxes; }
  const std::vector<UINT>& Beeps() const { return aBeeps; }
  const std::vector<Dialog>& Dialogs() const { return aDialogs; }
  // "box", "beep", "dialog", "abandoned" in the order they happened.
  const std::vector<std::string>& Events() const { return aEvents; }
  bool AllBoxesShown() const { return aExpected.empty(); }
  bool AllScriptsUsed() const { return aScripts.empty(); }
  // Captions of the boxes, in order (for compact assertions).
  std::vector<std::string> BoxCaptions() const;

  int OnMessageBox(HWND hOwner, LPCSTR lpText, LPCSTR lpCaption, UINT uType) override;
  void OnBeep(UINT uType) override;
  void OnDialog(HWND hDlg) override;
  void OnDialogAbandoned(HWND hDlg) override;
  int OnSaveFileDialog(HWND hOwner, LPCSTR lpszTitle, LPSTR lpszPath, int cchMax) override;

 private:
  struct Expected {
    int iAnswer;
    std::string sCaption;
    std::string sText;
  };
  struct Running;

  Running* Find(HWND hDlg);

  ModalDriver* pPrevious;
  bool bStrictMode = true;
  std::deque<Expected> aExpected;
  std::deque<std::unique_ptr<DialogScript>> aScripts;
  std::vector<std::unique_ptr<Running>> aRunning;
  std::vector<Box> aBoxes;
  std::vector<UINT> aBeeps;
  std::vector<Dialog> aDialogs;
  std::vector<std::string> aEvents;
  std::deque<std::string> aSaveFiles;
  std::vector<std::string> aSuggested;
};
